#pragma once
// Puts a top-level window at its designed place and size where the screen has
// room for them, and otherwise moves it, shrinking it if need be, so that the
// whole of it with its frame stays on the screen. Scrolling whatever no longer
// shows is left to the window.

#include <QRect>

class QWidget;

// The frame rectangle nearest `frame` that lies within `available`: moved only
// as far as needed, and no larger than `available`.
QRect FitWithin(QRect frame, const QRect& available);

// Places `window` with its client area at `client`'s size and its frame's top
// left at `client`'s top left, both fitted to its screen's available area.
void PlaceOnScreen(QWidget& window, const QRect& client);
