// Long random sessions against the real random source: after every step the
// drill's state and the board must agree with what a pupil would be shown.

#include "drill.h"
#include "fake_board.h"
#include "random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <iterator>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using drill::Colour;
using drill_test::FakeBoard;

// Each trial is checked after every one of its 400 steps, which makes 80,000 checked steps in a
// full run.
constexpr int kTrials = 200;
constexpr int kStepsPerTrial = 400;

// Forwards to the shared source and keeps the draws for the failure report.
class RecordingRandom final : public drill::RandomSource {
  public:
    explicit RecordingRandom(drill::RandomSource& inner) : inner_(inner) {}
    // The test seeds the shared source once: reseeding per trial would repeat
    // the stream for trials started within the same millisecond.
    void SeedFromClock() override { ++seeds_; }
    int RandomBelow(int count) override {
        const int value = inner_.RandomBelow(count);
        draws_.emplace_back(count, value);
        return value;
    }

    int Seeds() const { return seeds_; }
    const std::vector<std::pair<int, int>>& Draws() const { return draws_; }
    // The number of draws so far. Run stores it before a step so that CheckDraws can look at that
    // step's draws alone.
    std::size_t Mark() const { return draws_.size(); }

  private:
    drill::RandomSource& inner_;
    std::vector<std::pair<int, int>> draws_;
    int seeds_ = 0;
};

