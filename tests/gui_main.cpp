// The entry point of the window tests: one application for the whole run, set
// up as the program's entry point sets it up, on the offscreen platform unless
// another is asked for.

#include "form.h"
#include "prepare.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // Under Wine the QT_ variables arrive renamed (windows/wine-run).
    for (const char* name : {"QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_QPA_FONTDIR"}) {
        const QByteArray renamed = QByteArray("TOLVERANE_WINE_") + name;
        if (qEnvironmentVariableIsSet(renamed.constData())) {
            qputenv(name, qgetenv(renamed.constData()));
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Closing the window in one test must not end the run.
    QApplication::setQuitOnLastWindowClosed(false);
    PrepareApplication(app);
    return RUN_ALL_TESTS();
}
