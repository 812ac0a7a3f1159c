#include "keys.h"

#include "display.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>

namespace {

bool PressesButtons(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Keys reach a window before its widgets, so each press is seen here once.
bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ApplicationStateChange &&
        QGuiApplication::applicationState() != Qt::ApplicationActive) {
        held_.clear(); // their releases go to another program
        return false;
    }
    if (!watched->isWindowType() ||
        (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!PressesButtons(key->key())) {
        return false;
    }
    if (event->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat()) {
            held_.erase(key->key());
        }
        return false;
    }
    const bool repeat = key->isAutoRepeat() || !held_.insert(key->key()).second;
    if (!repeat) {
        return false;
    }
    const auto* box = qobject_cast<QLineEdit*>(static_cast<QWindow*>(watched)->focusObject());
    return box == nullptr || box->isReadOnly();
}

void MakeHeldKeysActOnce(QApplication& app) {
    app.installEventFilter(new HeldKeys(&app));
    UseDetectableAutoRepeat();
}