// Plain decimal digits with no leading zero; anything else is not a number.
std::optional<long> Number(const std::string& text) {
    // Nine digits at most keep the value within a 32-bit long. A lone "0" is refused too, which
    // also keeps the divisor in CheckBoard from being zero.
    if (text.empty() || text.size() > 9 || text[0] == '0') {
        return std::nullopt;
    }
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// Quoted, cut short and on one line, for the failure report.
std::string Shown(const std::string& text) {
    std::string out = "\"";
    for (char c : text.substr(0, 20)) {
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out + (text.size() > 20 ? "...\"" : "\"");
}

// Phases of the test's own model: Idle before the first series and after a tenth answer, Answering
// while the hidden box can be filled in, Reviewing after a wrong answer before the tenth, until
// "Suivant" is pressed.
enum class Phase { Idle, Answering, Reviewing };

const char* PhaseName(Phase p) {
    switch (p) {
    case Phase::Idle:
        return "Idle";
    case Phase::Answering:
        return "Answering";
    case Phase::Reviewing:
        return "Reviewing";
    }
    return "?";
}

// Runs the drill beside a simple model of it: each operation is applied to both, then Check
// compares the model with the drill's state, its draws and the board. The right answer is not
// taken from the drill but worked out from the three numbers shown. The drill is given board_ and
// random_, so both are declared before it and thus built first.
class Trial {
  public:
    Trial(drill::RandomSource& shared, std::mt19937& ops) : random_(shared), ops_(ops) {}

    // Empty when every step kept every rule; otherwise the first broken one.
    std::string Run() {
        drill_.Prepare();
        if (random_.Seeds() != 1) {
            return "Prepare must seed the random source once";
        }
        if (auto error = Check(); !error.empty()) {
            return error;
        }
        for (step_ = 0; step_ < kStepsPerTrial; ++step_) {
            // The log, expected notices, draw mark and flags are reset before the step, so that
            // Check judges only what this step caused. Resetting them after Step would erase what
            // it recorded.
            board_.ClearLog();
            expectedNotices_.clear();
            drawsBefore_ = random_.Mark();
            drawsProblem_ = false;
            keypadOnly_ = false;
            Step();
            if (::testing::Test::HasFailure()) {
                return "the board reported a bad call";
            }
            if (auto error = Check(); !error.empty()) {
                return error;
            }
        }
        return "";
    }

    // A step of -1 means that the failure came before the first step. Operations are cut to the
    // last 25, but the draws are listed for the whole trial, so its problems can be rebuilt from
    // the start.
    std::string Report() const {
        std::ostringstream out;
        out << "step " << step_ << ", phase " << PhaseName(phase_) << ", question " << question_
            << ", score " << score_ << "\nstate: " << drill_test::Describe(drill_.State())
            << "\nboard: " << board_.Snapshot() << "\ncalls of the step:";
        for (const auto& call : board_.Calls()) {
            out << "\n  " << call;
        }
        out << "\nlast operations:";
        const std::size_t from = opsLog_.size() > 25 ? opsLog_.size() - 25 : 0;
        for (std::size_t i = from; i < opsLog_.size(); ++i) {
            out << "\n  " << opsLog_[i];
        }
        out << "\ndraws of the trial (count:value):";
        for (const auto& [count, value] : random_.Draws()) {
            out << " " << count << ":" << value;
        }
        return out.str();
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(ops_); }

    // Leans on 0 and 1 so that numbers reach the 1000 limit often.
    int KeypadKey() {
        const int r = Pick(10);
        // Three draws in ten give 0, two give 1, one clears, and the other four pick evenly among
        // the ten digits and the clear key.
        return r < 3 ? 0 : r < 5 ? 1 : r < 6 ? drill::kKeypadClear : Pick(11);
    }

    // Picks an operation that fits the phase, with clicks on the locked keypad mixed in while Idle
    // or Reviewing. The Answering branch needs an up-to-date answer_, which the Check after the
    // previous step has just worked out from the board.
    void Step() {
        switch (phase_) {
        case Phase::Idle:
            if (Pick(10) < 7) {
                NewSeries();
            } else {
                Click(KeypadKey());
            }
            break;
        case Phase::Answering: {
            const int r = Pick(100);
            const std::string right = std::to_string(answer_);
            if (r < 25) {
                TypeAndValidate(right);
            } else if (r < 35) {
                TypeAndValidate(std::to_string(Pick(1001)));
            } else if (r < 45) {
                TypeAndValidate(Garbage(right));
            } else if (r < 52) {
                Validate();
            } else if (r < 57) {
                Type(Garbage(right));
            } else if (r < 62) {
                // The keypad may still hold digits from earlier clicks: with 4 held, clicking 2
                // and 1 would give 421 rather than 21.
                Click(drill::kKeypadClear);
                for (char c : right) {
                    Click(c - '0');
                }
            } else {
                Click(KeypadKey());
            }
            break;
        }
        case Phase::Reviewing:
            if (Pick(10) < 6) {
                opsLog_.push_back("ValidateOrNext (Suivant)");
                drill_.ValidateOrNext();
                NextProblem();
            } else {
                Click(KeypadKey());
            }
            break;
        }
    }

    std::string Garbage(const std::string& right) {
        // Eight of these fifteen texts are the right number with something added. None equals the
        // right number, which is at least 1 and has no leading zero.
        const std::string texts[] = {
            "",          " ",           "abc",        "１２",       "12é",
            "0",         "0" + right,   " " + right,  right + " ",  "+" + right,
            "-" + right, right + right, right + "\n", right + ".0", std::string(300, '9')};
        return texts[Pick(static_cast<int>(std::size(texts)))];
    }

    void NewSeries() {
        opsLog_.push_back("StartSeries");
        drill_.StartSeries();
        question_ = 1;
        score_ = 0;
        rightGiven_ = 0;
        judged_ = 0;
        started_ = true;
        NextProblem();
    }

    // Changes only the model. It drops the old keypad number and text, and tells CheckDraws that
    // this step must have drawn a problem; answer_ follows when CheckBoard reads the new numbers.
    void NextProblem() {
        phase_ = Phase::Answering;
        keypad_ = 0;
        typed_.clear();
        drawsProblem_ = true;
    }

    // keypad_ stays as it was, because typing in the box does not touch the drill's own keypad
    // number.
    void Type(const std::string& text) {
        opsLog_.push_back("Type " + Shown(text));
        board_.Type(drill_.State().HiddenBox, text);
        typed_ = text;
    }

    void TypeAndValidate(const std::string& text) {
        Type(text);
        Validate();
    }

    // Decides the verdict from the model, then lists the expected notices in order: the verdict,
    // and after the tenth answer the score. The question number rises for wrong answers too, so
    // passing 10 means that ten answers were judged.
    void Validate() {
        opsLog_.push_back("ValidateOrNext (Valider) on " + Shown(typed_));
        const bool right = typed_ == std::to_string(answer_);
        drill_.ValidateOrNext();
        ++judged_;
        ++question_;
        expectedNotices_.push_back(right ? std::string(drill::kRight) : std::string(drill::kWrong));
        if (right) {
            ++score_;
            ++rightGiven_;
        }
        lastRight_ = right;
        if (question_ > 10) {
            expectedNotices_.push_back("Votre score est " + std::to_string(score_) + " sur 10.");
            // A wrong tenth answer also leads to Idle, not Reviewing; lastRight_ then tells
            // CheckBoard whether the box must still be red.
            phase_ = Phase::Idle;
        } else if (right) {
            NextProblem();
        } else {
            phase_ = Phase::Reviewing;
        }
    }

    void Click(int index) {
        opsLog_.push_back("KeypadClick " + std::to_string(index));
        drill_.KeypadClick(static_cast<std::uint8_t>(index));
        if (phase_ != Phase::Answering) {
            keypadOnly_ = true;
            return;
        }
        // With 100 held, a 0 gives 1000, which is still accepted; with 101 held it would give
        // 1010, so the digit is refused with a notice and 101 stays.
        if (index == drill::kKeypadClear) {
            keypad_ = 0;
        } else if (keypad_ * 10 + index <= drill::kKeypadMax) {
            keypad_ = keypad_ * 10 + index;
        } else {
            expectedNotices_.push_back(std::string(drill::kKeypadTooBig));
        }
        // This runs after a refused digit too: the keypad number replaces whatever was typed, and
        // 0 shows as an empty box.
        typed_ = keypad_ == 0 ? "" : std::to_string(keypad_);
    }

    // Returns the first broken rule. Notices and draws are compared before the state and the
    // board, and CheckBoard comes last; it also sets answer_ for the next step.
    std::string Check() {
        const auto& s = drill_.State();
        std::ostringstream err;

        if (board_.Notices() != expectedNotices_) {
            err << "notices differ from the expected ones (" << expectedNotices_.size()
                << " expected, " << board_.Notices().size() << " shown)";
            return err.str();
        }
        for (const auto& notice : board_.Notices()) {
            const std::string before(drill::kScoreBefore);
            // Searching back from position 0 makes this a prefix test. The score notice is held
            // against counts kept apart from score_, and may appear only once ten answers have
            // been judged.
            if (notice.rfind(before, 0) == 0 &&
                (judged_ != 10 || notice != before + std::to_string(rightGiven_) + " sur 10.")) {
                return "score notice \"" + notice + "\" after " + std::to_string(judged_) +
                       " judged answers with " + std::to_string(rightGiven_) + " right";
            }
        }
        if (keypadOnly_ && !board_.Calls().empty()) {
            return "a locked keypad click acted on the board";
        }
        if (auto error = CheckDraws(); !error.empty()) {
            return error;
        }

        if (s.KeypadLocked != (phase_ != Phase::Answering)) {
            return "keypad lock does not match the phase";
        }
        if (s.KeypadValue != keypad_ || s.KeypadValue < 0 || s.KeypadValue > drill::kKeypadMax) {
            return "KeypadValue is " + std::to_string(s.KeypadValue) + ", expected " +
                   std::to_string(keypad_);
        }
        if (!started_) {
            return CheckUntouched();
        }
        if (s.Numerator < 1 || s.Numerator > 15 || s.Denominator < 2 || s.Denominator > 16 ||
            s.Multiplier < 2 || s.Multiplier > 12 || s.HiddenBox < 1 || s.HiddenBox > 4 ||
            s.ReducedSide < 1 || s.ReducedSide > 2) {
            return "a problem field is out of range";
        }
        if (s.ScaledNumerator != s.Numerator * s.Multiplier ||
            s.ScaledDenominator != s.Denominator * s.Multiplier) {
            return "scaled numbers are not the products";
        }
        if (std::gcd(+s.Numerator, +s.Denominator) != 1 ||
            drill::Gcd(s.Numerator, s.Denominator) != 1) {
            return "the reduced fraction is not irreducible";
        }
        // Every answer raises the question number but only a right one the score, so the score
        // stays below it: ten right answers end at 10 and 11.
        if (s.QuestionNumber != question_ || s.Score != score_ || s.Score > 10 ||
            s.Score >= s.QuestionNumber) {
            return "question number or score is wrong";
        }
        return CheckBoard();
    }

    // One problem per new series, "Suivant" or right answer before the tenth,
    // and its denominator redrawn exactly while it shares a factor with the numerator.
    std::string CheckDraws() {
        const auto& draws = random_.Draws();
        const std::vector<std::pair<int, int>> made(draws.begin() + drawsBefore_, draws.end());
        if (!drawsProblem_) {
            return made.empty() ? "" : "drew without a new problem";
        }
        if (made.size() < 5 || made[0].first != 15 || made[made.size() - 3].first != 11 ||
            made[made.size() - 2].first != 4 || made.back().first != 2) {
            return "the draws of a problem are not 15, 15..., 11, 4, 2";
        }
        const int numerator = made[0].second + 1;
        for (std::size_t i = 1; i + 3 < made.size(); ++i) {
            // Denominators sit between the numerator and the last three draws. If the first values
            // are 2, 4, 2, the numerator is 3: denominator 6 shares a factor with it and must not
            // be the last, while 4 is coprime and must be.
            const bool last = i + 4 == made.size();
            if (made[i].first != 15 || (std::gcd(numerator, made[i].second + 2) == 1) != last) {
                return "a denominator was kept or redrawn wrongly";
            }
        }
        return "";
    }

    std::string CheckUntouched() {
        for (drill::BoxNumber b = 1; b <= 4; ++b) {
            const auto& box = board_.BoxAt(b);
            if (!box.text.empty() || !box.readOnly || box.colour != Colour::clWindow) {
                return "the board changed before the first series";
            }
        }
        if (!board_.NewSeriesVisible() || board_.ValidateVisible() ||
            board_.Caption() != "Valider") {
            return "the buttons changed before the first series";
        }
        return "";
    }

    // Compares buttons, caption, focus and boxes with the phase, then solves the problem afresh
    // from the three numbers shown. The result goes into answer_, which the next step uses to type
    // right answers and to foretell the verdict.
    std::string CheckBoard() {
        const auto& s = drill_.State();
        const drill::BoxNumber hidden = s.HiddenBox;
        const bool red = board_.BoxAt(hidden).colour == Colour::clRed;
        const bool reviewing = phase_ == Phase::Reviewing;
        const bool idle = phase_ == Phase::Idle;

        if (board_.NewSeriesVisible() != idle || board_.ValidateVisible() == idle) {
            return "button visibility does not match the phase";
        }
        if (board_.Caption() != (reviewing ? "Suivant" : "Valider")) {
            return "caption \"" + board_.Caption() + "\" does not match the phase";
        }
        if (board_.Focus() != hidden) {
            return "the focus is not on the hidden box";
        }
        for (drill::BoxNumber b = 1; b <= 4; ++b) {
            const auto& box = board_.BoxAt(b);
            if (b != hidden && (!box.readOnly || box.colour != Colour::clWindow)) {
                return "box " + std::to_string(b) + " is editable or red";
            }
        }
        // Red exactly when the last judged answer was wrong and nothing followed.
        const bool corrected = reviewing || (idle && !lastRight_);
        // After a right tenth answer the hidden box stays unlocked in the normal colour; after a
        // wrong one it stays red and locked although the phase is Idle.
        if (red != corrected || board_.BoxAt(hidden).readOnly != corrected) {
            return "the hidden box's colour or lock does not match the phase";
        }

        std::array<long, 4> n{};
        for (drill::BoxNumber b = 1; b <= 4; ++b) {
            if (b == hidden) {
                continue;
            }
            const auto value = Number(board_.BoxAt(b).text);
            if (!value) {
                return "box " + std::to_string(b) + " does not show a plain number";
            }
            n[b - 1] = *value;
        }
        // The number that makes the two fractions equal, from the three shown.
        const long num = hidden == 1   ? n[1] * n[2]
                         : hidden == 2 ? n[0] * n[3]
                         : hidden == 3 ? n[0] * n[3]
                                       : n[1] * n[2];
        // Cross multiplication: if 3, 4 and 28 are shown and box 3 is hidden, 3 * 28 / 4 gives 21.
        const long den = hidden == 1 ? n[3] : hidden == 2 ? n[2] : hidden == 3 ? n[1] : n[0];
        if (num % den != 0) {
            return "the three numbers shown have no whole fourth";
        }
        answer_ = num / den;
        n[hidden - 1] = answer_;
        if (n[0] * n[3] != n[1] * n[2]) {
            return "the fractions are not equal";
        }
        // Side 1 puts the reduced fraction at indexes 0 and 1, side 2 at 2 and 3; the scaled one
        // takes the other pair. As n now includes answer_, this also ties the worked-out answer to
        // the drill's own problem.
        const std::size_t reduced = s.ReducedSide == 1 ? 0 : 2;
        const std::size_t scaled = 2 - reduced;
        if (n[reduced] != s.Numerator || n[reduced + 1] != s.Denominator ||
            n[scaled] != n[reduced] * s.Multiplier ||
            n[scaled + 1] != n[reduced + 1] * s.Multiplier) {
            return "the boxes do not show the drawn problem on its side";
        }

        const std::string& text = board_.BoxAt(hidden).text;
        if (corrected) {
            if (text != std::to_string(answer_)) {
                return "the red correction is not the number that makes the fractions equal";
            }
        } else if (text != typed_) {
            return "the hidden box shows " + Shown(text) + ", not what was entered";
        }
        return "";
    }

    FakeBoard board_;
    RecordingRandom random_;
    drill::Drill drill_{board_, random_};
    std::mt19937& ops_;

    Phase phase_ = Phase::Idle;
    bool started_ = false;
    int question_ = 0;
    int score_ = 0;
    int judged_ = 0;
    int rightGiven_ = 0;
    bool lastRight_ = false;
    int keypad_ = 0;
    std::string typed_; // what the hidden box should hold while it is the pupil's
    long answer_ = 0;   // the right number, worked out from the board

    int step_ = -1;
    std::vector<std::string> expectedNotices_;
    std::size_t drawsBefore_ = 0;
    bool drawsProblem_ = false;
    bool keypadOnly_ = false;
    std::vector<std::string> opsLog_;
};

// One clock-seeded source and one operations engine run on through all trials, so a trial depends
// on those before it. On failure the message gives the operations seed and two clock readings,
// taken just before and just after the drill source was seeded.
TEST(DrillProperty, LongRandomSessionsKeepEveryRule) {
    using namespace std::chrono;
    drill::ClockRandom clock;
    const auto before = time_point_cast<milliseconds>(system_clock::now());
    clock.SeedFromClock();
    const auto after = time_point_cast<milliseconds>(system_clock::now());
    const unsigned opsSeed = std::random_device{}();
    std::mt19937 ops(opsSeed);

    for (int t = 0; t < kTrials; ++t) {
        Trial trial(clock, ops);
        const std::string error = trial.Run();
        // The assertion ends the test at the first failing trial, and the report is built only
        // then.
        ASSERT_EQ(error, "") << "trial " << t << "; drill source seeded from the clock between "
                             << before.time_since_epoch().count() << " and "
                             << after.time_since_epoch().count() << " ms; operations seed "
                             << opsSeed << "\n"
                             << trial.Report();
    }
}

} // namespace
