#include "placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QRect FitWithin(QRect frame, const QRect& available) {
    frame.setSize(frame.size().boundedTo(available.size()));
    frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() - frame.height() + 1));
    return frame;
}

void PlaceOnScreen(QWidget& window, const QRect& client) {
    // The frame as far as it is known before the window is shown: the offscreen
    // platform draws one, a bare X server none.
    window.resize(client.size());
    window.move(client.topLeft());
    const QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                         window.geometry().top() - window.frameGeometry().top(),
                         window.frameGeometry().right() - window.geometry().right(),
                         window.frameGeometry().bottom() - window.geometry().bottom());
    const QRect fitted = FitWithin(window.frameGeometry(), window.screen()->availableGeometry());
    if (fitted != window.frameGeometry()) {
        window.resize(fitted.marginsRemoved(frame).size());
        window.move(fitted.topLeft());
    }
}
