// The window in each language: every caption within its place, nothing over
// anything else, the equation in French order, mirrored around it in Arabic
// and Persian; the same problems for a code in every language; and a whole
// series in the marked language, which shows no word that went round the
// catalogue.

#include "window_test_support.h"

#include "catalogue.h"
#include "languages.h"

#include "result_panel.h"
#include <QComboBox>
#include <QGroupBox>
#include <QRegularExpression>
#include <memory>

namespace {

using namespace window_test;
using face::Language;

// Switches the whole application, not one window, to a language and its reading direction for as
// long as the object lives. The destructor goes back to French and left to right whatever was set
// before, so two of these must not be nested. The tests declare it ahead of the form, so that the
// form is built in the language and destroyed before the language changes back.
class InLanguage {
  public:
    explicit InLanguage(Language language) {
        face::UseLanguage(language);
        QApplication::setLayoutDirection(face::RightToLeft(language) ? Qt::RightToLeft
                                                                     : Qt::LeftToRight);
    }
    ~InLanguage() {
        face::UseLanguage(Language::Fr);
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
};

// The check on activation is not fatal: a form that never became active is still returned, and the
// test goes on with the failure recorded.
std::unique_ptr<TFm> Shown(drill::Settings settings = {}) {
    auto form = std::make_unique<TFm>(std::move(settings));
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
}

// Places a widget in the coordinates of the parent of Label1, so that widgets with different
// direct parents can be compared. That parent must be an ancestor of the widget, as mapTo
// requires.
QRect On(const TFm& form, const QWidget* widget) {
    return QRect(widget->mapTo(form.Control(face::Id::Label1)->parentWidget(), QPoint(0, 0)),
                 widget->size());
}

TEST(WindowLanguages, EachBoardFitsAndKeepsTheEquationLeftToRight) {
    for (const face::LanguageWords& words : face::kLanguages) {
        SCOPED_TRACE(std::string(words.key));
        InLanguage in(words.language);
        const auto form = Shown();
        const QRect board(0, 0, face::kClientSize.width, face::kClientSize.height);
        std::vector<std::pair<std::string, QRect>> placed;
        for (const face::Control& control : face::kControls) {
            QWidget* widget = form->Control(control.id);
            if (!widget->isVisible() || control.kind == face::Kind::Key) {
                continue;
            }
            const QRect at = On(*form, widget);
            EXPECT_TRUE(board.contains(at)) << control.name;
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                // A caption may ask for up to two pixels more than its button has; beyond that it
                // counts as cut off.
                EXPECT_LE(button->sizeHint().width(), button->width() + 2)
                    << control.name << " " << button->text().toStdString();
            }
            placed.emplace_back(std::string(control.name), at);
        }
        placed.emplace_back("language", On(*form, form->languageChoice));
        EXPECT_TRUE(board.contains(placed.back().second));
        // The bars and the sign overlap the boxes by design; the rest nothing.
        for (std::size_t i = 0; i < placed.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a rectangle with itself.
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                const bool equation = placed[i].first.starts_with("Edit") ||
                                      placed[i].first == "Label1" || placed[i].first == "Label2" ||
                                      placed[i].first == "Label3";
                if (!equation) {
                    EXPECT_FALSE(placed[i].second.intersects(placed[j].second))
                        << placed[i].first << " over " << placed[j].first;
                }
            }
        }
        const QRect e1 = On(*form, form->Edit1), e2 = On(*form, form->Edit2);
        const QRect e3 = On(*form, form->Edit3), e4 = On(*form, form->Edit4);
        // Edit1 stands above Edit2, and Edit3 above Edit4 to their right. This holds in the
        // right-to-left languages too, where only what surrounds the equation is mirrored.
        EXPECT_LT(e1.right(), e3.left());
        EXPECT_LT(e1.bottom(), e2.top());
        EXPECT_LT(e3.bottom(), e4.top());
        EXPECT_EQ(form->Edit1->layoutDirection(), Qt::LeftToRight);
        const QRect instructions = On(*form, form->Label4);
        const QRect newSeries = On(*form, form->Button1);
        if (words.rightToLeft) {
            // Compares the free space on both sides: on a board 600 wide, instructions running
            // from 200 to 580 leave 200 on the left and 20 on the right, so they lean right.
            EXPECT_GT(instructions.left(), board.width() - instructions.right()) << "right-aligned";
            EXPECT_GT(newSeries.left(), e3.right()) << "the buttons right of the equation";
        } else {
            EXPECT_EQ(instructions.left(), face::Of(face::Id::Label4).place.left);
            EXPECT_LT(newSeries.right(), e1.left());
        }
    }
}

