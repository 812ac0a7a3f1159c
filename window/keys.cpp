#include "keys.h"

#include "display.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>
#include <algorithm>

namespace {

bool PressesButtons(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

HeldKeys::HeldKeys(QObject* parent, bool watchReleases)
    : QObject(parent), watchReleases_(watchReleases) {
    if (watchReleases_) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

HeldKeys::~HeldKeys() {
    if (watchReleases_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

// The platform's own events come in the order the keys moved, and before Qt
// has delivered any of them, so a press of a key not yet released is known
// for a repeat here. Qt itself may drop a release: one sent to the window that
// the press closed or put behind a notice.
bool HeldKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    const auto key = NativeKeyEvent(eventType, message);
    if (!key) {
        return false;
    }
    if (!key->press) {
        down_.erase(key->code);
    } else if (!down_.insert(key->code).second) {
        constexpr std::size_t kKept = 256; // repeats Qt never delivers are forgotten in time
        if (repeats_.size() == kKept) {
            repeats_.pop_front();
        }
        repeats_.emplace_back(key->code, key->time);
    }
    return false;
}

// Keys reach a window before its widgets, so each press is seen here once.
bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ApplicationStateChange &&
        QGuiApplication::applicationState() != Qt::ApplicationActive) {
        down_.clear(); // their releases go to another program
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
        return false;
    }
    const auto found =
        std::find(repeats_.begin(), repeats_.end(),
                  std::pair<unsigned, unsigned long>(key->nativeScanCode(), key->timestamp()));
    const bool repeatedHere = found != repeats_.end();
    if (repeatedHere) {
        repeats_.erase(found);
    }
    const bool repeat = key->isAutoRepeat() || repeatedHere;
    if (!repeat) {
        return false;
    }
    const auto* box = qobject_cast<QLineEdit*>(static_cast<QWindow*>(watched)->focusObject());
    return box == nullptr || box->isReadOnly();
}

void MakeHeldKeysActOnce(QApplication& app) {
    app.installEventFilter(new HeldKeys(&app, UseDetectableAutoRepeat()));
}
