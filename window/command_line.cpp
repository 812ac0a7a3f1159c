/*
 * Turns the program's arguments into settings, or into an exit status when help was asked for or
 * an argument is wrong. The checks run in a fixed order and the first fault ends the reading:
 * syntax, help, stray arguments, repeated options, then the level and the code. The application
 * object made here lasts only for the call, since Qt allows one at a time and the program needs
 * its own afterwards.
 */
#include "command_line.h"

#include "levels.h"
#include "series_code.h"
#include "translation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

constexpr int kUsageStatus = 2;

QString Of(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "cm1 (CM1, fractions usuelles), ..., 5e (5e et au-delà, par défaut)."
QString LevelHelp() {
    QStringList levels;
    for (const face::LevelWords& words : face::kLevelWords) {
        QStringList said;
        // A name that differs from its key only in case adds nothing, so it is left out: key "cm2"
        // with name "CM2" would be listed bare, or with "par défaut" alone if it were the default.
        if (Of(words.name).compare(Of(words.key), Qt::CaseInsensitive) != 0) {
            said << Of(words.name);
        }
        if (words.level == drill::kDefaultLevel) {
            said << QStringLiteral("par défaut");
        }
        levels << (said.isEmpty() ? Of(words.key)
                                  : QStringLiteral("%1 (%2)").arg(Of(words.key),
                                                                  said.join(QStringLiteral(", "))));
    }
    return QStringLiteral("Le niveau des problèmes : %1.").arg(levels.join(QStringLiteral(", ")));
}

void Say(std::FILE* stream, const QString& text) {
    // UTF-8 as the display messages: the program's own code page, on Windows too.
    std::fputs(text.toUtf8().constData(), stream);
}

} // namespace

CommandLine ReadCommandLine(int argc, char* argv[]) {
    CommandLine read;
    // Nothing to read: the program starts as fast as it did without options.
    if (argc <= 1) {
        return read;
    }
    // For Qt's own words in French, and the arguments as the platform gives them.
    QCoreApplication app(argc, argv);
    // Comes before the parser writes any text, so that its error and help texts can be translated.
    LoadQtTranslation(app);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Exercice sur les fractions égales, en séries de dix problèmes."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Affiche cette aide."));
    const QCommandLineOption level(QStringLiteral("niveau"), LevelHelp(), QStringLiteral("niveau"));
    const QCommandLineOption code(
        QStringLiteral("serie"),
        QStringLiteral("Le code de la série : la même série pour tous ceux qui le donnent "
                       "(%1 à %2 caractères parmi %3).")
            .arg(drill::kShortestCode)
            .arg(drill::kLongestCode)
            .arg(Of(drill::kCodeLetters)),
        QStringLiteral("code"));
    parser.addOptions({help, level, code});

    // Settings read before the fault stay in the result, such as a good level followed by a bad
    // code; it is the exit status that tells the caller to stop.
    const auto fault = [&](const QString& text) {
        Say(stderr, QStringLiteral("%1 : %2\n").arg(QCoreApplication::applicationName(), text));
        Say(stderr,
            QStringLiteral("Voir « %1 --help ».\n").arg(QCoreApplication::applicationName()));
        read.exitStatus = kUsageStatus;
        return read;
    };
    // parse() only reports a fault, where process() would print and end the program itself,
    // leaving no status to return.
    if (!parser.parse(QCoreApplication::arguments())) {
        return fault(parser.errorText());
    }
    // Help wins over the checks below, so "--help --niveau x" prints the help with status 0, but
    // an unknown option has already failed above.
    if (parser.isSet(help)) {
        Say(stdout, parser.helpText());
        read.exitStatus = 0;
        return read;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fault(QStringLiteral("argument en trop « %1 ».")
                         .arg(parser.positionalArguments().constFirst()));
    }
    // Given twice is a mistake in a shortcut, not a choice to guess at.
    for (const QCommandLineOption* option : {&level, &code}) {
        if (parser.values(*option).size() > 1) {
            return fault(QStringLiteral("l'option --%1 est donnée deux fois.")
                             .arg(option->names().constFirst()));
        }
    }
    if (parser.isSet(level)) {
        // The bytes need a name of their own: the view passed on the next line points into them,
        // and a temporary would be gone by then.
        const QByteArray value = parser.value(level).toUtf8();
        const auto chosen = face::ParseLevel(std::string_view(value.constData(), value.size()));
        if (!chosen) {
            return fault(QStringLiteral("niveau inconnu « %1 » : cm1, cm2, 6e ou 5e.")
                             .arg(parser.value(level)));
        }
        read.settings.level = *chosen;
    }
    // Without the option, the code keeps the value that Settings starts with, as the level does
    // above.
    if (parser.isSet(code)) {
        const QByteArray value = parser.value(code).toUtf8();
        auto chosen = drill::ParseSeriesCode(std::string_view(value.constData(), value.size()));
        if (!chosen) {
            return fault(QStringLiteral("code de série invalide « %1 » : %2 à %3 caractères "
                                        "parmi %4.")
                             .arg(parser.value(code))
                             .arg(drill::kShortestCode)
                             .arg(drill::kLongestCode)
                             .arg(Of(drill::kCodeLetters)));
        }
        read.settings.code = std::move(*chosen);
    }
    return read;
}
