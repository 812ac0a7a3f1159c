// Keys on Windows, which flags a held key's repeats itself: nothing to ask.

#include "native_keys.h"

bool WatchKeyStrokes() {
    return false;
}

std::optional<NativePress> NativeKeyPress(const QByteArray&, void*) {
    return std::nullopt;
}
