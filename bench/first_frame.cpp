#include "first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

// Not inlined nor optimised away: callgrind must see it called.
extern "C" __attribute__((noinline)) void tolverane_first_frame_out() {
    asm volatile("" ::: "memory");
}

namespace {

// A top-level covered by opaque children (a scroll area's viewport) gets no
// paint event itself, so every widget of the window is watched.
class FirstFrame final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // A window's widgets are painted and its backing store flushed in
            // one pass: a queued call runs after the flush.
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                tolverane_first_frame_out();
                QCoreApplication::quit();
            });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

} // namespace

void QuitAfterFirstFrame(QWidget& window) {
    auto* filter = new FirstFrame(&window);
    window.installEventFilter(filter);
    for (QWidget* child : window.findChildren<QWidget*>()) {
        child->installEventFilter(filter);
    }
}
