// A stand-in for a slow start that is not the display's: a platform theme, made
// by Qt once the display has answered, that holds the application's making as
// long as a loaded machine might, then ends the program once its window shows.
// Qt wants a theme plugin of its private interface and finds none here, so it
// goes on with its own theme: only the wait is this plugin's.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <thread>

class SlowStart : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformThemeFactoryInterface.5.1" FILE
                          "slow_start.json")

  public:
    SlowStart() {
        std::this_thread::sleep_for(std::chrono::seconds(6));
        QTimer::singleShot(0, QCoreApplication::instance(), [] {
            for (const QWindow* window : QGuiApplication::topLevelWindows()) {
                if (window->isVisible()) {
                    std::printf("window shown: %s\n", qPrintable(window->title()));
                }
            }
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
};

#include "slow_start.moc"
