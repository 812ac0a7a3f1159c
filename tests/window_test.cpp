// The window played end to end through real clicks and keystrokes on the
// offscreen platform, with every modal notice answered from the test.

#include "shown_window.h"
#include "window_test_support.h"

#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>

#include <memory>
#include <random>

namespace {

using drill::Colour;
using namespace window_test;

// The French texts are compared whole with what the window shows, so a changed space or stop in a
// caption or notice fails the tests here.
const QString kBravo = QStringLiteral("Bravo !");
const QString kWrong = QStringLiteral("Non, voici la bonne réponse...");
const QString kTooBig =
    QStringLiteral("Vous êtes mal parti, vous feriez mieux de reprendre vos calculs...");
const QString kValider = QStringLiteral("Valider");
const QString kSuivant = QStringLiteral("Suivant");

QString Score(int points) {
    return QStringLiteral("Votre score est %1 sur 10.").arg(points);
}

// The background the box is actually painted with, away from its text and frame.
QColor DrawnBase(QWidget* box) {
    // Grabbing the widget reads the colour the style really painted, which the palette alone
    // cannot prove. The point lies six pixels in from the right edge, at mid-height.
    return box->grab().toImage().pixelColor(box->width() - 6, box->height() / 2);
}

// The points of the drill at which a test can begin; Reach() plays the window up to them.
// Answering has a number half typed, Reviewing shows the correction of a first wrong answer, and
// Finished follows ten wrong answers.
enum class Stage { Idle, Answering, Reviewing, Finished };

// The names also become part of the parameterised tests' names, where GoogleTest accepts only
// letters, digits and underscores.
const char* StageName(Stage stage) {
    switch (stage) {
    case Stage::Idle:
        return "Idle";
    case Stage::Answering:
        return "Answering";
    case Stage::Reviewing:
        return "Reviewing";
    case Stage::Finished:
        return "Finished";
    }
    return "?";
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Stage.
// Without it a failing test would print the parameter less readably.
void PrintTo(Stage stage, std::ostream* os) {
    *os << StageName(stage);
}

// Fixture for the tests that play the window. Notices are answered and recorded by notices_ while
// the test runs, and a test has to collect them with Notices() or Take(): those left over at the
// end make it fail. The helpers that use ASSERT leave only themselves on failure, so callers wrap
// them in ASSERT_NO_FATAL_FAILURE to stop as well.
class WindowTest : public ShownWindow {
  protected:
    void TearDown() override {
        for (const Notice& notice : notices_.Take()) {
            ADD_FAILURE() << "notice the test did not expect: " << notice.text.toStdString();
        }
        // The form belongs to the base class and would otherwise outlive notices_, a member of
        // this one. Destroying it here keeps the answerer alive until the window is gone.
        form_.reset();
        // The clipboard is shared by the whole process, so a pasted text would otherwise still be
        // there for the next test.
        QApplication::clipboard()->clear();
    }

    TFm& F() { return *form_; }

    // The texts of the notices shown since the last call; each must bear the
    // application title.
    QStringList Notices() {
        QStringList texts;
        // Worked out by the same function the window's title rule is tested with, from the path of
        // the test binary itself.
        const QString title = ApplicationTitle(QApplication::applicationFilePath());
        for (const Notice& notice : notices_.Take()) {
            EXPECT_EQ(notice.title, title) << "on notice " << notice.text.toStdString();
            texts << notice.text;
        }
        return texts;
    }

    // The control holding the window's focus: the one keys reach, and the one
    // that gets the keyboard whenever the window is active.
    QWidget* Focused() { return F().focusWidget(); }

    void ExpectFocusOn(QWidget* widget) {
        EXPECT_EQ(Focused(), widget)
            << NameOf(Focused()) << " has the focus, not " << NameOf(widget);
    }

    // Until a tab or a click, once the focused "Valider" has gone.
    void ExpectNoFocus() {
        // Gives a late change of focus time to show up before its absence is checked.
        Settle(50);
        // Two different questions: the first is the widget this window remembers, the second the
        // one that has the application's keyboard now.
        EXPECT_EQ(Focused(), nullptr) << NameOf(Focused());
        EXPECT_EQ(QApplication::focusWidget(), nullptr) << NameOf(QApplication::focusWidget());
    }

    // A problem waits for its answer: three numbers shown, the fourth box
    // empty, editable and focused.
    void ExpectAnswering(int question, int score) {
        // Checks the state, the buttons and all four boxes together, since a new problem has to
        // reset each of them. The score is the one before this question is answered.
        const drill::DrillState& s = F().State();
        EXPECT_EQ(s.QuestionNumber, question);
        EXPECT_EQ(s.Score, score);
        EXPECT_FALSE(s.KeypadLocked);
        EXPECT_EQ(s.KeypadValue, 0);
        EXPECT_FALSE(F().Button1->isVisible());
        EXPECT_TRUE(F().Button2->isVisible());
        EXPECT_EQ(F().Button2->text(), kValider);
        const auto values = BoxValues(s);
        // Boxes are numbered from 1 and the values from 0, hence b - 1 below.
        for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
            SCOPED_TRACE(testing::Message() << "box " << int(b));
            NumberBox* box = F().Box(b);
            EXPECT_EQ(box->Colour(), Colour::clWindow);
            // The recorded colour and the palette are checked apart, because a box could be reset
            // in one and stay red in the other.
            EXPECT_NE(box->palette().color(QPalette::Base), QColor(Qt::red));
            if (b == s.HiddenBox) {
                EXPECT_EQ(box->text(), QString());
                EXPECT_FALSE(box->isReadOnly());
            } else {
                EXPECT_EQ(box->text(), QString::number(values[b - 1]));
                EXPECT_TRUE(box->isReadOnly());
            }
        }
        ExpectFocusOn(HiddenBox(F()));
    }

    // The right number, in red, locked against the pupil.
    void ExpectCorrected(NumberBox* box, const QString& right) {
        // Red is checked three times: in the box's own record, in its palette and in the pixels
        // drawn.
        EXPECT_EQ(box->text(), right);
        EXPECT_EQ(box->Colour(), Colour::clRed);
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::red));
        EXPECT_EQ(DrawnBase(box), QColor(Qt::red));
        EXPECT_TRUE(box->isReadOnly());
    }

    // The second button must be hidden and yet read "Valider" again, so that the next series does
    // not open with "Suivant".
    void ExpectIdleAfterSeries() {
        EXPECT_TRUE(F().Button1->isVisible());
        EXPECT_FALSE(F().Button2->isVisible());
        EXPECT_EQ(F().Button2->text(), kValider);
        EXPECT_TRUE(F().State().KeypadLocked);
        ExpectNoFocus();
    }

    // Needs the first button to be visible, so the drill must be idle or finished. Afterwards the
    // hidden box has the focus, which Answer() relies on.
    void StartSeries() {
        Click(F().Button1);
        ASSERT_EQ(F().State().QuestionNumber, 1);
        ASSERT_EQ(Focused(), HiddenBox(F()));
    }

    // Types into the focused hidden box and presses "Valider".
    void Answer(const QString& text) {
        // Keys go to whatever has the focus, so a stray focus is caught here before the text is
        // typed into the wrong widget.
        ASSERT_EQ(Focused(), HiddenBox(F()));
        Type(&F(), text);
        // Makes sure the box took the text unchanged; otherwise a wrong verdict could come from
        // lost characters rather than from the judging.
        ASSERT_EQ(HiddenBox(F())->text(), text);
        Click(F().Button2);
    }

    // A zero added at the end makes a different text whatever the right number is: 12 becomes 120.
    void AnswerWrongly() { Answer(RightAnswer(F()) + QStringLiteral("0")); }

    // Ten answers, all right or all wrong, with their notices checked.
    void PlaySeries(bool right) {
        // Needs a window with no series under way and no notice left to collect. On return the
        // series is over and its notices have been taken.
        ASSERT_NO_FATAL_FAILURE(StartSeries());
        for (int q = 1; q <= 10; ++q) {
            if (right) {
                ASSERT_NO_FATAL_FAILURE(Answer(RightAnswer(F())));
            } else {
                ASSERT_NO_FATAL_FAILURE(AnswerWrongly());
            }
            QStringList expected{right ? kBravo : kWrong};
            if (q == 10) {
                // The last answer brings the score straight after its own notice, and there is no
                // "Suivant" to press, even when the answer was wrong.
                expected << Score(right ? 10 : 0);
            } else if (!right) {
                // Pressed before the notices are read, so that one raised by "Suivant" itself
                // would break the comparison below.
                Click(F().Button2);
            }
            ASSERT_EQ(Notices(), expected) << "question " << q;
        }
    }

    // Starts from a newly shown window. Notices raised on the way are collected here, so a test
    // can afterwards expect an empty list.
    void Reach(Stage stage) {
        switch (stage) {
        case Stage::Idle:
            break;
        case Stage::Answering:
            ASSERT_NO_FATAL_FAILURE(StartSeries());
            // Leaves a half-typed number in the box, so that a key which wrongly clears or judges
            // it makes a visible difference.
            Type(&F(), QStringLiteral("12"));
            break;
        case Stage::Reviewing:
            ASSERT_NO_FATAL_FAILURE(StartSeries());
            ASSERT_NO_FATAL_FAILURE(AnswerWrongly());
            ASSERT_EQ(Notices(), QStringList{kWrong});
            ASSERT_EQ(F().Button2->text(), kSuivant);
            break;
        case Stage::Finished:
            ASSERT_NO_FATAL_FAILURE(PlaySeries(false));
            break;
        }
    }

    void TabTo(QWidget* target) {
        // The bound ends the search when the target cannot be reached. The longest tab cycle
        // listed in TabOrderTest has 19 stops, so 40 presses go round it more than twice.
        for (int i = 0; i < 40 && Focused() != target; ++i) {
            PressKey(&F(), Qt::Key_Tab);
        }
        ASSERT_EQ(Focused(), target) << NameOf(target) << " not reached by Tab";
    }

    // The check box toggles, so the panel must be hidden beforehand: called with the keypad shown,
    // this would hide it and fail.
    void ShowKeypad() {
        Click(F().appear);
        ASSERT_TRUE(F().pavenum->isVisible());
    }

    // Indexes 0 to 9 are the digits and 10 is "annuler". The panel has to be shown first, as the
    // key is clicked like any other widget.
    void Keypad(int index) { Click(KeypadButtons.at(static_cast<std::size_t>(index))); }

    NoticeAnswerer notices_;
};

