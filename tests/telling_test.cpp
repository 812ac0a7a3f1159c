// What a screen reader is told and when, as every face tells it: the telling
// board over a surface that records what it is asked to change, driven by the
// drill itself with scripted draws. No toolkit and no browser here; the faces'
// own tests check that these words reach Orca and the browsers' trees.

#include "drill.h"
#include "scripted_random.h"
#include "telling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using drill::BoxNumber;
using face::Id;

// What one ShowNotice call was given. The defaulted comparison covers both strings, so a test that
// expects an empty alsoSaid fails if something is said after the notice.
struct Notice {
    std::string text;
    std::string alsoSaid;
    bool operator==(const Notice&) const = default;
};

// GoogleTest finds this by argument-dependent lookup. The quotes make an empty alsoSaid visible in
// a failure message.
void PrintTo(const Notice& notice, std::ostream* os) {
    *os << "\"" << notice.text << "\" then \"" << notice.alsoSaid << "\"";
}

// The log is written with these names, such as "Edit3" or "Button2", so the calls the tests search
// for must spell them the same way.
std::string NameOf(Id id) {
    return std::string(face::Of(id).name);
}

// Boxes count from 1 and kBoxes from 0: box 3 is kBoxes[2], which is Edit3.
Id BoxId(BoxNumber box) {
    return face::kBoxes[box - 1u];
}

// A face that keeps what it is told, as the controls would, and logs every
// change in order. Reads are answered from what it keeps.
class RecordingSurface final : public face::Surface {
  public:
    // Filled directly rather than through SetDescription and SetCaption, so that the log starts
    // empty. The reads below use at(), which throws for an id that has no entry here or set since.
    RecordingSurface() {
        // As a face builds its controls.
        for (const face::Control& control : face::kControls) {
            descriptions_[control.id] = std::string(face::Description(control.id));
            captions_[control.id] = std::string(control.caption);
        }
    }

    void SetBoxText(BoxNumber box, const std::string& text) override {
        Log("SetBoxText", BoxId(box), "\"" + text + "\"");
        texts_[box - 1u] = text;
    }
    std::string BoxText(BoxNumber box) const override { return texts_[box - 1u]; }
    // The colour is logged but not kept: a test that reads a colour back gets it from the board,
    // not from this surface. A colour other than clRed is logged as "window".
    void SetBoxColour(BoxNumber box, drill::Colour colour) override {
        Log("SetBoxColour", BoxId(box), colour == drill::Colour::clRed ? "red" : "window");
    }
    void SetBoxReadOnly(BoxNumber box, bool readOnly) override {
        Log("SetBoxReadOnly", BoxId(box), readOnly ? "true" : "false");
    }
    void SetDescription(Id id, const std::string& text) override {
        Log("SetDescription", id, "\"" + text + "\"");
        descriptions_[id] = text;
    }
    void Focus(Id id) override { Log("Focus", id); }
    void Show(Id id, bool shown) override { Log("Show", id, shown ? "true" : "false"); }
    void SetCaption(Id id, const std::string& caption) override {
        Log("SetCaption", id, "\"" + caption + "\"");
        captions_[id] = caption;
    }
    std::string Caption(Id id) const override { return captions_.at(id); }
    // Kept twice: in calls_ for its place among the other changes, in notices_ so that tests can
    // compare the notices without the rest.
    void ShowNotice(const std::string& text, const std::string& alsoSaid) override {
        calls_.push_back("ShowNotice(\"" + text + "\",\"" + alsoSaid + "\")");
        notices_.push_back({text, alsoSaid});
    }
    void ShowResult(bool shown) override {
        calls_.push_back(shown ? "ShowResult(true)" : "ShowResult(false)");
    }

    // The pupil typing into the box to fill.
    void Type(BoxNumber box, const std::string& text) { texts_[box - 1u] = text; }