TEST(WindowLanguages, TheSameCodeGivesTheSameProblemsInEveryLanguage) {
    // Holds the problems of the French pass, which the later passes are compared with, so Fr must
    // stay first in the list below.
    std::vector<std::array<int, 4>> french;
    for (const Language language : {Language::Fr, Language::Uk, Language::Ar}) {
        InLanguage in(language);
        NoticeAnswerer notices;
        // A new form with the same level and code each time; only the language differs between the
        // passes.
        const auto form = Shown({drill::Level::Cm1, "K7QD"});
        std::vector<std::array<int, 4>> problems;
        Click(form->Button1);
        for (int q = 0; q < drill::kSeriesLength; ++q) {
            // Read before answering, because a right answer brings the next problem at once.
            problems.push_back(BoxValues(form->State()));
            Commit(form.get(), RightAnswer(*form));
            Click(form->Button2);
            // The next problem is read only once no notice is up any more.
            ASSERT_TRUE(WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
            Settle(50);
        }
        if (language == Language::Fr) {
            french = problems;
        } else {
            EXPECT_EQ(problems, french) << std::string(face::Tag(language));
        }
    }
}

// What is shown or said, with every marked part taken out, innermost first.
QString Unmarked(QString text) {
    // Matches a marked part that has no bracket inside it, which is what makes the innermost one
    // go first.
    static const QRegularExpression marked(QStringLiteral("\\[\\[[^\\[\\]]*\\]\\]"));
    // Removing an inner part can complete an outer one: "[[a [[b]] c]]" becomes "[[a  c]]", then
    // nothing. The loop ends with the first pass that changes nothing.
    for (QString before; before != text;) {
        before = text;
        text.remove(marked);
    }
    return text;
}

// Digits, the code, the bars and the sign, spaces and stops, isolates: no word.
void ExpectNoBareWord(const QString& text, const char* where) {
    // The letters allowed are those of the code the series below is played with; a test using
    // another code has to extend them.
    static const QRegularExpression bare(QStringLiteral("^[0-9K7QD_=.,:;\\s\\x{2068}\\x{2069}]*$"));
    const QString left = Unmarked(text);
    EXPECT_TRUE(bare.match(left).hasMatch())
        << where << ": \"" << text.toStdString() << "\" leaves \"" << left.toStdString() << "\"";
}

// Checks what the window shows at this moment, so it has to be called again at each stage. Hidden
// widgets are skipped, and so are the language list and its children. The accessible texts are
// checked on the other visible widgets whatever their kind.
void ExpectMarked(const TFm& form) {
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget == form.languageChoice ||
            form.languageChoice->isAncestorOf(widget)) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            ExpectNoBareWord(label->text(), "label");
        }
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            ExpectNoBareWord(button->text(), "button");
        }
        ExpectNoBareWord(widget->accessibleName(), "accessible name");
        ExpectNoBareWord(widget->accessibleDescription(), "accessible description");
    }
}

TEST(WindowLanguages, AWholeSeriesInTheMarkedLanguageShowsNoUncataloguedWord) {
    InLanguage in(Language::Marked);
    NoticeAnswerer notices;
    // Qt's own button is Qt's translation's, not the catalogue's.
    notices.OnNotice([](QWidget& box) {
        if (auto* message = qobject_cast<QMessageBox*>(&box)) {
            ExpectNoBareWord(message->text(), "notice");
            ExpectNoBareWord(message->button(QMessageBox::Ok)->accessibleDescription(),
                             "notice, said");
        }
    });
    const auto form = Shown({drill::Level::Cm1, "K7QD"});
    ExpectMarked(*form);
    Click(form->Button1);
    for (int q = 0; q < drill::kSeriesLength; ++q) {
        // Each new problem is checked before it is answered.
        ExpectMarked(*form);
        // Every other answer wrong, for the correction and "Suivant".
        Commit(form.get(), q % 2 == 0 ? RightAnswer(*form) : QStringLiteral("999"));
        Click(form->Button2);
        ASSERT_TRUE(WaitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
        Settle(50);
        // Only a wrong answer, given at odd q, leaves a correction to look at and a "Suivant" to
        // press. The last question has none, since the series ends there.
        if (form->Button2->isVisible() && q % 2 == 1 && q + 1 < drill::kSeriesLength) {
            ExpectMarked(*form);
            Click(form->Button2);
        }
    }
    ASSERT_TRUE(WaitFor([&] { return form->Result()->isVisible(); }));
    Settle(100);
    ExpectMarked(*form);
    // One notice for each of the ten answers and one for the score.
    EXPECT_GE(notices.Take().size(), 11u);
}

} // namespace