// --- A whole series -------------------------------------------------------

struct SeriesCase {
    const char* name;
    const char* outcomes; // R right, W wrong, question by question
};

void PrintTo(const SeriesCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case plays one whole series and the start of a second one, following the letters of its
// outcomes.
class SeriesTest : public WindowTest, public ::testing::WithParamInterface<SeriesCase> {};

// The ways a pupil gets an answer wrong; all are judged as text.
QString WrongText(const QString& right, int which) {
    // Taking the remainder lets a running count go round the six kinds. For a right answer of 12
    // they are: nothing, "13", "012", " 12", "12 " and "12a". Three of them have the right value
    // and are wrong only as text.
    switch (which % 6) {
    case 0:
        return QString();
    case 1:
        return QString::number(right.toInt() + 1);
    case 2:
        return QStringLiteral("0") + right;
    case 3:
        return QStringLiteral(" ") + right;
    case 4:
        return right + QStringLiteral(" ");
    default:
        return right + QStringLiteral("a");
    }
}

TEST_P(SeriesTest, PlaysTenProblemsThenTheScoreThenASecondSeries) {
    const std::string outcomes = GetParam().outcomes;
    // The loop below reads one letter per question, so a shorter string would be read past its
    // end.
    ASSERT_EQ(outcomes.size(), 10U);
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    EXPECT_TRUE(Notices().isEmpty());

    int score = 0;
    int wrongs = 0;
    for (int q = 1; q <= 10; ++q) {
        SCOPED_TRACE(testing::Message() << "question " << q);
        ExpectAnswering(q, score);
        const bool right = outcomes[static_cast<std::size_t>(q - 1)] == 'R';
        // The answer and its box are noted before answering, because judging may already move the
        // window on to the next problem, with another hidden box.
        const QString expected = RightAnswer(F());
        NumberBox* box = HiddenBox(F());
        // The count goes up only for wrong answers, since the other branch is not evaluated; each
        // wrong answer thus gets the next kind of mistake.
        ASSERT_NO_FATAL_FAILURE(Answer(right ? expected : WrongText(expected, wrongs++)));
        score += right ? 1 : 0;

        QStringList shown{right ? kBravo : kWrong};
        if (q == 10) {
            shown << Score(score);
        }
        EXPECT_EQ(Notices(), shown);
        // The number moves on as soon as the answer is judged, even while a correction is still on
        // show and "Suivant" has not been pressed.
        EXPECT_EQ(F().State().QuestionNumber, q + 1);
        EXPECT_EQ(F().State().Score, score);
        if (!right) {
            ExpectCorrected(box, expected);
        }
        if (q == 10) {
            if (right) {
                // The pupil's own text stays, plain and editable, after the last answer.
                EXPECT_EQ(box->text(), expected);
                EXPECT_EQ(box->Colour(), Colour::clWindow);
                EXPECT_FALSE(box->isReadOnly());
            }
            break;
        }
        if (!right) {
            EXPECT_EQ(F().Button2->text(), kSuivant);
            // The keypad stays locked as long as the correction is on show, or it could overwrite
            // the red number.
            EXPECT_TRUE(F().State().KeypadLocked);
            ExpectFocusOn(F().Button2);
            // The corrected number cannot be typed over.
            Click(box);
            Type(&F(), QStringLiteral("7"));
            EXPECT_EQ(box->text(), expected);

            // "Suivant" only moves on: it judges nothing and so must raise no notice.
            Click(F().Button2);
            EXPECT_TRUE(Notices().isEmpty());
        }
    }

    ExpectIdleAfterSeries();
    // A click elsewhere is not a new series.
    Click(F().Label4);
    // The tenth answer leaves the number at 11; a new series would have put it back to 1.
    EXPECT_EQ(F().State().QuestionNumber, 11);

    Click(F().Button1);
    EXPECT_TRUE(Notices().isEmpty());
    // The second series must start from nothing: first question, no points, and no red box left
    // from the first.
    ExpectAnswering(1, 0);
}

// The first case scores 7 and the second 5. Only AllWrong has enough mistakes to reach all six
// kinds of wrong text, the first four of them twice. The two mixed cases differ in how they end,
// as the last box is left plain after a right answer and red after a wrong one.
INSTANTIATE_TEST_SUITE_P(Outcomes, SeriesTest,
                         ::testing::Values(SeriesCase{"MixedEndingRight", "RWRRWRWRRR"},
                                           SeriesCase{"MixedEndingWrong", "WRRWWRRWRW"},
                                           SeriesCase{"AllRight", "RRRRRRRRRR"},
                                           SeriesCase{"AllWrong", "WWWWWWWWWW"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Notices --------------------------------------------------------------

TEST_F(WindowTest, NoticeIsAPlainApplicationModalBoxWithOneOk) {
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    ASSERT_NO_FATAL_FAILURE(AnswerWrongly());
    // Taken directly rather than through Notices(), which keeps only the texts and drops the other
    // properties checked here.
    const std::vector<Notice> shown = notices_.Take();
    ASSERT_EQ(shown.size(), 1U);
    const Notice& notice = shown.front();
    EXPECT_TRUE(notice.isMessageBox);
    EXPECT_EQ(notice.text, kWrong);
    const QString title = ApplicationTitle(QApplication::applicationFilePath());
    EXPECT_EQ(notice.title, title);
    EXPECT_FALSE(title.isEmpty());
    // The test binary's name is chosen so that the rule and Qt's default differ.
    EXPECT_NE(notice.title, QApplication::applicationName());
    EXPECT_EQ(notice.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(notice.okIsDefaultAndEscape);
    EXPECT_EQ(notice.icon, QMessageBox::NoIcon);
    EXPECT_FALSE(notice.okHasIcon);
    EXPECT_FALSE(notice.hasParent) << "a parented box is centred on the window, not the screen";
    // The distance is the sum of both axes, so a box one pixel off in each direction still counts
    // as centred.
    EXPECT_LE(notice.offCentre.manhattanLength(), 2)
        << notice.offCentre.x() << "," << notice.offCentre.y();
    // Application modal blocks the drill's window although the box has no parent to block.
    EXPECT_EQ(notice.modality, Qt::ApplicationModal);
}

// Where no window manager hands the activation back (offscreen, a bare X
// server), the window must take it back itself, or the pupil's next keys go
// nowhere.
TEST_F(WindowTest, WindowHasTheKeyboardAgainAfterEachNotice) {
    // Asks the application, not the window: Focused() would still name the right widget with the
    // window inactive, which is the very fault looked for here.
    const auto expectKeyboardOn = [this](QWidget* widget) {
        EXPECT_EQ(QApplication::activeWindow(), &F());
        EXPECT_EQ(QApplication::focusWidget(), widget)
            << NameOf(QApplication::focusWidget()) << " instead of " << NameOf(widget);
    };
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    ASSERT_NO_FATAL_FAILURE(Answer(RightAnswer(F())));
    EXPECT_EQ(Notices(), QStringList{kBravo});
    // A right answer goes straight to the next problem, so the keyboard has to be in the new
    // hidden box.
    expectKeyboardOn(HiddenBox(F()));

    ASSERT_NO_FATAL_FAILURE(AnswerWrongly());
    EXPECT_EQ(Notices(), QStringList{kWrong});
    expectKeyboardOn(F().Button2);

    // Reaches the button only because the focus check just before has passed; it opens question 3.
    PressKey(&F(), Qt::Key_Space); // "Suivant"
    ASSERT_NO_FATAL_FAILURE(ShowKeypad());
    // The first four keys make 1000. The 5 would make 10005, so it is refused with a notice.
    for (const int key : {1, 0, 0, 0, 5}) {
        Keypad(key);
    }
    EXPECT_EQ(Notices(), QStringList{kTooBig});
    // The focus comes back to the key clicked last, not to the box.
    expectKeyboardOn(KeypadButtons[5]);

    // Emptying the number and clicking the box restore what Answer() needs: an empty hidden box
    // that has the focus.
    Keypad(10);
    Click(HiddenBox(F()));
    // Questions 3 to 9 are answered rightly, which makes eight points with question 1; questions 2
    // and 10 are the wrong ones, hence the score of 8 below.
    while (F().State().QuestionNumber < 10) {
        ASSERT_NO_FATAL_FAILURE(Answer(RightAnswer(F())));
        EXPECT_EQ(Notices(), QStringList{kBravo});
        expectKeyboardOn(HiddenBox(F()));
    }
    ASSERT_NO_FATAL_FAILURE(AnswerWrongly());
    EXPECT_EQ(Notices(), (QStringList{kWrong, Score(8)}));
    EXPECT_EQ(QApplication::activeWindow(), &F());
    ExpectNoFocus();
}

class DismissTest : public WindowTest, public ::testing::WithParamInterface<Dismiss> {};

// A wrong answer is used because it leaves more to go astray: a key that closed the notice and
// also reached the window would press "Suivant" and wipe the correction.
TEST_P(DismissTest, EachWayOfClosingTheNoticeLetsTheDrillGoOn) {
    // Must be set before the answer is given, since the notice is closed while the click on
    // "Valider" is being handled.
    notices_.SetDismiss(GetParam());
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    const QString right = RightAnswer(F());
    NumberBox* box = HiddenBox(F());
    ASSERT_NO_FATAL_FAILURE(AnswerWrongly());
    EXPECT_EQ(Notices(), QStringList{kWrong});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ExpectCorrected(box, right);
    EXPECT_EQ(F().Button2->text(), kSuivant);
    ExpectFocusOn(F().Button2);
}

INSTANTIATE_TEST_SUITE_P(Ways, DismissTest,
                         ::testing::Values(Dismiss::Click, Dismiss::Return, Dismiss::Enter,
                                           Dismiss::Space, Dismiss::Escape, Dismiss::CloseBox),
                         [](const auto& info) { return DismissName(info.param); });

// --- Keypad ---------------------------------------------------------------

TEST_F(WindowTest, CheckBoxShowsAndHidesTheKeypadByMouseAndBySpace) {
    EXPECT_FALSE(F().pavenum->isVisible());
    EXPECT_FALSE(F().appear->isChecked());
    // Each way shows the panel and hides it again, so the second way starts from the same state as
    // the first.
    for (const bool bySpace : {false, true}) {
        SCOPED_TRACE(bySpace ? "Space" : "mouse");
        for (const bool shown : {true, false}) {
            if (bySpace) {
                ASSERT_NO_FATAL_FAILURE(TabTo(F().appear));
                PressKey(&F(), Qt::Key_Space);
            } else {
                Click(F().appear);
            }
            EXPECT_EQ(F().appear->isChecked(), shown);
            EXPECT_EQ(F().pavenum->isVisible(), shown);
        }
    }
    EXPECT_TRUE(Notices().isEmpty());
}

TEST_F(WindowTest, KeypadNumberSurvivesHidingThePanel) {
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    ASSERT_NO_FATAL_FAILURE(ShowKeypad());
    Keypad(4);
    Keypad(2);
    Click(F().appear);
    EXPECT_FALSE(F().pavenum->isVisible());
    // Hiding the panel must leave both the text in the box and the number behind it, or the next
    // key would start a new number.
    EXPECT_EQ(HiddenBox(F())->text(), QStringLiteral("42"));
    Click(F().appear);
    Keypad(1);
    EXPECT_EQ(HiddenBox(F())->text(), QStringLiteral("421"));
    // The 1 is appended to the number kept: 42 * 10 + 1 = 421.
    EXPECT_EQ(F().State().KeypadValue, 421);
}

class KeypadLockTest : public WindowTest, public ::testing::WithParamInterface<Stage> {};

TEST_P(KeypadLockTest, KeypadEntersNothing) {
    ASSERT_NO_FATAL_FAILURE(Reach(GetParam()));
    ASSERT_NO_FATAL_FAILURE(ShowKeypad());
    // Taken after the panel is shown, so that only the effect of the keys can make a difference.
    Look before = LookOf(F());
    // Key 10 is among them because "annuler" could empty a box even where digits are refused.
    for (const int key : {1, 2, 10, 3, 0, 9}) {
        Keypad(key);
    }
    Look after = LookOf(F());
    // Clicking a key moves the focus to it; nothing else may change.
    before.focus = after.focus = nullptr;
    EXPECT_EQ(after, before);
    EXPECT_TRUE(Notices().isEmpty());
}

// Answering is left out, being the stage where the keypad does enter numbers.
INSTANTIATE_TEST_SUITE_P(Stages, KeypadLockTest,
                         ::testing::Values(Stage::Idle, Stage::Reviewing, Stage::Finished),
                         [](const auto& info) { return std::string(StageName(info.param)); });

struct KeypadCase {
    const char* name;
    std::vector<int> keys; // 10 is "annuler"
    const char* shown;
    // How many of the keys are refused for going past 1000; each refusal raises one notice.
    int warnings;
};

void PrintTo(const KeypadCase& c, std::ostream* os) {
    *os << c.name;
}

class KeypadEntryTest : public WindowTest, public ::testing::WithParamInterface<KeypadCase> {};

TEST_P(KeypadEntryTest, BuildsTheNumberInTheHiddenBox) {
    const KeypadCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    ASSERT_NO_FATAL_FAILURE(ShowKeypad());
    const drill::BoxNumber hidden = F().State().HiddenBox;
    // The four texts before any key is pressed. The hidden box's entry is replaced below by the
    // expected number, so one loop checks both that box and the three that must not change.
    QStringList others;
    for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
        others << F().Box(b)->text();
    }
    for (const int key : c.keys) {
        Keypad(key);
    }
    const QString shown = QString::fromUtf8(c.shown);
    EXPECT_EQ(HiddenBox(F())->text(), shown);
    // An empty box stands for the number 0, which is never shown as a digit.
    EXPECT_EQ(F().State().KeypadValue, shown.isEmpty() ? 0 : shown.toInt());
    EXPECT_EQ(Notices(), QStringList(c.warnings, kTooBig));
    others[hidden - 1] = shown;
    for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
        EXPECT_EQ(F().Box(b)->text(), others[b - 1]) << "box " << int(b);
    }
}

// A digit is refused when ten times the number plus the digit exceeds 1000, and the number then
// stays as it was: 101 followed by 1 would be 1011, so 101 remains. At 1000 even a 0 is refused,
// as it would make 10000. A leading zero leaves the number at 0 and the box empty.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeypadEntryTest,
    ::testing::Values(KeypadCase{"UpToTheLimit", {1, 0, 0, 0}, "1000", 0},
                      KeypadCase{"PastTheLimitKeeps1000", {1, 0, 0, 0, 5}, "1000", 1},
                      KeypadCase{"EveryDigitPast1000Warns", {1, 0, 0, 0, 0, 1}, "1000", 2},
                      KeypadCase{"PastTheLimitKeeps101", {1, 0, 1, 1}, "101", 1},
                      KeypadCase{"PastTheLimitKeeps999", {9, 9, 9, 9}, "999", 1},
                      KeypadCase{"LeadingZeroIsNotShown", {0}, "", 0},
                      KeypadCase{"LeadingZerosAreDropped", {0, 0, 7}, "7", 0},
                      KeypadCase{"AnnulerEmptiesTheBox", {4, 2, 10}, "", 0},
                      KeypadCase{"AnnulerStartsAgain", {1, 0, 0, 0, 10, 5}, "5", 0},
                      KeypadCase{"AnnulerAfterAWarning", {1, 0, 0, 0, 7, 10, 3}, "3", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, KeypadReplacesTypedTextAndTakesTheFocus) {
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    ASSERT_NO_FATAL_FAILURE(ShowKeypad());
    Click(HiddenBox(F()));
    Type(&F(), QStringLiteral("12"));
    ASSERT_EQ(HiddenBox(F())->text(), QStringLiteral("12"));
    // The keypad builds on its own number, still 0 here, and not on the text typed by hand: the
    // result is 3 and not 123.
    Keypad(3);
    EXPECT_EQ(HiddenBox(F())->text(), QStringLiteral("3"));
    ExpectFocusOn(KeypadButtons[3]);
    // Keys typed now go to the keypad button, not the box.
    Type(&F(), QStringLiteral("5"));
    EXPECT_EQ(HiddenBox(F())->text(), QStringLiteral("3"));
    EXPECT_TRUE(Notices().isEmpty());
}

TEST_F(WindowTest, KeypadAnswerIsJudged) {
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    ASSERT_NO_FATAL_FAILURE(ShowKeypad());
    const QString right = RightAnswer(F());
    // The digits are entered from left to right, as a pupil would. "Valider" is then clicked
    // directly, because Answer() requires the focus in the box and here it is on a keypad key.
    for (const QChar digit : right) {
        Keypad(digit.digitValue());
    }
    Click(F().Button2);
    EXPECT_EQ(Notices(), QStringList{kBravo});
    ExpectAnswering(2, 1);
}

// --- Keyboard -------------------------------------------------------------

TEST_F(WindowTest, FocusStartsOnNouvelleSerie) {
    EXPECT_EQ(QApplication::focusWidget(), F().Button1) << NameOf(QApplication::focusWidget());
}

struct TabCase {
    const char* name;
    bool answering;
    bool keypad;
};

void PrintTo(const TabCase& c, std::ostream* os) {
    *os << c.name;
}

// The expected order is written out for each state and followed in both directions.
class TabOrderTest : public WindowTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabOrderTest, TabAndShiftTabVisitTheShownControlsInOrder) {
    const TabCase& c = GetParam();
    if (c.answering) {
        ASSERT_NO_FATAL_FAILURE(StartSeries());
    }
    if (c.keypad) {
        ASSERT_NO_FATAL_FAILURE(ShowKeypad());
    }
    TFm& f = F();
    // Holds the stops in order, only those visible in the case at hand. The read-only boxes are
    // stops too.
    std::vector<QWidget*> cycle;
    if (!c.answering) {
        cycle.push_back(f.Button1);
    }
    for (QWidget* w : {f.Edit1, f.Edit2, f.Edit3, f.Edit4}) {
        cycle.push_back(w);
    }
    if (c.answering) {
        cycle.push_back(f.Button2);
    }
    cycle.push_back(f.Button3);
    if (c.keypad) {
        for (QWidget* w : {f.Button4, f.Button5, f.Button6, f.Button7, f.Button8, f.Button9,
                           f.Button10, f.Button11, f.Button12, f.Button13, f.Button14}) {
            cycle.push_back(w);
        }
    }
    cycle.push_back(f.appear);
    cycle.push_back(f.languageChoice);

    const std::size_t n = cycle.size();
    for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        // Puts each direction at the same starting point, whatever had the focus before.
        cycle.front()->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), cycle.front());
        // Two full rounds show that the cycle closes at its end and stays the same the second
        // time.
        for (std::size_t step = 1; step <= 2 * n; ++step) {
            PressKey(&f, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            // Backwards the index is counted down from 2n, which keeps the unsigned difference
            // from going below zero. With 8 stops the first Shift+Tab gives 15 % 8 = 7, the last
            // stop, and the sixteenth gives 0 again.
            QWidget* expected = cycle[(forward ? step : 2 * n - step) % n];
            ASSERT_EQ(QApplication::focusWidget(), expected)
                << "step " << step << ": " << NameOf(QApplication::focusWidget()) << " instead of "
                << NameOf(expected);
        }
    }
    EXPECT_TRUE(Notices().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(States, TabOrderTest,
                         ::testing::Values(TabCase{"Idle", false, false},
                                           TabCase{"IdleWithKeypad", false, true},
                                           TabCase{"Answering", true, false},
                                           TabCase{"AnsweringWithKeypad", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, TabAfterTheSeriesFocusesNouvelleSerie) {
    ASSERT_NO_FATAL_FAILURE(PlaySeries(true));
    ExpectIdleAfterSeries();
    // With nothing focused, the first Tab must enter the cycle at its beginning.
    PressKey(&F(), Qt::Key_Tab);
    ExpectFocusOn(F().Button1);
}

class ButtonKeyTest : public WindowTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(ButtonKeyTest, PressesTheFocusedButton) {
    // Acts on the first button without a click, because the focus is there when the window opens.
    PressKey(&F(), GetParam());
    EXPECT_TRUE(Notices().isEmpty());
    ExpectAnswering(1, 0);

    Type(&F(), RightAnswer(F()));
    // Typing leaves the focus in the box, where these keys press nothing, so the button has to be
    // reached first.
    ASSERT_NO_FATAL_FAILURE(TabTo(F().Button2));
    PressKey(&F(), GetParam());
    EXPECT_EQ(Notices(), QStringList{kBravo});
    ExpectAnswering(2, 1);

    ASSERT_NO_FATAL_FAILURE(AnswerWrongly());
    EXPECT_EQ(Notices(), QStringList{kWrong});
    ExpectFocusOn(F().Button2);
    PressKey(&F(), GetParam()); // "Suivant"
    EXPECT_TRUE(Notices().isEmpty());
    // Question 3 with one point: the first answer was right and the second wrong.
    ExpectAnswering(3, 1);
}

// A key's number would say little in a test's name, so the three keys are given readable ones.
INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space),
                         [](const auto& info) {
                             return std::string(info.param == Qt::Key_Return  ? "Return"
                                                : info.param == Qt::Key_Enter ? "Enter"
                                                                              : "Space");
                         });

// --- Held keys ------------------------------------------------------------

// The keyboard's repeats of a held key, as the platform flags them, sent to
// whichever window has the keyboard at each one, as they would reach it.
void Repeat(Qt::Key key, int times) {
    // The text a real key event would carry. A key other than Space or 1 gets a carriage return,
    // so a new key that types something needs its own case here.
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ")
                         : key == Qt::Key_1   ? QStringLiteral("1")
                                              : QStringLiteral("\r");
    for (int i = 0; i < times; ++i) {
        // The last argument marks the event as an automatic repeat, which sets it apart from a
        // fresh press.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, true);
        // Looked up again for each repeat, because a notice may have opened or closed since the
        // last one. With no window holding the keyboard the repeat is dropped.
        if (QWindow* window = QGuiApplication::focusWindow()) {
            QApplication::sendEvent(window, &press);
        }
        // Lets the effect of one repeat take place before the next is sent, as between real ones.
        QApplication::processEvents();
    }
}

class HeldKeyTest : public WindowTest, public ::testing::WithParamInterface<Qt::Key> {};

// Held on "Valider" after a wrong answer: the notice stays through every repeat,
// so the pupil sees it and then the correction, and "Suivant" is not pressed.
TEST_P(HeldKeyTest, ValiderJudgesOnceAndTheNoticeStays) {
    const Qt::Key key = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    const QString right = RightAnswer(F());
    Type(&F(), right + QStringLiteral("0"));
    ASSERT_NO_FATAL_FAILURE(TabTo(F().Button2));
    // Starts as false, so the test also fails if the notice never opens and the callback is not
    // run.
    bool stayed = false;
    notices_.OnNotice([&](QWidget& box) {
        const QPointer<QWidget> open = &box; // a repeat that dismissed it destroyed it
        Repeat(key, 20);
        stayed = open != nullptr && open->isVisible();
    });
    // Press, repeats and release are sent apart, because PressKey() gives no chance to put repeats
    // in between.
    QWindow* window = F().windowHandle();
    QTest::keyPress(window, key);
    Repeat(key, 5); // before the notice, while the button is down
    QTest::keyRelease(window, key);
    // "Suivant" appears only once the answer is judged, so it marks the point from which the
    // outcome can be checked.
    ASSERT_TRUE(WaitFor([this] { return F().Button2->text() == kSuivant; }));
    Settle();
    EXPECT_EQ(Notices(), QStringList{kWrong});
    EXPECT_TRUE(stayed) << "a repeat dismissed the notice";
    ExpectCorrected(HiddenBox(F()), right);
    ExpectFocusOn(F().Button2);

    // Released and pressed again, it acts again.
    PressKey(&F(), key);
    // Question 2 shows that the fresh press was taken for "Suivant" and acted once.
    ExpectAnswering(2, 0);
}

// Held on a keypad key, it enters one digit.
TEST_P(HeldKeyTest, KeypadKeyEntersOneDigit) {
    const Qt::Key key = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    ASSERT_NO_FATAL_FAILURE(ShowKeypad());
    // The click enters a first 1 and also puts the focus on that key, where the held key then
    // acts.
    Keypad(1);
    QWindow* window = F().windowHandle();
    QTest::keyPress(window, key);
    Repeat(key, 20);
    QTest::keyRelease(window, key);
    Settle();
    // One digit from the click and one from the held key. Had the repeats counted, the number
    // would have grown past 11 and ended in notices about the limit.
    EXPECT_EQ(HiddenBox(F())->text(), QStringLiteral("11"));
    EXPECT_EQ(F().State().KeypadValue, 11);
    EXPECT_TRUE(Notices().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKeyTest,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space),
                         [](const auto& info) {
                             return std::string(info.param == Qt::Key_Return  ? "Return"
                                                : info.param == Qt::Key_Enter ? "Enter"
                                                                              : "Space");
                         });

// The editable box keeps the keyboard's repeats: a held digit or space types on.
TEST_F(WindowTest, HeldKeysRepeatInTheEditableBox) {
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_Space}) {
        QWindow* window = F().windowHandle();
        QTest::keyPress(window, key);
        Repeat(key, 4);
        QTest::keyRelease(window, key);
    }
    // One press and four repeats make five of each character; the spaces are kept because the box
    // takes any text.
    EXPECT_EQ(HiddenBox(F())->text(), QStringLiteral("11111     "));
    EXPECT_TRUE(Notices().isEmpty());
}

TEST_F(WindowTest, EnterInTheBoxJudgesNothing) {
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    Type(&F(), RightAnswer(F()));
    // Compares the whole look of the window and not just the question number, so a text cleared or
    // a focus moved by the key is noticed too.
    const Look before = LookOf(F());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        PressKey(&F(), key);
        Settle();
        EXPECT_EQ(LookOf(F()), before) << "after key " << key;
    }
    EXPECT_TRUE(Notices().isEmpty());
}

