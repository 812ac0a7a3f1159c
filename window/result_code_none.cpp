// A Windows build given no encoder's source (TOLVERANE_QRCODEGEN_SOURCE)
// draws no QR code: the panel shows the words alone.

#include "result_code.h"

QPixmap DrawnCode(const std::string&, int) {
    return {};
}