    // The description as it now stands, whatever the log holds: ClearLog does not touch it.
    const std::string& DescriptionOf(Id id) const { return descriptions_.at(id); }
    std::array<std::string, 4> BoxDescriptions() const {
        return {DescriptionOf(Id::Edit1), DescriptionOf(Id::Edit2), DescriptionOf(Id::Edit3),
                DescriptionOf(Id::Edit4)};
    }
    // The reference stays good across ClearLog, which empties the same vector, but an index or
    // iterator found before the clearing does not.
    const std::vector<std::string>& Calls() const { return calls_; }
    const std::vector<Notice>& Notices() const { return notices_; }
    // Forgets the calls and notices but keeps texts, descriptions and captions, so a test can
    // clear midway and still read the controls as they stand.
    void ClearLog() {
        calls_.clear();
        notices_.clear();
    }

  private:
    // Writes "Focus(Edit1)" with no value and "Show(Button2,false)" with one. Callers put quotes
    // round texts before passing them, so an emptied text still shows as SetDescription(Edit3,"")
    // instead of losing its comma.
    void Log(const char* what, Id id, const std::string& value = {}) {
        calls_.push_back(std::string(what) + "(" + NameOf(id) + (value.empty() ? "" : ",") + value +
                         ")");
    }

    std::array<std::string, 4> texts_;
    std::map<Id, std::string> descriptions_;
    std::map<Id, std::string> captions_;
    std::vector<std::string> calls_;
    std::vector<Notice> notices_;
};

// n/d = (n*m)/(d*m), the irreducible fraction on the left, box `hidden` to fill.
struct Problem {
    int numerator;
    int denominator;
    int multiplier;
    // From 1 to 4: left numerator, left denominator, right numerator, right denominator.
    BoxNumber hidden;

    std::string Answer() const {
        // In box order, so that `hidden` picks its own value: 3, 4, 7 with box 3 gives {3, 4, 21,
        // 28}, and index 2 is "21".
        const std::array<int, 4> values{numerator, denominator, numerator * multiplier,
                                        denominator * multiplier};
        return std::to_string(values[hidden - 1u]);
    }
};

const Problem kFirst{3, 4, 7, 3};  // 3/4 = 21/28, 21 to find
const Problem kSecond{5, 2, 3, 1}; // 5/2 = 15/6, 5 to find

const std::string kCorrected = "réponse corrigée";
// The wording for kFirst with box 3 corrected. It has to change with kFirst, which the tests below
// play for most of their questions.
const std::string kFirstCorrection = "La bonne réponse était 21 : 3 sur 4 égale 21 sur 28.";
const std::string kValidateSays = "fait contrôler votre réponse";
const std::string kRight(drill::kRight);
const std::string kWrong(drill::kWrong);

class Telling : public ::testing::Test {
  protected:
    // The body runs once the members are built, so the drill's state exists by the time the board
    // is told to follow it.
    Telling() { board_.Follow(drill_.State()); }
    // ScriptedRandom fails on a draw too many and this on a draw too few, so together they hold
    // the drill to the exact number of draws.
    void TearDown() override { EXPECT_EQ(random_.Left(), 0u) << "scripted draws left unused"; }

    void Queue(const Problem& p) {
        // The five draws of one problem, in the order the drill asks for them. Draws count from 0,
        // hence the offsets: numerator from 1, denominator and multiplier from 2, box from 1.
        // kFirst is queued as 2, 2, 5, 2, 0. A change in the order or number of the drill's draws
        // has to be followed here.
        random_.Queue({p.numerator - 1, p.denominator - 2, p.multiplier - 2, p.hidden - 1, 0});
    }

    // A series started on `p`, the log cleared.
    void Start(const Problem& p) {
        // Before anything is queued, so a draw made while preparing would fail as unscripted.
        drill_.Prepare();
        Queue(p);
        drill_.StartSeries();
        // Answer needs this to know which box to type into and what is right there.
        current_ = p;
        surface_.ClearLog();
    }

