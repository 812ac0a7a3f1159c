#include "prepare.h"

#include "desktop.h"
#include "form.h"
#include "translation.h"

#include <QApplication>

void PrepareApplication(QApplication& app) {
    FindAccessibilityBus(); // before any widget wakes Qt's accessibility bridge
    PrepareForWindow(app);
    LoadQtTranslation(app);
    IdentifyToDesktop();
}
