/*
 * Plays a series: draws a problem, lays it out on the board, judges the text in the empty box,
 * then goes on to the next problem or the score. StartSeries resets the series, and ValidateOrNext
 * then either judges through CheckAnswer or moves on after a corrected answer. NewProblem fills
 * state_, which ShowProblem, BoxValue and the keypad then read, so it has to run first. Part of
 * the state lives on the board: the validate button's caption says what a click means, and the box
 * colour says how the answer was judged.
 */
#include "drill.h"

#include "series_code.h"

#include <array>
#include <limits>

namespace drill {

std::string DecimalText(unsigned value) {
    return std::to_string(value);
}

// When a is smaller than b the first step only swaps them: Gcd(4, 10) goes to Gcd(10, 4), then
// Gcd(4, 2), which gives 2. A zero b would divide by zero.
std::uint16_t Gcd(std::uint16_t a, std::uint16_t b) {
    const auto r = static_cast<std::uint16_t>(a % b);
    return r == 0 ? b : Gcd(b, r);
}

void Drill::Prepare() {
    random_.SeedFromClock();
    // Without a seed this generator would start from its fixed default state and give the same
    // tokens at every run.
    tokens_.SeedFromClock();
    state_.KeypadLocked = true;
}

std::uint8_t Drill::DrawNumber(std::uint8_t count, std::uint8_t lowest) {
    return static_cast<std::uint8_t>(lowest + random_.RandomBelow(count));
}

std::uint16_t Drill::DrawOne(std::span<const std::uint16_t> values) {
    // `values` must not be empty, since RandomBelow needs a count of at least 1.
    return values[static_cast<std::size_t>(random_.RandomBelow(static_cast<int>(values.size())))];
}

std::string WesternDigits(std::string_view typed) {
    std::string western;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // U+0660-0669 are D9 A0-A9 in UTF-8, U+06F0-06F9 DB B0-B9.
        const auto lead = static_cast<unsigned char>(typed[i]);
        // At the last byte `next` is 0, which matches neither range, so a lone lead byte is copied
        // as it is and nothing is read past the end.
        const auto next = i + 1 < typed.size() ? static_cast<unsigned char>(typed[i + 1]) : 0u;
        if ((lead == 0xD9 && next >= 0xA0 && next <= 0xA9) ||
            (lead == 0xDB && next >= 0xB0 && next <= 0xB9)) {
            // The low four bits of the second byte are the digit: D9 A7 gives 7. The extra ++i
            // then skips that byte.
            western.push_back(static_cast<char>('0' + (next & 0x0F)));
            ++i;
        } else {
            western.push_back(typed[i]);
        }
    }
    return western;
}

// The order of the draws is part of the behaviour: a given random stream must
// always give the same problems, and the default level the same as it always did.
void Drill::NewProblem() {
    state_.KeypadValue = 0;
    const LevelRules& rules = RulesOf(settings_.level);
    // A level with a single family makes no draw here. Giving it a second family would use up one
    // more number and shift all the draws after it.
    const Family& family = rules.families.size() == 1
                               ? rules.families.front()
                               : rules.families[static_cast<std::size_t>(
                                     random_.RandomBelow(static_cast<int>(rules.families.size())))];
    std::array<std::uint16_t, 255> choices{};
    if (rules.order == Order::NumeratorFirst) {
        // Over 1 every numerator fits: the denominator's redraws keep the fraction irreducible.
        const int count = NumeratorsFor(family, 1, choices.data(), choices.size());
        state_.Numerator = DrawOne({choices.data(), static_cast<std::size_t>(count)});
        // This ends for each numerator from 1 to 15, because the table holds a denominator that
        // fits: 12 is refused with 2, 3 or 4 but passes with 5, 7, 11 or 13.
        do {
            state_.Denominator = DrawOne(family.denominators);
        } while (Gcd(state_.Numerator, state_.Denominator) != 1);
    } else {
        state_.Denominator = DrawOne(family.denominators);
        const int count = NumeratorsFor(family, state_.Denominator, choices.data(), choices.size());
        state_.Numerator = DrawOne({choices.data(), static_cast<std::size_t>(count)});
    }
    // Every number must be one the keypad can enter.
    std::size_t factors = 0;
    for (const std::uint16_t factor : family.factors) {
        // With a denominator of 100, the factor 100 would give 10000 and is dropped, so only 10 is
        // left and 40/100 becomes 400/1000. At least one factor must pass for each fraction a
        // level can draw.
        if (state_.Denominator * factor <= kKeypadMax && state_.Numerator * factor <= kKeypadMax) {
            // The numerators in `choices` are no longer needed, so the array is used again for the
            // factors.
            choices[factors++] = factor;
        }
    }
    state_.Multiplier = DrawOne({choices.data(), factors});
    state_.ScaledNumerator = static_cast<std::uint16_t>(state_.Numerator * state_.Multiplier);
    state_.ScaledDenominator = static_cast<std::uint16_t>(state_.Denominator * state_.Multiplier);
    if (rules.hidden == Hidden::Any) {
        state_.HiddenBox = DrawNumber(4, 1);
        state_.ReducedSide = DrawNumber(2, 1);
    } else {
        // 0 hides the numerator and 1 the denominator. With ReducedSide 1 and denominator 1 the
        // hidden box is 3 + 1 = 4, the right denominator.
        const auto denominator = static_cast<std::uint8_t>(random_.RandomBelow(2));
        state_.ReducedSide = DrawNumber(2, 1);
        // The scaled fraction stands opposite the one it was scaled from.
        state_.HiddenBox =
            static_cast<std::uint8_t>((state_.ReducedSide == 1 ? 3 : 1) + denominator);
    }
    state_.KeypadLocked = false;
}