    // Answers the current problem; where the drill moves on, it draws `next`.
    void Answer(bool right, const Problem& next) {
        // "0" is wrong for any problem queued here, whose numbers are at least 1.
        surface_.Type(current_.hidden, right ? current_.Answer() : "0");
        // Worked out before ValidateOrNext, which moves QuestionNumber on. A wrong answer waits
        // for "Suivant" before it draws, and a right one to question 10 ends the series, so five
        // values queued in either case would be left over and fail TearDown.
        const bool drawsNext = right && drill_.State().QuestionNumber < drill::kSeriesLength;
        if (drawsNext) {
            Queue(next);
        }
        drill_.ValidateOrNext();
        if (drawsNext) {
            current_ = next;
        }
    }

    // "Suivant", drawing `next`.
    void Next(const Problem& next) {
        // Queued first, because the drill draws the new problem inside ValidateOrNext.
        Queue(next);
        drill_.ValidateOrNext();
        current_ = next;
    }

    // Index of `call` in the log; fails the test if absent.
    std::size_t Find(const std::string& call) const {
        // Finds the first match, so tests clear the log when an earlier call of the same text
        // would mislead. The check is an EXPECT because ASSERT cannot be used in a function that
        // returns a value. An absent call gives the log's size, and the test goes on with its
        // failure recorded.
        const auto& calls = surface_.Calls();
        const auto at = std::find(calls.begin(), calls.end(), call);
        EXPECT_NE(at, calls.end()) << "never called: " << call;
        return static_cast<std::size_t>(at - calls.begin());
    }

    // The order of declaration matters: the board is built on the surface, and the drill on the
    // board and the random source.
    RecordingSurface surface_;
    face::TellingBoard board_{surface_};
    drill_test::ScriptedRandom random_;
    drill::Drill drill_{board_, random_};
    Problem current_{};
};

// --- The problem, given to the box to fill ---

struct FocusCase {
    BoxNumber hidden;
    const char* said;
};

// The plus turns the number into an int, so that it prints as digits even if BoxNumber is a
// character-sized type.
void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << "box" << +c.hidden;
}

class FocusTable : public Telling, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusTable, TheBoxToFillCarriesTheWholeProblemBeforeItTakesTheFocus) {
    const FocusCase& c = GetParam();
    drill_.Prepare();
    // The same 3/4 = 21/28 for each case, with another box hidden. Start is not used because it
    // clears the log, and the calls made as the series starts are what this test reads.
    Queue({3, 4, 7, c.hidden});
    drill_.StartSeries();

