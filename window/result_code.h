#pragma once
// The result's QR code as an image: whole pixels per module, never fewer than
// two, with the quiet zone readers expect. Where no encoder is built in (a
// Windows build given none) the image is null and the panel shows the words alone.

#include <QPixmap>
#include <string>

// About `room` pixels on a side, for a short text.
QPixmap DrawnCode(const std::string& text, int room);
