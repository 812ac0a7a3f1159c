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

namespace face {

namespace {

// The equation spans from the left bar's left to the right boxes' right edge:
// mirrored as a whole, it moves by this much.
constexpr int kEquationShift = kClientSize.width -
                               (Of(Id::Edit3).place.left + Of(Id::Edit3).place.width) -
                               Of(Id::Label1).place.left;

} // namespace

bool InEquation(Id id) {
    switch (id) {
    case Id::Label1:
    case Id::Label2:
    case Id::Label3:
    case Id::Edit1:
    case Id::Edit2:
    case Id::Edit3:
    case Id::Edit4:
        return true;
    default:
        return false;
    }
}

Rect Placed(const Rect& place, bool rightToLeft) {
    if (!rightToLeft) {
        return place;
    }
    return {kClientSize.width - place.left - place.width, place.top, place.width, place.height};
}

Rect Placed(Id id, bool rightToLeft) {
    const Control& control = Of(id);
    if (!rightToLeft || control.kind == Kind::Key) {
        return control.place;
    }
    if (InEquation(id)) {
        Rect moved = control.place;
        moved.left += kEquationShift;
        return moved;
    }
    return Placed(control.place, true);
}

} // namespace face