    const std::string box = NameOf(BoxId(c.hidden));
    const std::size_t focus = Find("Focus(" + box + ")");
    // Without this, focus - 1 would wrap round for a focus logged first.
    ASSERT_GT(focus, 0u);
    // Just before: a screen reader says it as the focus arrives, not after.
    EXPECT_EQ(surface_.Calls()[focus - 1], "SetDescription(" + box + ",\"" + c.said + "\")");
    // Emptied first, so that the wording and the box agree.
    EXPECT_LT(Find("SetBoxText(" + box + ",\"\")"), focus);
    // The order is checked above; this checks that nothing replaced the wording once the box had
    // the focus.
    EXPECT_EQ(surface_.DescriptionOf(BoxId(c.hidden)), c.said);
    for (BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
        if (b != c.hidden) {
            EXPECT_EQ(surface_.DescriptionOf(BoxId(b)), "") << "box " << +b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Telling, FocusTable,
    ::testing::Values(
        FocusCase{1, "Question 1 sur 10. Case vide sur 4 égale 21 sur 28. Écrivez le numérateur "
                     "de gauche."},
        FocusCase{2, "Question 1 sur 10. 3 sur case vide égale 21 sur 28. Écrivez le "
                     "dénominateur de gauche."},
        FocusCase{3, "Question 1 sur 10. 3 sur 4 égale case vide sur 28. Écrivez le numérateur "
                     "de droite."},
        FocusCase{4, "Question 1 sur 10. 3 sur 4 égale 21 sur case vide. Écrivez le dénominateur "
                     "de droite."}));

TEST_F(Telling, ARightAnswerGivesTheNextQuestionToItsBoxAndSaysNothingMore) {
    Start(kFirst);
    Answer(true, kSecond);

    // Comparing the whole list shows that the move to question 2 brings no second notice.
    EXPECT_EQ(surface_.Notices(), (std::vector<Notice>{{kRight, ""}}));
    EXPECT_EQ(surface_.BoxDescriptions(),
              (std::array<std::string, 4>{"Question 2 sur 10. Case vide sur 2 égale 15 sur 6. "
                                          "Écrivez le numérateur de gauche.",
                                          "", "", ""}));
    EXPECT_EQ(surface_.DescriptionOf(face::kValidate), kValidateSays);
}

// --- A correction ---

TEST_F(Telling, AWrongAnswerIsSaidOnItsBoxAndOnSuivantUntilTheNextProblem) {
    Start(kFirst);
    Answer(false, kSecond);

    // The notice comes before the correction is shown, so it carries none.
    EXPECT_EQ(surface_.Notices(), (std::vector<Notice>{{kWrong, ""}}));
    // The box's question is replaced, not added to: box 3 now says just that it was corrected.
    EXPECT_EQ(surface_.BoxDescriptions(), (std::array<std::string, 4>{"", "", kCorrected, ""}));
    EXPECT_EQ(surface_.DescriptionOf(face::kValidate), kFirstCorrection);
    // The button says the correction as soon as it is called "Suivant".
    const std::size_t caption = Find("SetCaption(Button2,\"Suivant\")");
    ASSERT_GT(caption, 0u);
    // Were the caption to change first, a screen reader could announce "Suivant" with the old
    // description.
    EXPECT_EQ(surface_.Calls()[caption - 1],
              "SetDescription(Button2,\"" + kFirstCorrection + "\")");

    surface_.ClearLog();
    Next(kSecond);

    EXPECT_TRUE(surface_.Notices().empty());
    // Box 3 stops calling itself corrected before the focus reaches box 1 for the new problem.
    EXPECT_LT(Find("SetDescription(Edit3,\"\")"), Find("Focus(Edit1)"));
    EXPECT_EQ(surface_.BoxDescriptions(),
              (std::array<std::string, 4>{"Question 2 sur 10. Case vide sur 2 égale 15 sur 6. "
                                          "Écrivez le numérateur de gauche.",
                                          "", "", ""}));
    EXPECT_EQ(surface_.DescriptionOf(face::kValidate), kValidateSays);
    // As the renaming comes last, the button already has its usual description when it is called
    // "Valider" again.
    EXPECT_EQ(surface_.Calls().back(), "SetCaption(Button2,\"Valider\")");
}

// --- The end of a series ---

struct SeriesCase {
    // Also the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* answers; // 'R' right, 'W' wrong, one per question
    const char* score;
    // What is said after the score: the last question's correction, or nothing if that question
    // was answered right.
    std::string scoreAlsoSays;
    std::array<std::string, 4> boxesSay;
};

void PrintTo(const SeriesCase& c, std::ostream* os) {
    *os << c.name;
}

class SeriesTable : public Telling, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(SeriesTable, TheScoreCarriesOnlyACorrectionNoSuivantTold) {
    const SeriesCase& c = GetParam();
    Start(kFirst);
    std::vector<Notice> expected;
    for (std::size_t i = 0; c.answers[i] != '\0'; ++i) {
        const bool right = c.answers[i] == 'R';
        // Listed before the answer is given, in the order the notices come. With the score added
        // after the loop, ten answers make eleven notices.
        expected.push_back({right ? kRight : kWrong, ""});
        Answer(right, kFirst);
        // After a wrong answer to question 10 the number is already 11 and there is no "Suivant"
        // to press. Calling Next then would queue a problem for a series that has ended.
        if (!right && drill_.State().QuestionNumber <= drill::kSeriesLength) {
            Next(kFirst);
        }
    }
    expected.push_back({c.score, c.scoreAlsoSays});

    // Also catches an `answers` string that is not ten letters long.
    ASSERT_EQ(drill_.State().QuestionNumber, drill::kSeriesLength + 1);
    EXPECT_EQ(surface_.Notices(), expected);
    // No box is left to fill; only a corrected box still says so.
    EXPECT_EQ(surface_.BoxDescriptions(), c.boxesSay);
    // "Valider" is hidden after the score's notice has been asked for.
    EXPECT_EQ(surface_.Calls().back(), "Show(Button2,false)");
}

// Each question is kFirst, so a correction is always of box 3. In AllWrong the first nine
// corrections were told on "Suivant" and cleared by the next problem, which leaves the tenth alone
// for the score.
INSTANTIATE_TEST_SUITE_P(
    Telling, SeriesTable,
    ::testing::Values(
        SeriesCase{"AllRight", "RRRRRRRRRR", "Votre score est 10 sur 10.", "", {"", "", "", ""}},
        SeriesCase{"LastWrong",
                   "RRRRRRRRRW",
                   "Votre score est 9 sur 10.",
                   kFirstCorrection,
                   {"", "", kCorrected, ""}},
        // Told on "Suivant" already: not again with the score.
        SeriesCase{"FirstWrong", "WRRRRRRRRR", "Votre score est 9 sur 10.", "", {"", "", "", ""}},
        SeriesCase{"AllWrong",
                   "WWWWWWWWWW",
                   "Votre score est 0 sur 10.",
                   kFirstCorrection,
                   {"", "", kCorrected, ""}}),
    [](const ::testing::TestParamInfo<SeriesCase>& info) { return std::string(info.param.name); });

TEST_F(Telling, TheSeriesEndClearsTheProblemBeforeTheNewSeriesButtonShows) {
    Start(kFirst);
    for (int i = 0; i < drill::kSeriesLength - 1; ++i) {
        Answer(true, kFirst);
    }
    // rfind from position 0 gives 0 only if the text starts with these words. It shows that there
    // is a problem to clear before the last answer is given.
    ASSERT_EQ(surface_.DescriptionOf(Id::Edit3).rfind("Question 10 sur 10.", 0), 0u);
    surface_.ClearLog();
    // The last question draws no new problem, so the second argument goes unused.
    Answer(true, kFirst);

    EXPECT_LT(Find("SetDescription(Edit3,\"\")"), Find("Show(Button1,true)"));
}

// --- The notice and what is said after it, on the board alone ---

struct NoticeCase {
    const char* name;
    const char* caption;
    // The box to colour as corrected, from 1 to 4.
    BoxNumber red; // 0: none
    std::string alsoSaid;
};

void PrintTo(const NoticeCase& c, std::ostream* os) {
    *os << c.name;
}

class NoticeTable : public Telling, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeTable, ANoticeCarriesTheCorrectionOnlyWhereNoSuivantWillSayIt) {
    const NoticeCase& c = GetParam();
    const std::array<const char*, 4> texts{"3", "4", "21", "28"};
    for (BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
        // The board is driven directly and the drill never starts, so the sentence expected must
        // come from these texts, the red box and the caption. With box 4 red it names 28, with box
        // 1 red it names 3, and both end with the same whole equality.
        board_.SetBoxText(b, texts[b - 1u]);
    }
    // 0 is not a box: BoxId would wrap round and read outside kBoxes.
    if (c.red != 0) {
        board_.SetBoxColor(c.red, drill::Colour::clRed);
    }
    // Set before the notice, since the caption showing at that moment decides whether the
    // correction goes with it.
    board_.SetValidateCaption(c.caption);
    board_.ShowNotice("Votre score est 5 sur 10.");

