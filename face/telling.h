#pragma once
// The Board every face plays the drill on. It decides what assistive tools are
// told and when: the problem given to the box to fill as it takes the focus, a
// corrected box said as such until the next problem, the correction on
// "Suivant" or with the score, no problem left once the series is over, and
// the result for the teacher said with the score as it appears. It keeps
// the colours the drill reads back. Each face implements the Surface below over
// its controls; how a change reaches the screen and a screen reader is the face's.

#include "board.h"
#include "drill.h"
#include "layout.h"
#include "words.h"

#include <array>
#include <string>

namespace face {

// One face's controls, changed as told and deciding nothing. Texts are UTF-8;
// an empty description says nothing.
class Surface {
  public:
    virtual ~Surface() = default;

    virtual void SetBoxText(drill::BoxNumber box, const std::string& text) = 0;
    virtual std::string BoxText(drill::BoxNumber box) const = 0;
    virtual void SetBoxColour(drill::BoxNumber box, drill::Colour colour) = 0;
    virtual void SetBoxReadOnly(drill::BoxNumber box, bool readOnly) = 0;
    virtual void SetDescription(Id id, const std::string& text) = 0;
    virtual void Focus(Id id) = 0;
    virtual void Show(Id id, bool shown) = 0;
    virtual void SetCaption(Id id, const std::string& caption) = 0;
    virtual std::string Caption(Id id) const = 0;
    // Modal: returns once the pupil has dismissed it. `alsoSaid` is told to
    // assistive tools after `text`, not shown.
    virtual void ShowNotice(const std::string& text, const std::string& alsoSaid) = 0;
    // The result for the teacher (result.h), made from the drill the board follows.
    virtual void ShowResult(bool shown) = 0;
};

class TellingBoard final : public drill::Board {
  public:
    explicit TellingBoard(Surface& surface) : surface_(surface) {}

    // The drill built over this board, whose question number each problem is
    // told with: it can only be given once the drill is built. (Held by
    // pointer, as a std::function here costs the page 8 KB.)
    void Follow(const drill::DrillState& state) { state_ = &state; }

    void SetBoxText(drill::BoxNumber box, const std::string& text) override;
    std::string GetBoxText(drill::BoxNumber box) const override;
    void SetBoxColor(drill::BoxNumber box, drill::Colour colour) override;
    drill::Colour GetBoxColor(drill::BoxNumber box) const override;
    void SetBoxReadOnly(drill::BoxNumber box, bool readOnly) override;
    void FocusBox(drill::BoxNumber box) override;
    void SetNewSeriesVisible(bool visible) override;
    void SetValidateVisible(bool visible) override;
    void SetValidateCaption(const std::string& caption) override;
    std::string GetValidateCaption() const override;
    void ShowNotice(const std::string& text) override;
    void SetResultVisible(bool visible) override;

  private:
    std::string Correction() const;
    BoxTexts Texts() const;

    Surface& surface_;
    const drill::DrillState* state_ = nullptr;
    bool resultShown_ = false;
    // In French, as the drill reads it back.
    std::string validateCaption_{drill::kValidate};
    std::array<drill::Colour, 4> colours_{drill::Colour::clWindow, drill::Colour::clWindow,
                                          drill::Colour::clWindow, drill::Colour::clWindow};
};

} // namespace face
