#include "layout.h"

#include <algorithm>

namespace face {

int KeyIndex(Id id) {
    const auto* key = std::find(kKeys.begin(), kKeys.end(), id);
    return key == kKeys.end() ? -1 : static_cast<int>(key - kKeys.begin());
}

// The tables must agree with themselves; a slip fails the build of every face.
static_assert([] {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (static_cast<std::size_t>(kControls[i].id) != i) {
            return false;
        }
    }
    return true;
}());
static_assert([] {
    for (Id key : kKeys) {
        if (Of(key).kind != Kind::Key) {
            return false;
        }
    }
    return true;
}());

} // namespace face
