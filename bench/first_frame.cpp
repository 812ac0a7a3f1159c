#include "first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

// Not inlined nor optimised away: callgrind must see it called.
extern "C" __attribute__((noinline)) void tolverane_first_frame_out() {
    asm volatile("" ::: "memory");
}

namespace {

// Every object's events pass here: a top-level covered by opaque children (a
// scroll area's viewport) gets no paint event itself, and the window is not
// known yet when the application is made.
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

void WatchForFirstFrame() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrame(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForFirstFrame)
