/*
 * Runs the drill against a scripted random source and a recording board, so that a test can fix
 * the drawn problem and compare the exact list of board calls. The fixture holds the board, the
 * script and the drill, along with the problem on show and the number of answers given. Draws must
 * be queued before the drill call that makes them: a new series, "Suivant" and a right answer
 * before the tenth each draw a problem. When a fixture test ends, no queued draw may remain.
 * Tables of cases cover layout, judging, series and keypad, and Gcd is compared with the standard
 * one.
 */
#include "drill.h"
#include "fake_board.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using drill::Colour;
using drill_test::Describe;
using drill_test::FakeBoard;
using drill_test::ScriptedRandom;

// Holds the real values, not the offsets drawn. The fraction is the reduced one; side 1 puts it on
// the left and side 2 on the right, and hidden counts the boxes from 1.
struct Problem {
    int numerator;
    int denominator;
    int multiplier;
    int hidden;
    int side;
};

// The four box values, left numerator first, for a problem whose draws are known.
std::array<int, 4> BoxValues(const Problem& p) {
    const int n = p.numerator;
    const int d = p.denominator;
    const int sn = n * p.multiplier;
    const int sd = d * p.multiplier;
    // For 3/4 times 7, side 1 gives 3, 4, 21, 28 and side 2 gives 21, 28, 3, 4.
    if (p.side == 1) {
        return {n, d, sn, sd};
    }
    return {sn, sd, n, d};
}

std::string AnswerText(const Problem& p) {
    return std::to_string(BoxValues(p)[p.hidden - 1]);
}

// kFirst, {3, 4, 7, 3, 1}, queues 2, 2, 5, 2, 0. The fraction must be in lowest terms: otherwise
// the drill would ask for a second denominator and take the multiplier's value for it.
void QueueProblem(ScriptedRandom& random, const Problem& p) {
    // Drawn values are offsets from each field's lowest value.
    random.Queue({p.numerator - 1, p.denominator - 2, p.multiplier - 2, p.hidden - 1, p.side - 1});
}

// The counts asked for when the first denominator is kept: 15 numerators from 1, 15 denominators
// from 2, 11 multipliers from 2, four boxes and two sides.
const std::vector<int> kOneProblemDraws = {15, 15, 11, 4, 2};

// The full list of board calls that shows a problem. All four boxes are first filled and locked,
// then the hidden one is emptied, unlocked and given the focus, and last the buttons change.
// Comparing the whole list also pins this order.
std::vector<std::string> ShowCalls(const std::array<std::string, 4>& texts, int hidden) {
    std::vector<std::string> calls;
    for (int b = 1; b <= 4; ++b) {
        calls.push_back("SetBoxColor(" + std::to_string(b) + ",clWindow)");
    }
    for (int b = 1; b <= 4; ++b) {
        calls.push_back("SetBoxText(" + std::to_string(b) + ",\"" + texts[b - 1] + "\")");
    }
    for (int b = 1; b <= 4; ++b) {
        calls.push_back("SetBoxReadOnly(" + std::to_string(b) + ",true)");
    }
    const std::string h = std::to_string(hidden);
    calls.insert(calls.end(),
                 {"SetBoxText(" + h + ",\"\")", "SetBoxReadOnly(" + h + ",false)",
                  "FocusBox(" + h + ")", "SetNewSeriesVisible(false)", "SetValidateVisible(true)"});
    return calls;
}