class EscapeTest : public WindowTest, public ::testing::WithParamInterface<Stage> {};

TEST_P(EscapeTest, EscapeDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(Reach(GetParam()));
    // Lets what Reach() set off come to rest first, or a late change would be blamed on Escape.
    Settle();
    const Look before = LookOf(F());
    PressKey(&F(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(LookOf(F()), before);
    EXPECT_TRUE(Notices().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stages, EscapeTest,
                         ::testing::Values(Stage::Idle, Stage::Answering, Stage::Reviewing,
                                           Stage::Finished),
                         [](const auto& info) { return std::string(StageName(info.param)); });

// --- Robustness -----------------------------------------------------------

class DoubleClickTest : public WindowTest, public ::testing::WithParamInterface<bool> {};

// Queued input, as a real double click arrives: the first release opens the
// notice and the rest meets a window blocked behind it.
TEST_P(DoubleClickTest, DoubleClickOnValiderJudgesOnce) {
    // A right answer leads to a new problem and a wrong one to "Suivant"; a second click that got
    // through would do harm in either case, so both are tried.
    const bool right = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    const QString answer = RightAnswer(F());
    Type(&F(), right ? answer : answer + QStringLiteral("0"));

    QWindow* window = F().windowHandle();
    // The middle of the button in the window's coordinates, since the events go to the window and
    // not to the widget.
    const QPointF at = F().Button2->mapTo(&F(), F().Button2->rect().center());
    const QPointF global = F().mapToGlobal(at.toPoint());
    // The second argument gives the buttons still down after the event: the left one for a press,
    // none for a release.
    const auto post = [&](QEvent::Type type, Qt::MouseButtons held) {
        // Posted and not sent, so that all five events are waiting in the queue before the first
        // is handled. The queue takes ownership of each event and deletes it.
        QCoreApplication::postEvent(
            window, new QMouseEvent(type, at, at, global, Qt::LeftButton, held, Qt::NoModifier));
    };
    // What Qt 6 delivers for a double click: the second press comes with a
    // double-click event of its own.
    post(QEvent::MouseButtonPress, Qt::LeftButton);
    post(QEvent::MouseButtonRelease, Qt::NoButton);
    post(QEvent::MouseButtonPress, Qt::LeftButton);
    post(QEvent::MouseButtonDblClick, Qt::LeftButton);
    post(QEvent::MouseButtonRelease, Qt::NoButton);
    // The question number reaches 2 after a right or a wrong answer alike, so one wait serves both
    // cases.
    ASSERT_TRUE(WaitFor([this] { return F().State().QuestionNumber == 2; }));
    // Leaves time for the rest of the double click to do its damage, if it can, before the checks.
    Settle(100);

    EXPECT_EQ(Notices(), QStringList{right ? kBravo : kWrong});
    EXPECT_EQ(F().State().QuestionNumber, 2);
    if (right) {
        ExpectAnswering(2, 1);
    } else {
        // Had the second click got through, it would have pressed "Suivant".
        EXPECT_EQ(F().Button2->text(), kSuivant);
        EXPECT_EQ(HiddenBox(F())->text(), answer);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, DoubleClickTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "Right" : "Wrong");
});

TEST_F(WindowTest, HugePasteIsJudgedWrong) {
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    const QString right = RightAnswer(F());
    NumberBox* box = HiddenBox(F());
    // The right number followed by zeros up to 100,000 characters: it starts correctly and has far
    // too many digits for an int.
    const QString huge = right + QString(100'000 - right.size(), u'0');
    QApplication::clipboard()->setText(huge);
    PressKey(&F(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_FALSE(box->text().isEmpty()) << "the paste did not arrive";
    // The box may keep only part of the paste, so what it holds needs only to be the beginning of
    // the text.
    EXPECT_TRUE(huge.startsWith(box->text()));
    Click(F().Button2);
    EXPECT_EQ(Notices(), QStringList{kWrong});
    ExpectCorrected(box, right);
}

// Builds a wrong text from the right number, which is known only once the problem is on show;
// hence a function and not a fixed string.
struct ForeignCase {
    const char* name;
    QString (*make)(const QString& right);
    bool viaInputMethod; // characters a keyboard does not send as one keystroke
};

// The right number, but not in plain ASCII digits.
QString Shifted(const QString& digits, char16_t zero) {
    // Replaces each digit by the one at the same distance from another script's zero: 3 with zero
    // U+FF10 gives U+FF13. Only decimal digits may be passed, since digitValue() is -1 for
    // anything else.
    QString out;
    for (const QChar d : digits) {
        out += QChar(static_cast<char16_t>(zero + d.digitValue()));
    }
    return out;
}

// Fullwidth digits have the right value and still count as wrong, unlike the eastern digits
// further down. The emoji cases go through the input method; for 12, EmojiInside gives 1, the
// emoji, then 2.
const ForeignCase kForeign[] = {
    {"FullwidthDigits", [](const QString& r) { return Shifted(r, u'\uFF10'); }, false},
    {"AccentAfter", [](const QString& r) { return r + QStringLiteral("é"); }, false},
    {"Emoji", [](const QString&) { return QStringLiteral("😀"); }, true},
    {"EmojiInside", [](const QString& r) { return r.left(1) + QStringLiteral("😀") + r.mid(1); },
     true},
};

TEST_F(WindowTest, NonAsciiTextIsJudgedWrong) {
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    // The cases share one series, each using up one question, so there can be no more than nine
    // without handling the score notice.
    for (const ForeignCase& c : kForeign) {
        SCOPED_TRACE(c.name);
        const QString right = RightAnswer(F());
        NumberBox* box = HiddenBox(F());
        const QString text = c.make(right);
        if (c.viaInputMethod) {
            Commit(&F(), text);
        } else {
            Type(&F(), text);
        }
        // Checks that the box did not filter the characters out, in which case the right number
        // alone might be judged.
        ASSERT_EQ(box->text(), text);
        Click(F().Button2);
        EXPECT_EQ(Notices(), QStringList{kWrong});
        ExpectCorrected(box, right);
        // Opens the next problem, which the next case needs in order to type.
        Click(F().Button2);
        ExpectFocusOn(HiddenBox(F()));
    }
}

// As pupils schooled in Arabic or Persian script type them: the same number.
TEST_F(WindowTest, EasternDigitsAreJudgedRight) {
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    // The zeros of the Arabic-Indic digits and of the extended set used for Persian. For 12 the
    // first gives U+0661 U+0662.
    for (const char16_t zero : {u'\u0660', u'\u06F0'}) {
        const QString right = RightAnswer(F());
        Type(&F(), Shifted(right, zero));
        Click(F().Button2);
        // No "Suivant" in between: a right answer already shows the next problem.
        EXPECT_EQ(Notices(), QStringList{kBravo}) << int(zero);
    }
}

// The ways a close can be asked for: from the program, from the window system, and by the pupil
// through the window's own button.
enum class CloseWay { CloseCall, WindowSystemClose, QuitterClick };

std::string CloseWayName(CloseWay way) {
    switch (way) {
    case CloseWay::CloseCall:
        return "CloseCall";
    case CloseWay::WindowSystemClose:
        return "WindowSystemClose";
    case CloseWay::QuitterClick:
        return "QuitterClick";
    }
    return "?";
}

void PrintTo(CloseWay way, std::ostream* os) {
    *os << CloseWayName(way);
}

class CloseDuringNoticeTest : public WindowTest, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(CloseDuringNoticeTest, WindowStaysWhileANoticeIsOpen) {
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    // The starting values are those of a failure, so a callback that never ran cannot pass for a
    // window that refused to close.
    bool tried = false;
    bool closed = true;
    bool shownThen = false;
    bool noticeStillOpen = false;
    notices_.OnNotice([&](QWidget& box) {
        tried = true;
        switch (GetParam()) {
        case CloseWay::CloseCall:
            // close() returns whether the window did close, so a refusal shows as false.
            closed = F().close();
            break;
        case CloseWay::WindowSystemClose: {
            // The event counts as accepted unless a handler ignores it, which is how the window
            // refuses.
            QCloseEvent close;
            QApplication::sendEvent(F().windowHandle(), &close);
            closed = close.isAccepted();
            break;
        }
        case CloseWay::QuitterClick:
            // The click gives no result of its own, so whether the window closed is read from its
            // visibility.
            Click(F().Button3);
            closed = !F().isVisible();
            break;
        }
        shownThen = F().isVisible();
        // Compared with the very box handed in, so a second notice opened by the attempt would
        // also be noticed.
        noticeStillOpen = QApplication::activeModalWidget() == &box;
    });
    ASSERT_NO_FATAL_FAILURE(AnswerWrongly());
    // The callback refers to local variables of this test, so it is taken off before they go out
    // of scope.
    notices_.OnNotice(nullptr);

    ASSERT_TRUE(tried);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(shownThen);
    EXPECT_TRUE(noticeStillOpen);
    EXPECT_EQ(Notices(), QStringList{kWrong});
    EXPECT_TRUE(F().isVisible());
    EXPECT_EQ(F().Button2->text(), kSuivant);

    // With the notice gone the same window must close, which shows that the refusal was not
    // permanent.
    EXPECT_TRUE(F().close());
    EXPECT_FALSE(F().isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseDuringNoticeTest,
                         ::testing::Values(CloseWay::CloseCall, CloseWay::WindowSystemClose,
                                           CloseWay::QuitterClick),
                         [](const auto& info) { return CloseWayName(info.param); });

TEST_F(WindowTest, BurstOfKeypadClicksStaysWithinTheLimit) {
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    ASSERT_NO_FATAL_FAILURE(ShowKeypad());
    // The fixed seed repeats the same clicks from run to run, so that a failure can be reproduced
    // and the click number in its message means something.
    std::mt19937 pick(20240611);
    std::uniform_int_distribution<int> key(0, 12); // 11 and 12 also mean "annuler"
    // A second reckoning of what the keypad should hold, compared after each click. From 100, a 0
    // gives 1000 and is accepted, while a 1 would give 1001, so it is counted as a warning and 100
    // stays.
    int model = 0;
    int warnings = 0;
    for (int i = 0; i < 400; ++i) {
        // Turns 11 and 12 into 10. Three outcomes in thirteen are then "annuler", so the number is
        // emptied often and grows again many times.
        const int k = std::min(key(pick), 10);
        Keypad(k);
        if (k == 10) {
            model = 0;
        } else if (model * 10 + k > 1000) {
            ++warnings;
        } else {
            model = model * 10 + k;
        }
        const int value = F().State().KeypadValue;
        ASSERT_LE(value, 1000) << "click " << i;
        ASSERT_EQ(value, model) << "click " << i;
        ASSERT_EQ(HiddenBox(F())->text(), value == 0 ? QString() : QString::number(value))
            << "click " << i;
    }
    // Without a single refusal the burst would not have tested the limit at all.
    EXPECT_GT(warnings, 0);
    // Collected once at the end: the count must match the model and no other notice may be among
    // them.
    EXPECT_EQ(Notices(), QStringList(warnings, kTooBig));
}

// --- Leaving --------------------------------------------------------------

struct QuitCase {
    const char* name;
    Stage stage;
    bool byCloseBox;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitTest : public WindowTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitTest, ClosesAtOnceWithoutANotice) {
    // Notices raised on the way are already collected, so the empty list at the end speaks only of
    // the leaving.
    ASSERT_NO_FATAL_FAILURE(Reach(GetParam().stage));
    if (GetParam().byCloseBox) {
        // Sent to the native window's handle, where the platform delivers it, so the refusal or
        // acceptance can be read from the event.
        QCloseEvent close;
        QApplication::sendEvent(F().windowHandle(), &close);
        EXPECT_TRUE(close.isAccepted());
    } else {
        Click(F().Button3);
    }
    Settle();
    EXPECT_FALSE(F().isVisible());
    EXPECT_TRUE(Notices().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Stages, QuitTest,
                         ::testing::Values(QuitCase{"QuitterIdle", Stage::Idle, false},
                                           QuitCase{"QuitterAnswering", Stage::Answering, false},
                                           QuitCase{"QuitterReviewing", Stage::Reviewing, false},
                                           QuitCase{"CloseBoxAnswering", Stage::Answering, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Qt's own words are French too: the number box's menu, opened by a right click
// as a pupil opens it.
TEST_F(WindowTest, NumberBoxMenuIsInFrench) {
    ASSERT_NO_FATAL_FAILURE(StartSeries());
    NumberBox* box = HiddenBox(F());
    // The click goes to the window at the box's place, so Qt finds the widget under it and opens
    // the menu as for a real mouse.
    QTest::mouseClick(F().windowHandle(), Qt::RightButton, Qt::NoModifier,
                      box->mapTo(&F(), box->rect().center()));
    // A guarded pointer, which turns null by itself if the menu is destroyed.
    QPointer<QMenu> menu;
    // The menu may open a little after the click, so it is waited for.
    ASSERT_TRUE(WaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
    })) << "no menu opened";
    QStringList words;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            // Keeps the word alone: the shortcut after the tab and the ampersand marking the
            // access key are removed, so "Cou&per" followed by a tab and "Ctrl+X" gives "Couper".
            words << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        }
    }
    // The words are copied first, so the popup can be closed before the comparison and does not
    // stay open into the teardown.
    menu->close();
    Settle();
    EXPECT_EQ(words, (QStringList{"Annuler", "Rétablir", "Couper", "Copier", "Coller", "Supprimer",
                                  "Tout sélectionner"}));
}

} // namespace