    ASSERT_FALSE(surface_.Notices().empty());
    EXPECT_EQ(surface_.Notices().back(), (Notice{"Votre score est 5 sur 10.", c.alsoSaid}));
}

INSTANTIATE_TEST_SUITE_P(
    Telling, NoticeTable,
    ::testing::Values(NoticeCase{"NothingCorrected", "Valider", 0, ""},
                      NoticeCase{"CorrectedAndNoSuivant", "Valider", 4,
                                 "La bonne réponse était 28 : 3 sur 4 égale 21 sur 28."},
                      NoticeCase{"CorrectedLeftNumerator", "Valider", 1,
                                 "La bonne réponse était 3 : 3 sur 4 égale 21 sur 28."},
                      NoticeCase{"SuivantWillSayIt", "Suivant", 4, ""}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return std::string(info.param.name); });

TEST_F(Telling, ABoxSaysItIsCorrectedExactlyWhileItIsRed) {
    board_.SetBoxColor(2, drill::Colour::clRed);
    EXPECT_EQ(surface_.DescriptionOf(Id::Edit2), kCorrected);
    EXPECT_EQ(board_.GetBoxColor(2), drill::Colour::clRed);
    board_.SetBoxColor(2, drill::Colour::clWindow);
    EXPECT_EQ(surface_.DescriptionOf(Id::Edit2), "");
    EXPECT_EQ(board_.GetBoxColor(2), drill::Colour::clWindow);
    // The log is compared whole, from the fixture's making: following the drill and reading a
    // colour must change nothing on the surface, and a box is coloured before its description
    // changes.
    EXPECT_EQ(surface_.Calls(),
              (std::vector<std::string>{
                  "SetBoxColour(Edit2,red)", "SetDescription(Edit2,\"" + kCorrected + "\")",
                  "SetBoxColour(Edit2,window)", "SetDescription(Edit2,\"\")"}));
}

} // namespace

