#include "translation.h"

#include "catalogue.h"
#include "languages.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QStringList>
#include <QTranslator>

namespace {

// Gone with the application that owned it: the command line's reading has one of its own.
QPointer<QTranslator> installed;

QLocale LocaleInUse() {
    const std::string_view tag = face::Tag(face::LanguageInUse());
    return QLocale(QString::fromUtf8(tag.data(), static_cast<qsizetype>(tag.size())));
}

} // namespace

void LoadQtTranslation(QCoreApplication& app) {
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed.data();
    }
    auto* translator = new QTranslator(&app);
    const QStringList places{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                             QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/translations")};
    for (const QString& place : places) {
        // "pt" finds Qt's "pt_BR", the one Debian ships.
        if (translator->load(LocaleInUse(), QStringLiteral("qtbase"), QStringLiteral("_"), place)) {
            QCoreApplication::installTranslator(translator);
            installed = translator;
            return;
        }
    }
    delete translator;
}

void SpeakLanguageInUse(QGuiApplication& app) {
    // What AT-SPI reports as the application's locale, and Qt's own formats.
    QLocale::setDefault(LocaleInUse());
    app.setLayoutDirection(face::RightToLeft(face::LanguageInUse()) ? Qt::RightToLeft
                                                                    : Qt::LeftToRight);
    LoadQtTranslation(app);
}
