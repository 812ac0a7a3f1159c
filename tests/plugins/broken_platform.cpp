// A platform plugin as one with a library missing is: its metadata reads, it
// does not load. Loading is all it is for, so it makes no platform.

#include <QObject>

int AbsentLibrary();

// Keeps the library needed.
int UseAbsentLibrary() {
    return AbsentLibrary();
}

class BrokenPlatform : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "broken_platform.json")
};

#include "broken_platform.moc"
