#include "command_line.h"

#include "catalogue.h"
#include "languages.h"
#include "levels.h"
#include "series_code.h"
#include "translation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

constexpr int kUsageStatus = 2;

// The options QApplication takes out of the command line, as it reads them: one
// or two dashes, and a value in the next argument or, for a few, after '='.
struct QtOption {
    std::string_view name;
    bool value;
    bool joined = false; // also "-name=value"
};
constexpr std::array kQtOptions{
    QtOption{"platform", true},
    QtOption{"platformpluginpath", true},
    QtOption{"platformtheme", true},
    QtOption{"plugin", true},
    QtOption{"qwindowgeometry", true},
    QtOption{"qwindowtitle", true},
    QtOption{"qwindowicon", true},
    QtOption{"geometry", true},
    QtOption{"title", true},
    QtOption{"icon", true},
    QtOption{"reverse", false},
    QtOption{"session", true},
    QtOption{"testability", false},
    QtOption{"style", true, true},
    QtOption{"stylesheet", true, true},
    QtOption{"widgetcount", false},
    QtOption{"qdevel", false},
    QtOption{"qdebug", false},
    QtOption{"qmljsdebugger", true, true},
    // The X platform's own.
    QtOption{"display", true},
    QtOption{"name", true},
    QtOption{"nograb", false},
    QtOption{"dograb", false},
    QtOption{"visual", true},
};

QString Of(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

QString Said(std::string_view french) {
    return Of(face::Tr(french));
}

// The device's first language of ours, else French.
face::Language SystemLanguage() {
    const QStringList tags = QLocale::system().uiLanguages();
    std::vector<std::string> held;
    for (const QString& tag : tags) {
        held.push_back(tag.toStdString());
    }
    const std::vector<std::string_view> preferred(held.begin(), held.end());
    return face::DeviceLanguage(preferred);
}

// The value of --langue, looked at before the help is worded in it; read
// again, and refused if wrong, with the other options.
std::optional<face::Language> AskedLanguage(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        for (const std::string_view name : {"--langue", "-langue"}) {
            if (argument == name && i + 1 < argc) {
                return face::ParseLanguage(argv[i + 1]);
            }
            if (argument.starts_with(name) && argument.size() > name.size() &&
                argument[name.size()] == '=') {
                return face::ParseLanguage(argument.substr(name.size() + 1));
            }
        }
    }
    return std::nullopt;
}

// "fr (Français), en (English), ..."
QString LanguageList(bool named) {
    QStringList languages;
    for (const face::LanguageWords& words : face::kLanguages) {
        languages << (named ? QStringLiteral("%1 (%2)").arg(Of(words.key), Of(words.name))
                            : Of(words.key));
    }
    return languages.join(QStringLiteral(", "));
}

// An option's name as typed, without its dashes or its "=value".
QString NameOf(const QString& argument) {
    QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    return name.left(name.indexOf(u'='));
}

// The arguments for our parser, Qt's options and their values taken out; the
// two that decide the display are kept for its check.
QStringList WithoutQtOptions(const QStringList& arguments, CommandLine& read) {
    QStringList ours;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool dashed = i > 0 && argument.startsWith(u'-') && argument != QStringLiteral("--");
        const QString name = dashed ? NameOf(argument) : QString();
        const bool joined = argument.contains(u'=');
        const auto qt = std::find_if(kQtOptions.begin(), kQtOptions.end(), [&](const QtOption& o) {
            return Of(o.name) == name && (!joined || o.joined);
        });
        if (!dashed || qt == kQtOptions.end()) {
            ours << argument;
            continue;
        }
        if (qt->value && !joined && i + 1 < arguments.size()) {
            const std::string value = Utf8(arguments[++i]);
            if (name == QStringLiteral("platform")) {
                read.platform = value;
            } else if (name == QStringLiteral("display")) {
                read.display = value;
            }
        }
    }
    return ours;
}

// "cm1 (CM1, fractions usuelles), ..., 5e (5e et au-delà, par défaut)."
QString LevelHelp() {
    QStringList levels;
    for (const face::LevelWords& words : face::kLevelWords) {
        QStringList said;
        if (Of(words.name).compare(Of(words.key), Qt::CaseInsensitive) != 0) {
            said << Said(words.name);
        }
        if (words.level == drill::kDefaultLevel) {
            said << Of(face::TrIn("level help", "par défaut"));
        }
        levels << (said.isEmpty() ? Of(words.key)
                                  : QStringLiteral("%1 (%2)").arg(Of(words.key),
                                                                  said.join(QStringLiteral(", "))));
    }
    return Said("Le niveau des problèmes : %1.").arg(levels.join(QStringLiteral(", ")));
}

} // namespace