std::vector<std::string> ShowCalls(const Problem& p) {
    const auto v = BoxValues(p);
    return ShowCalls(
        {std::to_string(v[0]), std::to_string(v[1]), std::to_string(v[2]), std::to_string(v[3])},
        p.hidden);
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::string kRight(drill::kRight);
const std::string kWrong(drill::kWrong);
const std::string kTooBig(drill::kKeypadTooBig);

const Problem kFirst{3, 4, 7, 3, 1}; // 3/4 = 21/28, hiding 21
// Varied sides and hidden boxes, so a series mixes every layout.
const std::array<Problem, 5> kProblems = {{
    {5, 2, 3, 1, 2},
    {1, 6, 12, 4, 1},
    {15, 16, 12, 2, 2},
    {7, 9, 2, 1, 1},
    {2, 11, 5, 3, 2},
}};

// current_ and answered_ follow the drill only through Start, Answer, Next and Play. A test that
// calls the drill directly and then goes on with these helpers must set them itself.
class DrillTest : public ::testing::Test {
  protected:
    // Catches a drill that draws too little, for instance when a test queued a problem that was
    // not asked for.
    void TearDown() override { EXPECT_EQ(random_.Left(), 0u) << "scripted draws left unused"; }

    // Prepared window, first series started on `p`; logs cleared.
    void Start(const Problem& p) {
        // The draws must be queued before StartSeries asks for them. Clearing both logs last
        // leaves only what the test itself does.
        drill_.Prepare();
        QueueProblem(random_, p);
        drill_.StartSeries();
        current_ = p;
        answered_ = 0;
        board_.ClearLog();
        random_.TakeAsked();
    }

    // Types an answer and validates; after a right answer before the tenth,
    // `next` is the problem drawn.
    void Answer(bool right, const Problem& next) {
        // "0" cannot be right, because no box of a problem holds less than 1.
        board_.Type(static_cast<drill::BoxNumber>(current_.hidden),
                    right ? AnswerText(current_) : "0");
        ++answered_;
        // answered_ has already gone up, so the tenth answer makes it 10 and queues nothing; a
        // problem queued there would fail TearDown.
        const bool drawsNext = right && answered_ < 10;
        if (drawsNext) {
            QueueProblem(random_, next);
        }
        drill_.ValidateOrNext();
        // After a wrong answer the old problem is still on show, so current_ stays until Next.
        if (drawsNext) {
            current_ = next;
        }
    }

    // "Suivant", drawing `next`.
    void Next(const Problem& next) {
        QueueProblem(random_, next);
        drill_.ValidateOrNext();
        current_ = next;
    }

    // The rest of a series from the current question: 'R' right, 'W' wrong.
    void Play(std::string_view pattern) {
        for (char c : pattern) {
            // The index is taken before Answer raises answered_, so a full series runs through
            // kProblems twice, the last pick being passed but not drawn. After nine right answers
            // kProblems[3] is on show: 7/9 = 14/18 with the 7 hidden.
            const Problem& next = kProblems[answered_ % kProblems.size()];
            Answer(c == 'R', next);
            if (c == 'W' && answered_ < 10) {
                Next(next);
            }
        }
    }

    void ExpectIdle() {
        EXPECT_TRUE(board_.NewSeriesVisible());
        EXPECT_FALSE(board_.ValidateVisible());
        EXPECT_EQ(board_.Caption(), "Valider");
        EXPECT_TRUE(drill_.State().KeypadLocked);
        // The number goes up after the tenth answer as well, so a finished series rests at 11.
        EXPECT_EQ(drill_.State().QuestionNumber, 11);
    }

    FakeBoard board_;
    ScriptedRandom random_;
    drill::Drill drill_{board_, random_};
    Problem current_{};
    int answered_ = 0;
};

// --- Gcd ---

struct GcdCase {
    int a;
    int b;
    int gcd;
};

// Short values keep the test names that ctest lists readable.
void PrintTo(const GcdCase& c, std::ostream* os) {
    *os << c.a << "," << c.b;
}

class GcdTable : public ::testing::TestWithParam<GcdCase> {};

TEST_P(GcdTable, GivesGreatestCommonDivisor) {
    const auto& c = GetParam();
    EXPECT_EQ(drill::Gcd(static_cast<std::uint8_t>(c.a), static_cast<std::uint8_t>(c.b)), c.gcd)
        << c.a << ", " << c.b;
}

// Both orders are tried, along with equal numbers, a zero first number and the largest the type
// holds. 180 and 192 are the largest scaled numbers, 15 * 12 and 16 * 12; 233 and 144 are
// neighbouring Fibonacci numbers, which take Euclid's method the most steps in this range.
INSTANTIATE_TEST_SUITE_P(Drill, GcdTable,
                         ::testing::Values(GcdCase{12, 8, 4}, GcdCase{8, 12, 4}, GcdCase{7, 3, 1},
                                           GcdCase{3, 7, 1}, GcdCase{1, 16, 1}, GcdCase{16, 1, 1},
                                           GcdCase{5, 15, 5}, GcdCase{15, 5, 5},
                                           GcdCase{12, 12, 12}, GcdCase{180, 192, 12},
                                           GcdCase{0, 7, 7}, GcdCase{233, 144, 1},
                                           GcdCase{255, 255, 255}));

// All 65,280 pairs are compared, and the first mismatch ends the test instead of flooding the
// output. The second number starts at 1.
TEST(Gcd, AgreesWithStandardGcdOverWholeRange) {
    for (int a = 0; a <= 255; ++a) {
        for (int b = 1; b <= 255; ++b) {
            ASSERT_EQ(drill::Gcd(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)),
                      std::gcd(a, b))
                << a << ", " << b;
        }
    }
}

