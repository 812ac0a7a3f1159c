// No QR encoder is built into the Windows program yet: Debian's qrcodegen is
// a Linux library, and its source is not fetched for the cross build.

#include "result_code.h"

QPixmap DrawnCode(const std::string&, int) {
    return {};
}