// --- A class series: the code for the teacher is said with the score ---

TEST(TellingResult, TheScoreSaysTheCodeForTheTeacherAfterTheCorrectionOnce) {
    // Built by hand because the fixture's drill has no series code, without which no result is
    // shown. The objects are declared in the same order as there, for the same reason.
    RecordingSurface surface;
    face::TellingBoard board{surface};
    drill_test::ScriptedRandom random;
    drill::Drill drill{board, random, {drill::kDefaultLevel, "K7QD"}};
    board.Follow(drill.State());
    // The five draws of kFirst, as the fixture's Queue gives them. No TearDown looks for values
    // left over here, but one too few still fails as an unscripted draw.
    const auto queue = [&random] {
        random.Queue({kFirst.numerator - 1, kFirst.denominator - 2, kFirst.multiplier - 2,
                      kFirst.hidden - 1, 0});
    };
    drill.Prepare();
    queue();
    drill.StartSeries();
    // The variable `drill` does not hide the namespace here: a name before "::" is looked up among
    // namespaces and types only.
    for (int q = 1; q <= drill::kSeriesLength; ++q) {
        // Just question 10 is wrong, so "Suivant" is never needed and each pass calls
        // ValidateOrNext once. The nine right answers each draw a new problem.
        const bool right = q != drill::kSeriesLength;
        surface.Type(kFirst.hidden, right ? kFirst.Answer() : "0");
        if (right) {
            queue();
        }
        drill.ValidateOrNext();
    }
    const std::vector<std::string>& calls = surface.Calls();
    const auto shown = std::find(calls.begin(), calls.end(), "ShowResult(true)");
    const auto score = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
        return call.find("Votre score") != call.npos;
    });
    // A ShowResult(true) that never came would leave `shown` at the end of the log, not before the
    // score, and fail here too.
    EXPECT_LT(shown, score);
    ASSERT_FALSE(surface.Notices().empty());
    // With question 10 wrong, no "Suivant" has told its correction, so the score's notice carries
    // both: the correction first, then the code's sentence with the result in words.
    EXPECT_EQ(surface.Notices().back().alsoSaid,
              kFirstCorrection +
                  " Un code pour ton enseignant est affiché : 9 sur 10, erreur au problème 10.");

    surface.ClearLog();
    queue();
    drill.StartSeries();
    // `calls` refers to the surface's own log, so after the clearing it holds just what the new
    // series did. The count also fails if the result is taken away twice.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowResult(false)"), 1);
}