// --- Drawing a problem ---

TEST_F(DrillTest, NumeratorTwelveRedrawsDenominatorUntilCoprime) {
    random_.Queue({11});
    // Every denominator before the final 7 shares a factor 2 or 3 with 12, so eleven draws are
    // refused and the twelfth is kept.
    for (int d : {2, 3, 4, 6, 8, 9, 10, 12, 14, 15, 16, 7}) {
        random_.Queue({d - 2});
    }
    random_.Queue({10, 1, 1});

    drill_.NewProblem();

    std::vector<int> asked{15};
    asked.insert(asked.end(), 12, 15);
    asked.insert(asked.end(), {11, 4, 2});
    EXPECT_EQ(random_.TakeAsked(), asked);
    const auto& s = drill_.State();
    EXPECT_EQ(s.Numerator, 12);
    EXPECT_EQ(s.Denominator, 7);
    EXPECT_EQ(s.Multiplier, 12);
    EXPECT_EQ(s.ScaledNumerator, 144);
    EXPECT_EQ(s.ScaledDenominator, 84);
    EXPECT_EQ(s.HiddenBox, 2);
    EXPECT_EQ(s.ReducedSide, 2);
    EXPECT_TRUE(board_.Calls().empty()) << "drawing must not touch the board";
}

TEST_F(DrillTest, FirstDenominatorIsKeptExactlyWhenCoprime) {
    for (int n = 1; n <= 15; ++n) {
        for (int d = 2; d <= 16; ++d) {
            SCOPED_TRACE(std::to_string(n) + "/" + std::to_string(d));
            const bool coprime = std::gcd(n, d) == 1;
            // For 6/4 the draws are 5 and 2, then 5 again, which gives denominator 7. n + 1 lies
            // between 2 and 16, so it can be drawn for each numerator.
            random_.Queue({n - 1, d - 2});
            if (!coprime) {
                random_.Queue({n + 1 - 2}); // n + 1 is always coprime with n
            }
            random_.Queue({0, 0, 0});

            drill_.NewProblem();

            EXPECT_EQ(drill_.State().Numerator, n);
            EXPECT_EQ(drill_.State().Denominator, coprime ? d : n + 1);
            const std::vector<int> redrawn{15, 15, 15, 11, 4, 2};
            EXPECT_EQ(random_.TakeAsked(), coprime ? kOneProblemDraws : redrawn);
        }
    }
}

// Locking keeps the keypad's 42; only the new problem sets it back to 0. The question number is
// already 2 because the wrong answer counted, and NewProblem must not change it.
TEST_F(DrillTest, NewProblemRestartsKeypadAndKeepsSeriesCount) {
    Start(kFirst);
    drill_.KeypadClick(4);
    drill_.KeypadClick(2);
    drill_.ValidateOrNext(); // "42" is wrong: locks the keypad
    ASSERT_TRUE(drill_.State().KeypadLocked);
    ASSERT_EQ(drill_.State().KeypadValue, 42);
    board_.ClearLog();

    QueueProblem(random_, kProblems[0]);
    drill_.NewProblem();

    EXPECT_FALSE(drill_.State().KeypadLocked);
    EXPECT_EQ(drill_.State().KeypadValue, 0);
    EXPECT_EQ(drill_.State().QuestionNumber, 2);
    EXPECT_EQ(drill_.State().Score, 0);
    EXPECT_TRUE(board_.Calls().empty());
}

// --- Laying out a problem: which number goes in which box ---

