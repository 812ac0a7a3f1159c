// The program's entry point: one window, run until it is closed.

#include "jouer.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt aborts with a core dump when it finds no display; say it plainly instead.
bool HasDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[]) {
    if (!HasDisplay()) {
        std::fputs("tolverane : aucun écran graphique n'est disponible (DISPLAY et WAYLAND_DISPLAY "
                   "sont vides).\n"
                   "tolverane: no graphical display is available.\n",
                   stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    PrepareApplication(app);
    TFm form;
    form.show();
    return app.exec();
}
