// The QR code encoded by Debian's qrcodegen.

#include "result_code.h"

#include <QImage>
#include <qrcodegen.hpp>

#include <algorithm>

namespace {

constexpr int kQuietModules = 4;

} // namespace

QPixmap DrawnCode(const std::string& text, int room) {
    const auto code = qrcodegen::QrCode::encodeText(text.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    const int side = code.getSize() + 2 * kQuietModules;
    QImage image(side, side, QImage::Format_Mono);
    // Index 1 is white in a new mono image, so the quiet border needs no drawing.
    image.fill(1);
    for (int y = 0; y < code.getSize(); ++y) {
        for (int x = 0; x < code.getSize(); ++x) {
            if (code.getModule(x, y)) {
                image.setPixel(x + kQuietModules, y + kQuietModules, 0);
            }
        }
    }
    // At room 120, 29 modules give side 37, scale 3 and 111 pixels; 53 give side 61, where the
    // floor of two yields 122, past the room.
    const int scale = std::max(2, room / side);
    return QPixmap::fromImage(image.scaled(side * scale, side * scale));
}