struct LayoutCase {
    const char* name;
    Problem problem;
    std::array<std::string, 4> texts; // including the hidden box's number
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base. The other tables built on this fixture do the same.
class LayoutTable : public DrillTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, ShowsThreeNumbersAndExpectsTheFourth) {
    const auto& c = GetParam();
    const auto hidden = static_cast<drill::BoxNumber>(c.problem.hidden);
    drill_.Prepare();
    QueueProblem(random_, c.problem);

    drill_.StartSeries();

    // The log was not cleared after Prepare, so this also requires that Prepare leave no board
    // calls in it.
    EXPECT_EQ(board_.Calls(), ShowCalls(c.texts, hidden));
    for (drill::BoxNumber b = 1; b <= 4; ++b) {
        SCOPED_TRACE(+b);
        EXPECT_EQ(drill::DecimalText(drill_.BoxValue(b)), c.texts[b - 1]);
        EXPECT_EQ(board_.BoxAt(b).text, b == hidden ? "" : c.texts[b - 1]);
        EXPECT_EQ(board_.BoxAt(b).readOnly, b != hidden);
        EXPECT_EQ(board_.BoxAt(b).colour, Colour::clWindow);
    }
    EXPECT_EQ(board_.Focus(), hidden);
    EXPECT_EQ(board_.Caption(), "Valider");

    // Typing the fourth number must count as right, which draws another problem; hence the queued
    // kFirst.
    board_.Type(hidden, c.texts[hidden - 1]);
    QueueProblem(random_, kFirst);
    drill_.ValidateOrNext();
    EXPECT_EQ(board_.Notices(), std::vector<std::string>{kRight});
}

