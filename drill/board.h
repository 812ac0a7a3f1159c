#pragma once
// What the drill may do to the window: write, read and colour the four number
// boxes, move the focus, show or hide the two main buttons and show a modal
// notice, and show the series' result for a teacher. The drill knows nothing else of the screen;
// the window implements this over its controls, tests over a recording fake.

#include <cstdint>
#include <string>

namespace drill {

// 1 left numerator, 2 left denominator, 3 right numerator, 4 right denominator.
using BoxNumber = std::uint8_t;
inline constexpr BoxNumber kFirstBox = 1;
inline constexpr BoxNumber kLastBox = 4;

enum class Colour : std::uint8_t {
    clWindow, // the system's window background: the normal state
    clRed,    // pure red: a corrected answer
};

// Texts are UTF-8. Every call takes effect at once; none fails.
class Board {
  public:
    virtual ~Board() = default;

    virtual void SetBoxText(BoxNumber box, const std::string& text) = 0;
    virtual std::string GetBoxText(BoxNumber box) const = 0;
    virtual void SetBoxColor(BoxNumber box, Colour colour) = 0;
    // The colour last set; the drill reads its judgement back from it.
    virtual Colour GetBoxColor(BoxNumber box) const = 0;
    virtual void SetBoxReadOnly(BoxNumber box, bool readOnly) = 0;
    virtual void FocusBox(BoxNumber box) = 0;
    virtual void SetNewSeriesVisible(bool visible) = 0;
    virtual void SetValidateVisible(bool visible) = 0;
    virtual void SetValidateCaption(const std::string& caption) = 0;
    virtual std::string GetValidateCaption() const = 0;
    // Modal: returns only once the pupil has dismissed the notice.
    virtual void ShowNotice(const std::string& text) = 0;
    // Only in a series played from a code: what the pupil answered, shown for
    // the teacher from the end of the series until the next one starts.
    virtual void SetResultVisible(bool visible) = 0;
};

} // namespace drill
