#include "drill.h"

namespace drill {

std::string DecimalText(unsigned value) {
    return std::to_string(value);
}

std::uint8_t Gcd(std::uint8_t a, std::uint8_t b) {
    const auto r = static_cast<std::uint8_t>(a % b);
    return r == 0 ? b : Gcd(b, r);
}

void Drill::Prepare() {
    random_.SeedFromClock();
    state_.KeypadLocked = true;
}

std::uint8_t Drill::DrawNumber(std::uint8_t count, std::uint8_t lowest) {
    return static_cast<std::uint8_t>(lowest + random_.RandomBelow(count));
}

// The order of the draws is part of the behaviour: a given random stream must
// always give the same problems.
void Drill::NewProblem() {
    state_.KeypadValue = 0;
    state_.Numerator = DrawNumber(15, 1);
    do {
        state_.Denominator = DrawNumber(15, 2);
    } while (Gcd(state_.Numerator, state_.Denominator) != 1);
    state_.Multiplier = DrawNumber(11, 2);
    state_.ScaledNumerator = static_cast<std::uint8_t>(state_.Numerator * state_.Multiplier);
    state_.ScaledDenominator = static_cast<std::uint8_t>(state_.Denominator * state_.Multiplier);
    state_.HiddenBox = DrawNumber(4, 1);
    state_.ReducedSide = DrawNumber(2, 1);
    state_.KeypadLocked = false;
}

std::uint8_t Drill::BoxValue(BoxNumber box) const {
    const bool reducedLeft = state_.ReducedSide == 1;
    const bool onLeft = box <= 2;
    const bool numerator = box % 2 == 1;
    if (reducedLeft == onLeft) {
        return numerator ? state_.Numerator : state_.Denominator;
    }
    return numerator ? state_.ScaledNumerator : state_.ScaledDenominator;
}

void Drill::ShowProblem() {
    for (BoxNumber b = kFirstBox; b <= kLastBox; ++b) {
        board_.SetBoxColor(b, Colour::clWindow);
    }
    for (BoxNumber b = kFirstBox; b <= kLastBox; ++b) {
        board_.SetBoxText(b, DecimalText(BoxValue(b)));
    }
    for (BoxNumber b = kFirstBox; b <= kLastBox; ++b) {
        board_.SetBoxReadOnly(b, true);
    }
    board_.SetBoxText(state_.HiddenBox, "");
    board_.SetBoxReadOnly(state_.HiddenBox, false);
    board_.FocusBox(state_.HiddenBox);
    board_.SetNewSeriesVisible(false);
    board_.SetValidateVisible(true);
}

void Drill::StartSeries() {
    state_.QuestionNumber = 1;
    state_.Score = 0;
    NewProblem();
    ShowProblem();
}

void Drill::ValidateOrNext() {
    if (board_.GetValidateCaption() == kNext) {
        NewProblem();
        ShowProblem();
        board_.SetValidateCaption(std::string(kValidate));
    } else {
        CheckAnswer(state_.HiddenBox, BoxValue(state_.HiddenBox));
    }
}

void Drill::CheckAnswer(BoxNumber box, std::uint8_t expected) {
    // Judged as text on purpose: " 12", "012" and "" are all wrong.
    const std::string answer = DecimalText(expected);
    if (board_.GetBoxText(box) == answer) {
        board_.ShowNotice(std::string(kRight));
        ++state_.Score;
    } else {
        board_.ShowNotice(std::string(kWrong));
        board_.SetBoxText(box, answer);
        board_.SetBoxColor(box, Colour::clRed);
        board_.SetBoxReadOnly(box, true);
    }
    state_.KeypadLocked = true;
    ++state_.QuestionNumber;

    if (state_.QuestionNumber > kSeriesLength) {
        board_.ShowNotice(std::string(kScoreBefore) + DecimalText(state_.Score) +
                          std::string(kScoreAfter));
        board_.SetNewSeriesVisible(true);
        board_.SetValidateVisible(false);
    } else if (board_.GetBoxColor(box) == Colour::clWindow) {
        NewProblem();
        ShowProblem();
    } else {
        board_.SetValidateCaption(std::string(kNext));
    }
}

void Drill::KeypadClick(std::uint8_t index) {
    if (!state_.KeypadLocked) {
        KeypadInput(index);
    }
}

void Drill::KeypadInput(std::uint8_t index) {
    if (index > 9) {
        state_.KeypadValue = 0;
    } else {
        const std::int32_t candidate = state_.KeypadValue * 10 + index;
        if (candidate <= kKeypadMax) {
            state_.KeypadValue = candidate;
        } else {
            board_.ShowNotice(std::string(kKeypadTooBig));
        }
    }
    board_.SetBoxText(state_.HiddenBox,
                      state_.KeypadValue == 0
                          ? std::string()
                          : DecimalText(static_cast<unsigned>(state_.KeypadValue)));
}

} // namespace drill
