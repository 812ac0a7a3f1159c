/*
 * Stands in for the window in drill tests: calls made through the Board interface are written to a
 * log, then set or read plain fields that a test inspects afterwards. The inspecting accessors,
 * Snapshot and the pupil's Type stay out of the log, so looking or typing between two drill calls
 * leaves the compared sequence undisturbed. Box numbers passed in go through At, which turns a bad
 * one into a test failure and a spare box. The free functions give the log, the snapshot and the
 * failure messages their wording.
 */
#pragma once
// A Board that keeps what was last set, as the window does, and logs every call
// (reads included) in order, so a test can compare whole sequences of calls.

#include "board.h"
#include "drill.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace drill_test {

// Anything but clRed reads as clWindow, so a third colour would need its own case here to be told
// apart.
inline const char* ColourName(drill::Colour colour) {
    return colour == drill::Colour::clRed ? "clRed" : "clWindow";
}

inline const char* FlagName(bool flag) {
    return flag ? "true" : "false";
}

inline std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// One line with every field, so two states compare and print in one go.
inline std::string Describe(const drill::DrillState& s) {
    std::ostringstream out;
    // The unary plus promotes a narrow integer to int. Without it a byte-sized field such as Score
    // would be streamed as a character, so a score of 7 would print as a control code.
    out << "Numerator=" << +s.Numerator << " Denominator=" << +s.Denominator
        << " Multiplier=" << +s.Multiplier << " ScaledNumerator=" << +s.ScaledNumerator
        << " ScaledDenominator=" << +s.ScaledDenominator << " HiddenBox=" << +s.HiddenBox
        << " ReducedSide=" << +s.ReducedSide << " QuestionNumber=" << +s.QuestionNumber
        << " Score=" << +s.Score << " KeypadValue=" << s.KeypadValue
        << " KeypadLocked=" << FlagName(s.KeypadLocked);
    return out.str();
}

class FakeBoard final : public drill::Board {
  public:
    struct Box {
        std::string text;
        drill::Colour colour = drill::Colour::clWindow;
        bool readOnly = true;
    };

    // The board starts as the idle window does.
    void SetBoxText(drill::BoxNumber box, const std::string& text) override {
        // Logged before At checks the number, so a call on a bad box still shows in the sequence.
        Log("SetBoxText(" + std::to_string(box) + "," + Quoted(text) + ")");
        At(box).text = text;
    }
    std::string GetBoxText(drill::BoxNumber box) const override {
        Log("GetBoxText(" + std::to_string(box) + ")");
        return At(box).text;
    }
    void SetBoxColor(drill::BoxNumber box, drill::Colour colour) override {
        Log("SetBoxColor(" + std::to_string(box) + "," + ColourName(colour) + ")");
        At(box).colour = colour;
    }
    drill::Colour GetBoxColor(drill::BoxNumber box) const override {
        Log("GetBoxColor(" + std::to_string(box) + ")");
        return At(box).colour;
    }
    void SetBoxReadOnly(drill::BoxNumber box, bool readOnly) override {
        Log("SetBoxReadOnly(" + std::to_string(box) + "," + FlagName(readOnly) + ")");
        At(box).readOnly = readOnly;
    }
    void FocusBox(drill::BoxNumber box) override {
        Log("FocusBox(" + std::to_string(box) + ")");
        // Called for its range check alone. A bad number is reported, yet focus_ still takes it
        // below.
        At(box);
        focus_ = box;
    }
    void SetNewSeriesVisible(bool visible) override {
        // The std::string is needed because FlagName returns a char pointer, and two pointers
        // can't be joined with a plus.
        Log(std::string("SetNewSeriesVisible(") + FlagName(visible) + ")");
        newSeriesVisible_ = visible;
    }
    void SetValidateVisible(bool visible) override {
        Log(std::string("SetValidateVisible(") + FlagName(visible) + ")");
        validateVisible_ = visible;
    }
    void SetValidateCaption(const std::string& caption) override {
        Log("SetValidateCaption(" + Quoted(caption) + ")");
        caption_ = caption;
    }
    std::string GetValidateCaption() const override {
        Log("GetValidateCaption()");
        return caption_;
    }
    void ShowNotice(const std::string& text) override {
        Log("ShowNotice(" + Quoted(text) + ")");
        notices_.push_back(text);
    }
    void SetResultVisible(bool visible) override {
        Log(std::string("SetResultVisible(") + FlagName(visible) + ")");
        resultVisible_ = visible;
    }

    // The pupil typing: replaces the text of an editable box, unseen by the drill.
    void Type(drill::BoxNumber box, const std::string& text) {
        // A bad box number fails twice here: At reports it, then the spare box, read-only by
        // default, refuses the typing.
        if (At(box).readOnly) {
            ADD_FAILURE() << "typing into read-only box " << +box;
            return;
        }
        At(box).text = text;
    }

    const Box& BoxAt(drill::BoxNumber box) const { return At(box); }
    int Focus() const { return focus_; }
    bool NewSeriesVisible() const { return newSeriesVisible_; }
    bool ValidateVisible() const { return validateVisible_; }
    bool ResultVisible() const { return resultVisible_; }
    const std::string& Caption() const { return caption_; }
    const std::vector<std::string>& Calls() const { return calls_; }
    const std::vector<std::string>& Notices() const { return notices_; }
    // Forgets calls and notices but keeps boxes, focus and captions, so a test can bring the drill
    // to some point and then compare just what follows.
    void ClearLog() {
        calls_.clear();
        notices_.clear();
    }

    // Reads the fields directly, so taking a snapshot adds nothing to the log. An untouched box 1
    // gives box1=""/clWindow/ro, and the line then ends with focus=0 newSeries=true validate=false
    // caption="Valider".
    std::string Snapshot() const {
        std::ostringstream out;
        for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
            const Box& box = boxes_[b - 1];
            out << "box" << +b << "=" << Quoted(box.text) << "/" << ColourName(box.colour) << "/"
                << (box.readOnly ? "ro" : "rw") << " ";
        }
        out << "focus=" << focus_ << " newSeries=" << FlagName(newSeriesVisible_)
            << " validate=" << FlagName(validateVisible_) << " caption=" << Quoted(caption_);
        return out.str();
    }

  private:
    void Log(std::string call) const { calls_.push_back(std::move(call)); }

    Box& At(drill::BoxNumber box) {
        // Borrows the const overload so the range check is written once. Casting const away is
        // sound because this overload runs on a non-const board, and outOfRange_ is mutable.
        return const_cast<Box&>(static_cast<const FakeBoard&>(*this).At(box));
    }
    const Box& At(drill::BoxNumber box) const {
        if (box < drill::kFirstBox || box > drill::kLastBox) {
            ADD_FAILURE() << "box number out of range: " << +box;
            return outOfRange_;
        }
        // Box numbers run one ahead of the array: box 1 is boxes_[0] and box 4 is boxes_[3].
        return boxes_[box - 1];
    }

    std::array<Box, 4> boxes_;
    // Absorbs calls on a bad box number once the failure is reported.
    mutable Box outOfRange_;
    // Stays 0, which is no box's number, until the first FocusBox.
    int focus_ = 0;
    bool newSeriesVisible_ = true;
    bool validateVisible_ = false;
    bool resultVisible_ = false;
    std::string caption_ = "Valider";
    // Mutable because the const getters log their calls too.
    mutable std::vector<std::string> calls_;
    std::vector<std::string> notices_;
};

} // namespace drill_test
