#include "telling.h"

#include "catalogue.h"
#include "drill.h"
#include "result.h"

namespace face {

namespace {

Id BoxId(drill::BoxNumber box) {
    return kBoxes[box - 1u];
}

} // namespace

void TellingBoard::SetBoxText(drill::BoxNumber box, const std::string& text) {
    surface_.SetBoxText(box, text);
}

std::string TellingBoard::GetBoxText(drill::BoxNumber box) const {
    return surface_.BoxText(box);
}

void TellingBoard::SetBoxColor(drill::BoxNumber box, drill::Colour colour) {
    colours_[box - 1u] = colour;
    surface_.SetBoxColour(box, colour);
    // Not by its colour alone: a new problem clears it.
    surface_.SetDescription(BoxId(box), colour == drill::Colour::clRed
                                            ? std::string(Tr(kCorrectedBox))
                                            : std::string());
}

drill::Colour TellingBoard::GetBoxColor(drill::BoxNumber box) const {
    return colours_[box - 1u];
}

void TellingBoard::SetBoxReadOnly(drill::BoxNumber box, bool readOnly) {
    surface_.SetBoxReadOnly(box, readOnly);
}

// The box to fill carries the whole problem, so that a screen reader says it
// as the box takes the focus, or as it changes if the box already had it.
void TellingBoard::FocusBox(drill::BoxNumber box) {
    surface_.SetDescription(
        BoxId(box),
        ProblemWording(state_ != nullptr ? state_->QuestionNumber : 0, Texts(), box - 1u));
    surface_.Focus(BoxId(box));
}

void TellingBoard::SetNewSeriesVisible(bool visible) {
    if (visible) {
        // The series is over: no box is to be filled any more.
        for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
            if (colours_[b - 1u] != drill::Colour::clRed) {
                surface_.SetDescription(BoxId(b), std::string());
            }
        }
    }
    surface_.Show(kNewSeries, visible);
}

void TellingBoard::SetValidateVisible(bool visible) {
    surface_.Show(kValidate, visible);
}

// "Suivant" comes only after a correction, and says it. The drill is given
// back its French, whatever the button shows.
void TellingBoard::SetValidateCaption(const std::string& caption) {
    validateCaption_ = caption;
    surface_.SetDescription(
        kValidate, caption == drill::kNext ? Correction() : std::string(Description(kValidate)));
    surface_.SetCaption(kValidate, std::string(Tr(caption)));
}

std::string TellingBoard::GetValidateCaption() const {
    return validateCaption_;
}

// A correction that no "Suivant" will tell, the last answer's, is told with the
// notice that follows it: the score.
void TellingBoard::ShowNotice(const std::string& text) {
    std::string said = GetValidateCaption() == drill::kNext ? std::string() : Correction();
    if (resultShown_) {
        said.append(said.empty() ? "" : " ")
            .append(Fill(Tr(kResultSaid), {state_ != nullptr ? ResultWording(*state_) : ""}));
        resultShown_ = false; // said once, with the score
    }
    surface_.ShowNotice(NoticeWords(text), said);
}

void TellingBoard::SetResultVisible(bool visible) {
    resultShown_ = visible;
    surface_.ShowResult(visible);
}

// The correction of the corrected box in words; empty if none is.
std::string TellingBoard::Correction() const {
    for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
        if (colours_[b - 1u] == drill::Colour::clRed) {
            return CorrectionWording(Texts(), b - 1u);
        }
    }
    return {};
}

BoxTexts TellingBoard::Texts() const {
    BoxTexts texts;
    for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
        texts[b - 1u] = surface_.BoxText(b);
    }
    return texts;
}

} // namespace face