CommandLine ReadCommandLine(int argc, char* argv[]) {
    CommandLine read;
    face::UseLanguage(AskedLanguage(argc, argv).value_or(SystemLanguage()));
    // Nothing to read: the program starts as fast as it did without options.
    if (argc <= 1) {
        return read;
    }
    // The arguments as the platform gives them. Qt's own words (its faults, the
    // help's headings) are loaded only when they are to be said.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    // "-sesion" is one mistyped name, not six letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        Said("Exercice sur les fractions égales, en séries de dix problèmes."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  Said("Affiche cette aide."));
    const QCommandLineOption level(QStringLiteral("niveau"), LevelHelp(), QStringLiteral("niveau"));
    const QCommandLineOption code(
        QStringLiteral("serie"),
        Said("Le code de la série : la même série pour tous ceux qui le donnent "
             "(%1 à %2 caractères parmi %3).")
            .arg(QString::number(drill::kShortestCode), QString::number(drill::kLongestCode),
                 Of(drill::kCodeLetters)),
        QStringLiteral("code"));
    const QCommandLineOption language(QStringLiteral("langue"),
                                      Said("La langue de l'exercice : %1.").arg(LanguageList(true)),
                                      QStringLiteral("langue"));
    parser.addOptions({help, level, code, language});

    const QString program = QCoreApplication::applicationName();
    const auto fault = [&](const QString& text) {
        // One arg() call: a '%' in what was typed stays as it was typed.
        read.ending = CommandLine::Ending{
            kUsageStatus, Utf8(Said("%1 : %2\nVoir « %1 --help ».\n").arg(program, text))};
        return read;
    };
    const QStringList arguments = WithoutQtOptions(QCoreApplication::arguments(), read);
    if (!parser.parse(arguments)) {
        if (parser.unknownOptionNames().isEmpty()) {
            LoadQtTranslation(app);
            parser.parse(arguments); // again, for its fault in the pupil's language
            return fault(parser.errorText());
        }
        const QString unknown = parser.unknownOptionNames().constFirst();
        const auto typed =
            std::find_if(arguments.begin() + 1, arguments.end(), [&](const QString& a) {
                return a.startsWith(u'-') && NameOf(a) == unknown;
            });
        return fault(Said("option inconnue « %1 ».")
                         .arg(typed != arguments.end() ? typed->section(u'=', 0, 0) : unknown));
    }
    if (parser.isSet(help)) {
        LoadQtTranslation(app);
        read.ending = CommandLine::Ending{0, Utf8(parser.helpText())};
        return read;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fault(
            Said("argument en trop « %1 ».").arg(parser.positionalArguments().constFirst()));
    }
    // Given twice is a mistake in a shortcut, not a choice to guess at.
    for (const QCommandLineOption* option : {&level, &code, &language}) {
        if (parser.values(*option).size() > 1) {
            return fault(
                Said("l'option --%1 est donnée deux fois.").arg(option->names().constFirst()));
        }
    }
    if (parser.isSet(level)) {
        const QByteArray value = parser.value(level).toUtf8();
        const auto chosen = face::ParseLevel(std::string_view(value.constData(), value.size()));
        if (!chosen) {
            return fault(
                Said("niveau inconnu « %1 » : cm1, cm2, 6e ou 5e.").arg(parser.value(level)));
        }
        read.settings.level = *chosen;
    }
    if (parser.isSet(code)) {
        const QByteArray value = parser.value(code).toUtf8();
        auto chosen = drill::ParseSeriesCode(std::string_view(value.constData(), value.size()));
        if (!chosen) {
            return fault(Said("code de série invalide « %1 » : %2 à %3 caractères parmi %4.")
                             .arg(parser.value(code), QString::number(drill::kShortestCode),
                                  QString::number(drill::kLongestCode), Of(drill::kCodeLetters)));
        }
        read.settings.code = std::move(*chosen);
    }
    if (parser.isSet(language)) {
        const QByteArray value = parser.value(language).toUtf8();
        read.language = face::ParseLanguage(std::string_view(value.constData(), value.size()));
        if (!read.language) {
            return fault(Said("langue inconnue « %1 » : %2.")
                             .arg(parser.value(language), LanguageList(false)));
        }
    }
    return read;
}