// The first eight cases hide each box on each side for the same 3/4 = 21/28. The others take the
// extremes, up to 16 * 12 = 192, and a fraction above 1. The names given here become part of the
// test names.
INSTANTIATE_TEST_SUITE_P(
    Drill, LayoutTable,
    ::testing::Values(
        LayoutCase{"ReducedLeftHide1", {3, 4, 7, 1, 1}, {"3", "4", "21", "28"}},
        LayoutCase{"ReducedLeftHide2", {3, 4, 7, 2, 1}, {"3", "4", "21", "28"}},
        LayoutCase{"ReducedLeftHide3", {3, 4, 7, 3, 1}, {"3", "4", "21", "28"}},
        LayoutCase{"ReducedLeftHide4", {3, 4, 7, 4, 1}, {"3", "4", "21", "28"}},
        LayoutCase{"ReducedRightHide1", {3, 4, 7, 1, 2}, {"21", "28", "3", "4"}},
        LayoutCase{"ReducedRightHide2", {3, 4, 7, 2, 2}, {"21", "28", "3", "4"}},
        LayoutCase{"ReducedRightHide3", {3, 4, 7, 3, 2}, {"21", "28", "3", "4"}},
        LayoutCase{"ReducedRightHide4", {3, 4, 7, 4, 2}, {"21", "28", "3", "4"}},
        LayoutCase{"LargestReducedLeft", {15, 16, 12, 4, 1}, {"15", "16", "180", "192"}},
        LayoutCase{"LargestReducedRight", {15, 16, 12, 1, 2}, {"180", "192", "15", "16"}},
        LayoutCase{"Smallest", {1, 2, 2, 3, 2}, {"2", "4", "1", "2"}},
        LayoutCase{"Improper", {7, 3, 5, 2, 1}, {"7", "3", "35", "15"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Judging an answer ---

TEST_F(DrillTest, RightAnswerBeforeTenthScoresAndShowsNextProblem) {
    Start(kFirst);
    board_.Type(3, "21");
    QueueProblem(random_, kProblems[0]);

    drill_.ValidateOrNext();

    // The caption is read first, as it decides between judging and moving on. The colour is read
    // after the verdict: it is not red here, and the next problem is shown.
    EXPECT_EQ(board_.Calls(), Concat({"GetValidateCaption()", "GetBoxText(3)",
                                      "ShowNotice(\"Bravo !\")", "GetBoxColor(3)"},
                                     ShowCalls(kProblems[0])));
    EXPECT_EQ(random_.TakeAsked(), kOneProblemDraws);
    EXPECT_EQ(drill_.State().QuestionNumber, 2);
    EXPECT_EQ(drill_.State().Score, 1);
    EXPECT_FALSE(drill_.State().KeypadLocked);
    EXPECT_EQ(board_.Caption(), "Valider");
}

TEST_F(DrillTest, WrongAnswerBeforeTenthCorrectsInRedAndWaitsForNext) {
    Start(kFirst);
    board_.Type(3, "20");

    drill_.ValidateOrNext();

    // The correction replaces the pupil's text before the box turns red and locks. The colour read
    // next is red, and the caption changes instead of a new problem being drawn.
    EXPECT_EQ(board_.Calls(),
              (std::vector<std::string>{"GetValidateCaption()", "GetBoxText(3)",
                                        "ShowNotice(\"" + kWrong + "\")", "SetBoxText(3,\"21\")",
                                        "SetBoxColor(3,clRed)", "SetBoxReadOnly(3,true)",
                                        "GetBoxColor(3)", "SetValidateCaption(\"Suivant\")"}));
    EXPECT_TRUE(random_.TakeAsked().empty());
    EXPECT_EQ(drill_.State().QuestionNumber, 2);
    EXPECT_EQ(drill_.State().Score, 0);
    EXPECT_TRUE(drill_.State().KeypadLocked);
    EXPECT_TRUE(board_.ValidateVisible());
}

TEST_F(DrillTest, RightTenthAnswerEndsSeriesWithoutNewProblem) {
    Start(kFirst);
    Play("RRRRRRRRR");
    board_.ClearLog();
    random_.TakeAsked();
    const std::string answer = AnswerText(current_);
    const std::string h = std::to_string(current_.hidden);

    Answer(true, kFirst);

    EXPECT_EQ(board_.Calls(),
              (std::vector<std::string>{"GetValidateCaption()", "GetBoxText(" + h + ")",
                                        "ShowNotice(\"Bravo !\")",
                                        "ShowNotice(\"Votre score est 10 sur 10.\")",
                                        "SetNewSeriesVisible(true)", "SetValidateVisible(false)"}));
    EXPECT_TRUE(random_.TakeAsked().empty());
    ExpectIdle();
    // The pupil's answer stays as typed, in the normal colour.
    const auto& box = board_.BoxAt(static_cast<drill::BoxNumber>(current_.hidden));
    EXPECT_EQ(box.text, answer);
    EXPECT_EQ(box.colour, Colour::clWindow);
}

TEST_F(DrillTest, WrongTenthAnswerCorrectsThenEndsSeries) {
    Start(kFirst);
    Play("RRRRRRRRR");
    board_.ClearLog();
    random_.TakeAsked();
    const std::string answer = AnswerText(current_);
    const std::string h = std::to_string(current_.hidden);

    Answer(false, kFirst);

    // The correction is on the board before the score notice appears, and the caption is left at
    // "Valider", as ExpectIdle checks.
    EXPECT_EQ(board_.Calls(),
              (std::vector<std::string>{
                  "GetValidateCaption()", "GetBoxText(" + h + ")", "ShowNotice(\"" + kWrong + "\")",
                  "SetBoxText(" + h + ",\"" + answer + "\")", "SetBoxColor(" + h + ",clRed)",
                  "SetBoxReadOnly(" + h + ",true)", "ShowNotice(\"Votre score est 9 sur 10.\")",
                  "SetNewSeriesVisible(true)", "SetValidateVisible(false)"}));
    EXPECT_TRUE(random_.TakeAsked().empty());
    ExpectIdle();
}

struct JudgeCase {
    const char* name;
    std::string text;
    bool right;
};

void PrintTo(const JudgeCase& c, std::ostream* os) {
    *os << c.name;
}

class JudgeTable : public DrillTest, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(JudgeTable, ComparesTextExactly) {
    const auto& c = GetParam();
    Start({3, 4, 4, 3, 1}); // 3/4 = 12/16, hiding 12
    board_.Type(3, c.text);
    // Only a right answer draws a new problem; queueing one for a wrong answer would leave draws
    // behind and fail TearDown.
    if (c.right) {
        QueueProblem(random_, kFirst);
    }

    drill_.ValidateOrNext();

    EXPECT_EQ(board_.Notices(), std::vector<std::string>{c.right ? kRight : kWrong});
    EXPECT_EQ(drill_.State().Score, c.right ? 1 : 0);
    EXPECT_EQ(drill_.State().QuestionNumber, 2);
    if (!c.right) {
        EXPECT_EQ(board_.BoxAt(3).text, "12");
        EXPECT_EQ(board_.BoxAt(3).colour, Colour::clRed);
        EXPECT_EQ(board_.Caption(), "Suivant");
    }
}

// Only the exact digits pass: texts that a number parser might read as 12, such as "012", "+12" or
// "0xC", are wrong. The embedded nul needs its length of 3 given, as the string would otherwise
// end at "12".
INSTANTIATE_TEST_SUITE_P(
    Drill, JudgeTable,
    ::testing::Values(JudgeCase{"Digits", "12", true}, JudgeCase{"LeadingZero", "012", false},
                      JudgeCase{"SpaceBefore", " 12", false}, JudgeCase{"SpaceAfter", "12 ", false},
                      JudgeCase{"InnerSpace", "1 2", false}, JudgeCase{"Empty", "", false},
                      JudgeCase{"Sign", "+12", false}, JudgeCase{"Decimal", "12.0", false},
                      JudgeCase{"OtherNumber", "21", false}, JudgeCase{"Letters", "douze", false},
                      JudgeCase{"Hex", "0xC", false}, JudgeCase{"FullWidthDigits", "１２", false},
                      JudgeCase{"AccentAfter", "12é", false},
                      JudgeCase{"EmbeddedNul", std::string("12\0", 3), false},
                      JudgeCase{"Newline", "12\n", false},
                      JudgeCase{"VeryLong", "12" + std::string(100000, '2'), false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Series ---

struct SeriesCase {
    const char* name;
    std::string_view pattern;
    std::string scoreNotice;
};

void PrintTo(const SeriesCase& c, std::ostream* os) {
    *os << c.pattern;
}

class SeriesTable : public DrillTest, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(SeriesTable, TenAnswersThenScore) {
    const auto& c = GetParam();
    Start(kFirst);

    Play(c.pattern);

    std::vector<std::string> notices;
    for (char r : c.pattern) {
        notices.push_back(r == 'R' ? kRight : kWrong);
    }
    notices.push_back(c.scoreNotice);
    EXPECT_EQ(board_.Notices(), notices);
    ExpectIdle();
}

// A single right or wrong answer at either end shows that the first and the tenth both count, and
// the totals 0 and 10 mark the ends of the scale.
INSTANTIATE_TEST_SUITE_P(
    Drill, SeriesTable,
    ::testing::Values(SeriesCase{"AllRight", "RRRRRRRRRR", "Votre score est 10 sur 10."},
                      SeriesCase{"AllWrong", "WWWWWWWWWW", "Votre score est 0 sur 10."},
                      SeriesCase{"Alternating", "RWRWRWRWRW", "Votre score est 5 sur 10."},
                      SeriesCase{"OnlyLastRight", "WWWWWWWWWR", "Votre score est 1 sur 10."},
                      SeriesCase{"OnlyFirstRight", "RWWWWWWWWW", "Votre score est 1 sur 10."},
                      SeriesCase{"OnlyLastWrong", "RRRRRRRRRW", "Votre score est 9 sur 10."}),
    [](const auto& info) { return std::string(info.param.name); });

// After one right and one wrong answer the question is 3 and the score 1. "Suivant" shows a
// problem but judges nothing, so both must stay, and the caption goes back only after the new
// problem is shown.
TEST_F(DrillTest, NextDrawsNewProblemAndLeavesCountsAlone) {
    Start(kFirst);
    Answer(true, kProblems[0]);
    Answer(false, kProblems[0]);
    ASSERT_EQ(board_.Caption(), "Suivant");
    board_.ClearLog();
    random_.TakeAsked();
    const Problem next = kProblems[3];
    QueueProblem(random_, next);

    drill_.ValidateOrNext();

    EXPECT_EQ(board_.Calls(), Concat(Concat({"GetValidateCaption()"}, ShowCalls(next)),
                                     {"SetValidateCaption(\"Valider\")"}));
    EXPECT_EQ(random_.TakeAsked(), kOneProblemDraws);
    EXPECT_TRUE(board_.Notices().empty());
    EXPECT_EQ(drill_.State().QuestionNumber, 3);
    EXPECT_EQ(drill_.State().Score, 1);
    EXPECT_FALSE(drill_.State().KeypadLocked);
    EXPECT_EQ(drill_.State().KeypadValue, 0);
}

TEST_F(DrillTest, NewSeriesAfterFinishedOneStartsAfresh) {
    Start(kFirst);
    Play("RRRRRRRRRW"); // ends with a red mark and a score of 9
    board_.ClearLog();
    // Start would call Prepare a second time, so the helpers' count and problem are set by hand;
    // Play relies on both.
    answered_ = 0;
    current_ = kProblems[1];
    QueueProblem(random_, current_);

    drill_.StartSeries();

    // StartSeries does not read the caption. The red mark goes because showing a problem first
    // sets all four boxes to clWindow.
    EXPECT_EQ(board_.Calls(), ShowCalls(current_));
    EXPECT_EQ(drill_.State().QuestionNumber, 1);
    EXPECT_EQ(drill_.State().Score, 0);
    EXPECT_FALSE(drill_.State().KeypadLocked);
    EXPECT_EQ(board_.Caption(), "Valider");
    for (drill::BoxNumber b = 1; b <= 4; ++b) {
        EXPECT_EQ(board_.BoxAt(b).colour, Colour::clWindow) << +b;
    }

    Play("RRRRRRRRRR");
    EXPECT_EQ(board_.Notices().size(), 11u);
    EXPECT_EQ(board_.Notices().back(), "Votre score est 10 sur 10.");
}

// --- Keypad ---

struct KeypadCase {
    const char* name;
    std::vector<int> clicks;
    std::string text;
    int value;
    int warnings;
};

void PrintTo(const KeypadCase& c, std::ostream* os) {
    *os << c.name;
}

class KeypadTable : public DrillTest, public ::testing::WithParamInterface<KeypadCase> {};

TEST_P(KeypadTable, BuildsNumberInHiddenBox) {
    const auto& c = GetParam();
    Start(kFirst);
    int warnings = 0;
    for (int click : c.clicks) {
        // Clearing before each click lets that click's own calls be counted: one rewrite of the
        // box, or a warning followed by a rewrite.
        board_.ClearLog();
        drill_.KeypadClick(static_cast<std::uint8_t>(click));
        // Every click rewrites the hidden box, after the warning if there is one.
        const auto& calls = board_.Calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().rfind("SetBoxText(3,", 0), 0u) << calls.back();
        if (calls.size() == 2) {
            EXPECT_EQ(calls.front(), "ShowNotice(\"" + kTooBig + "\")");
            ++warnings;
        } else {
            EXPECT_EQ(calls.size(), 1u);
        }
    }
    EXPECT_EQ(board_.BoxAt(3).text, c.text);
    EXPECT_EQ(drill_.State().KeypadValue, c.value);
    EXPECT_EQ(warnings, c.warnings);
}

// The limit is on the value, not on the number of digits: 100 then 0 gives 1000 and passes, while
// 101 then 0 would give 1010 and is refused. A refused digit leaves the number as it was, and
// leading zeros leave it at 0, shown as an empty box.
INSTANTIATE_TEST_SUITE_P(
    Drill, KeypadTable,
    ::testing::Values(KeypadCase{"ZeroFirst", {0}, "", 0, 0},
                      KeypadCase{"LeadingZerosDropped", {0, 0, 5}, "5", 5, 0},
                      KeypadCase{"OneHundred", {1, 0, 0}, "100", 100, 0},
                      KeypadCase{"Thousand", {1, 0, 0, 0}, "1000", 1000, 0},
                      KeypadCase{"FifthDigitRefused", {1, 0, 0, 0, 0}, "1000", 1000, 1},
                      KeypadCase{"EachDigitPastLimitWarns", {1, 0, 0, 0, 9, 1}, "1000", 1000, 2},
                      KeypadCase{"OneOhOne", {1, 0, 1}, "101", 101, 0},
                      KeypadCase{"OneOhOneThenDigit", {1, 0, 1, 0}, "101", 101, 1},
                      KeypadCase{"NineNineNine", {9, 9, 9}, "999", 999, 0},
                      KeypadCase{"FourNines", {9, 9, 9, 9}, "999", 999, 1},
                      KeypadCase{"ClearFirst", {10}, "", 0, 0},
                      KeypadCase{"ClearEmpties", {4, 2, 10}, "", 0, 0},
                      KeypadCase{"ClearThenDigit", {4, 2, 10, 7}, "7", 7, 0},
                      KeypadCase{"ClearAfterWarning", {1, 0, 0, 0, 5, 10, 3}, "3", 3, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrillTest, KeypadOverwritesTypedText) {
    Start(kFirst);
    board_.Type(3, "12");
    drill_.KeypadClick(3);
    EXPECT_EQ(board_.BoxAt(3).text, "3");

    // Typing leaves the keypad's own number as it was.
    board_.Type(3, "47");
    // The keypad continues from its own 3, giving 3 * 10 + 2 = 32, and overwrites the typed "47".
    drill_.KeypadClick(2);
    EXPECT_EQ(board_.BoxAt(3).text, "32");
    EXPECT_EQ(drill_.State().KeypadValue, 32);
}

TEST_F(DrillTest, KeypadAnswerIsJudgedAndNextProblemRestartsIt) {
    Start(kFirst);
    drill_.KeypadClick(2);
    drill_.KeypadClick(1);
    QueueProblem(random_, kProblems[3]); // hides box 1
    drill_.ValidateOrNext();
    ASSERT_EQ(board_.Notices(), std::vector<std::string>{kRight});

    // Had the 21 been kept, this click would give 213 instead of 3.
    drill_.KeypadClick(3);

    EXPECT_EQ(board_.BoxAt(1).text, "3");
    EXPECT_EQ(drill_.State().KeypadValue, 3);
}

enum class Locked { BeforeFirstSeries, Reviewing, AfterRightTenth, AfterWrongTenth };

const char* LockedName(Locked locked) {
    switch (locked) {
    case Locked::BeforeFirstSeries:
        return "BeforeFirstSeries";
    case Locked::Reviewing:
        return "Reviewing";
    case Locked::AfterRightTenth:
        return "AfterRightTenth";
    case Locked::AfterWrongTenth:
        return "AfterWrongTenth";
    }
    return "?";
}

void PrintTo(Locked locked, std::ostream* os) {
    *os << LockedName(locked);
}

class KeypadLockedTable : public DrillTest, public ::testing::WithParamInterface<Locked> {};

TEST_P(KeypadLockedTable, ClicksChangeNothing) {
    switch (GetParam()) {
    case Locked::BeforeFirstSeries:
        drill_.Prepare();
        EXPECT_EQ(random_.Seeds(), 1);
        break;
    case Locked::Reviewing:
        Start(kFirst);
        // The 4 is wrong and stays as the keypad number, so a click that got through would be seen
        // in the state as well as in the box.
        drill_.KeypadClick(4);
        drill_.ValidateOrNext();
        // The red corrected number is what must survive the clicks.
        ASSERT_EQ(board_.BoxAt(3).text, "21");
        ASSERT_EQ(board_.BoxAt(3).colour, Colour::clRed);
        break;
    case Locked::AfterRightTenth:
        Start(kFirst);
        Play("RRRRRRRRRR");
        break;
    case Locked::AfterWrongTenth:
        Start(kFirst);
        Play("RRRRRRRRRW");
        break;
    }
    board_.ClearLog();
    const std::string boardBefore = board_.Snapshot();
    const std::string stateBefore = Describe(drill_.State());

    // The loop covers the ten digits and the clear key, which would wipe the red correction if it
    // acted.
    for (int i = 0; i <= drill::kKeypadClear; ++i) {
        drill_.KeypadClick(static_cast<std::uint8_t>(i));
    }

    // An empty call list rules out even writes that leave the board looking the same, which the
    // snapshot alone could not show.
    EXPECT_TRUE(board_.Calls().empty());
    EXPECT_EQ(board_.Snapshot(), boardBefore);
    EXPECT_EQ(Describe(drill_.State()), stateBefore);
}

INSTANTIATE_TEST_SUITE_P(Drill, KeypadLockedTable,
                         ::testing::Values(Locked::BeforeFirstSeries, Locked::Reviewing,
                                           Locked::AfterRightTenth, Locked::AfterWrongTenth),
                         [](const auto& info) { return std::string(LockedName(info.param)); });

} // namespace
