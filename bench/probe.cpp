// The program's own start-up, up to its first painted frame: the window is built
// as the entry point builds it, from the same library.

#include "first_frame.h"
#include "jouer.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    PrepareApplication(app);
    TFm form;
    QuitAfterFirstFrame(form);
    form.show();
    return app.exec();
}
