#include "placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QRect FitWithin(QRect frame, const QRect& available) {
    frame.setSize(frame.size().boundedTo(available.size()));
    frame.moveLeft(
        std::clamp(frame.left(), available.left(), available.right() - frame.width() + 1));
    frame.moveTop(
        std::clamp(frame.top(), available.top(), available.bottom() - frame.height() + 1));
    return frame;
}

void PlaceOnScreen(QWidget& window, const QRect& client) {
    // The frame as far as the platform knows it before the window is shown: the
    // offscreen platform draws one, a bare X server none; a window manager's
    // frame is known only once it has taken the window. Moved before it exists,
    // the window is made to have its frame placed where asked (on X, north-west
    // gravity), not its client area.
    window.move(client.topLeft());
    window.resize(client.size());
    window.winId();
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const QRect wanted(client.topLeft(), client.size().grownBy(frame));
    const QRect fitted = FitWithin(wanted, window.screen()->availableGeometry());
    if (fitted != outer) {
        // A client geometry, which Qt gives the window manager as such.
        window.setGeometry(fitted.marginsRemoved(frame));
    }
}
