// The program's window alone, built as the entry point builds it from the same
// library, without what the entry point does before: the program's start-up
// less this is what that costs.

#include "form.h"
#include "prepare.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    PrepareApplication(app);
    TFm form;
    form.show();
    return app.exec();
}
