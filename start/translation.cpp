/*
 * Installs the first French catalogue that loads, trying the places in order.
 */
#include "translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

void LoadQtTranslation(QCoreApplication& app) {
    // The application owns it, since installing a translator does not transfer ownership.
    auto* translator = new QTranslator(&app);
    const QStringList places{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                             QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/translations")};
    for (const QString& place : places) {
        if (translator->load(QStringLiteral("qtbase_fr"), place)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    }
    // Nothing loaded, so it need not wait for the application's end.
    delete translator;
}