std::uint16_t Drill::BoxValue(BoxNumber box) const {
    const bool reducedLeft = state_.ReducedSide == 1;
    const bool onLeft = box <= 2;
    const bool numerator = box % 2 == 1;
    // The box belongs to the scaled-from fraction when both are on the same side. With ReducedSide
    // 2, box 1 is on the other side and holds ScaledNumerator.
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
    // This has to follow the loops above, which write the answer into the hidden box and lock it
    // like the others.
    board_.SetBoxText(state_.HiddenBox, "");
    board_.SetBoxReadOnly(state_.HiddenBox, false);
    board_.FocusBox(state_.HiddenBox);
    board_.SetNewSeriesVisible(false);
    board_.SetValidateVisible(true);
}

void Drill::StartSeries() {
    state_.QuestionNumber = 1;
    state_.Score = 0;
    state_.Answers = {};
    state_.Token.clear();
    // The number stays at 65535 rather than wrapping round to 0.
    if (state_.SeriesNumber < std::numeric_limits<std::uint16_t>::max()) {
        ++state_.SeriesNumber;
    }
    if (!settings_.code.empty()) {
        board_.SetResultVisible(false);
    }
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

void Drill::CheckAnswer(BoxNumber box, std::uint16_t expected) {
    // Judged as text on purpose: " 12", "012" and "" are all wrong.
    const std::string answer = DecimalText(expected);
    // The text is read before anything else, because a wrong answer is overwritten by the
    // correction below.
    Answer judged{false, WesternDigits(board_.GetBoxText(box))};
    judged.right = judged.given == answer;
    // Outside a series the number is 0 or 11, and the index would fall outside the array.
    if (state_.QuestionNumber >= 1 && state_.QuestionNumber <= kSeriesLength) {
        state_.Answers[state_.QuestionNumber - 1u] = judged;
    }
    if (judged.right) {
        board_.ShowNotice(std::string(kRight));
        ++state_.Score;
    } else {
        board_.ShowNotice(std::string(kWrong));
        board_.SetBoxText(box, answer);
        board_.SetBoxColor(box, Colour::clRed);
        board_.SetBoxReadOnly(box, true);
    }
    // Clicks on the keypad would otherwise change the corrected box. NewProblem unlocks it again.
    state_.KeypadLocked = true;
    ++state_.QuestionNumber;

    if (state_.QuestionNumber > kSeriesLength) {
        // The token is drawn from tokens_, so ending a series takes nothing from the stream that
        // the next problems come from.
        for (std::size_t i = 0; i < kTokenLength; ++i) {
            state_.Token += kCodeLetters[static_cast<std::size_t>(
                tokens_.RandomBelow(static_cast<int>(kCodeLetters.size())))];
        }
        std::string score =
            std::string(kScoreBefore) + DecimalText(state_.Score) + std::string(kScoreAfter);
        if (!settings_.code.empty()) {
            score += std::string(kCodeBefore) + settings_.code;
            // Under the score notice already, so that it is there as the notice closes.
            board_.SetResultVisible(true);
        }
        board_.ShowNotice(score);
        board_.SetNewSeriesVisible(true);
        board_.SetValidateVisible(false);
    } else if (board_.GetBoxColor(box) == Colour::clWindow) {
        // Only a wrong answer turns the box red, so the window colour means a right one and the
        // next problem follows without a click.
        NewProblem();
        ShowProblem();
    } else {
        // The correction stays on screen until the next click, which ValidateOrNext recognises by
        // this caption. The last question skips this, so a new series starts with the button ready
        // to judge.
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
        // After 100, a 0 gives 1000 and is accepted, while a 5 gives 1005: the notice appears and
        // the value stays 100.
        const std::int32_t candidate = state_.KeypadValue * 10 + index;
        if (candidate <= kKeypadMax) {
            state_.KeypadValue = candidate;
        } else {
            board_.ShowNotice(std::string(kKeypadTooBig));
        }
    }
    // The box is rewritten from KeypadValue alone, so text typed by hand is replaced. Zero shows
    // as an empty box, so a leading 0 leaves no trace.
    board_.SetBoxText(state_.HiddenBox,
                      state_.KeypadValue == 0
                          ? std::string()
                          : DecimalText(static_cast<unsigned>(state_.KeypadValue)));
}

} // namespace drill
