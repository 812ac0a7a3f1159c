#include "keys.h"

#include "native_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>
#include <algorithm>

namespace {

bool PressesButtons(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Entries that never find their match (a stroke whose press went to another
// program) are forgotten in time.
void Remember(std::deque<std::pair<unsigned, unsigned long>>& list,
              std::pair<unsigned, unsigned long> press) {
    constexpr std::size_t kKept = 256;
    if (list.size() == kKept) {
        list.pop_front();
    }
    list.push_back(press);
}

// Takes `press` out of `list`; whether it was there.
bool Take(std::deque<std::pair<unsigned, unsigned long>>& list,
          std::pair<unsigned, unsigned long> press) {
    const auto found = std::find(list.begin(), list.end(), press);
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

} // namespace

HeldKeys::HeldKeys(QObject* parent, bool watchStrokes)
    : QObject(parent), watchStrokes_(watchStrokes) {
    if (watchStrokes_) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

HeldKeys::~HeldKeys() {
    if (watchStrokes_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

// A key's stroke comes before its press and bears the same time; the
// platform's repeats have no stroke. Nothing here waits for a release, which
// may go to another window than the press.
bool HeldKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    const auto press = NativeKeyPress(eventType, message);
    if (!press) {
        return false;
    }
    const Press key(press->code, press->time);
    switch (press->kind) {
    case NativePress::Kind::Stroke:
        Remember(strokes_, key);
        return true; // Qt has no use for it
    case NativePress::Kind::Delivered:
        if (!Take(strokes_, key)) {
            Remember(repeats_, key);
        }
        return false;
    case NativePress::Kind::Sent:
        return false;
    }
    return false;
}

// Keys reach a window before its widgets, so each press is seen here once.
bool HeldKeys::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWindowType() || event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!PressesButtons(key->key())) {
        return false;
    }
    const bool repeatedHere = Take(repeats_, Press(key->nativeScanCode(), key->timestamp()));
    if (!key->isAutoRepeat() && !repeatedHere) {
        return false;
    }
    const auto* box = qobject_cast<QLineEdit*>(static_cast<QWindow*>(watched)->focusObject());
    return box == nullptr || box->isReadOnly();
}

void MakeHeldKeysActOnce(QApplication& app) {
    app.installEventFilter(new HeldKeys(&app, WatchKeyStrokes()));
}
