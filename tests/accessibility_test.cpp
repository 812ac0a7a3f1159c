// The window as a screen reader sees it, through Qt's accessibility interfaces:
// what every control is called, a whole series played by an assistive tool
// alone, and the things such a tool must not be able to do.

#include "form.h"
#include "shown_window.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(iface, nullptr);
    return iface;
}

void Press(QObject* object) {
    Accessible(object)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Presses a button through the bridge and waits for the click it schedules.
void PressAndSettle(QObject* object) {
    Press(object);
    QTest::qWait(250);
}

// Reads every notice as an assistive tool would and dismisses it through its
// OK button's press action.
class NoticeReader {
  public:
    NoticeReader() {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Read(); });
        poll_.start(5);
    }

    struct Notice {
        QAccessible::Role role;
        QString text;
        QString okDescription; // said after the text as the button takes the focus
    };
    std::vector<Notice> notices;

  private:
    void Read() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box == current_) {
            return;
        }
        current_ = box;
        QAccessibleInterface* iface = Accessible(box);
        notices.push_back(
            {iface->role(), iface->text(QAccessible::Value),
             Accessible(box->button(QMessageBox::Ok))->text(QAccessible::Description)});
        Press(box->button(QMessageBox::Ok));
    }

    QTimer poll_;
    QPointer<QMessageBox> current_; // cleared when it closes: the next box may reuse its address
};

using Accessibility = ShownWindow;

QString Description(QObject* object) {
    return Accessible(object)->text(QAccessible::Description);
}

// The problem as the pupil would read it off the screen.
QString ReadingOf(const TFm& form) {
    QStringList parts;
    for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
        const QString text = form.Box(b)->text();
        parts << (text.isEmpty() ? QStringLiteral("case vide") : text);
    }
    return QStringLiteral("%1 sur %2 égale %3 sur %4").arg(parts[0], parts[1], parts[2], parts[3]);
}

TEST_F(Accessibility, EveryControlHasAFrenchNameAndItsRole) {
    struct Expected {
        QWidget* widget;
        QAccessible::Role role;
        const char* name;
    };
    TFm& f = *form_;
    const Expected table[] = {
        // Announced as a window, not as a bare scrolling pane.
        {&f, QAccessible::Window, "TOLVERANE"},
        {f.Edit1, QAccessible::EditableText, "numérateur de gauche"},
        {f.Edit2, QAccessible::EditableText, "dénominateur de gauche"},
        {f.Edit3, QAccessible::EditableText, "numérateur de droite"},
        {f.Edit4, QAccessible::EditableText, "dénominateur de droite"},
        {f.Button1, QAccessible::Button, "Nouvelle série"},
        {f.Button2, QAccessible::Button, "Valider"},
        {f.Button3, QAccessible::Button, "Quitter"},
        {f.appear, QAccessible::CheckBox, "Pavé numérique à l'écran"},
        {f.pavenum, QAccessible::Grouping, "pavé numérique"},
        // The bars and the sign are spoken as what they mean, not as glyphs.
        {f.Label1, QAccessible::StaticText, "barre de fraction"},
        {f.Label2, QAccessible::StaticText, "barre de fraction"},
        {f.Label3, QAccessible::StaticText, "égale"},
        {f.Label4, QAccessible::StaticText,
         "CLIQUEZ SUR NOUVELLE SERIE POUR DEMARRER.  TROIS NOMBRES APPARAISSENT."},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        QAccessibleInterface* iface = Accessible(row.widget);
        EXPECT_EQ(iface->role(), row.role);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(row.name));
    }
    for (QWidget* control : {static_cast<QWidget*>(f.Button1), static_cast<QWidget*>(f.Button2),
                             static_cast<QWidget*>(f.Button3), static_cast<QWidget*>(f.appear)}) {
        EXPECT_FALSE(Accessible(control)->text(QAccessible::Description).isEmpty())
            << Accessible(control)->text(QAccessible::Name).toStdString();
    }

    const char* keys[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "annuler"};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        QAccessibleInterface* iface = Accessible(KeypadButtons[i]);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(keys[i]));
        EXPECT_FALSE(iface->text(QAccessible::Description).isEmpty()) << keys[i];
    }
}

TEST_F(Accessibility, BoxesTellWhetherTheyCanBeWritten) {
    PressAndSettle(form_->Button1);
    const auto hidden = form_->State().HiddenBox;
    for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
        QAccessibleInterface* iface = Accessible(form_->Box(b));
        EXPECT_EQ(iface->state().readOnly, b != hidden) << int(b);
        EXPECT_EQ(iface->state().focused, b == hidden) << int(b);
    }
}

// A pupil who only hears the window: reads the three numbers, finds the empty
// box, works out the answer from what was read, writes it and validates.
TEST_F(Accessibility, AWholeSeriesCanBePlayedThroughTheBridge) {
    NoticeReader reader;
    PressAndSettle(form_->Button1);
    for (int question = 1; question <= drill::kSeriesLength; ++question) {
        SCOPED_TRACE(question);
        long n[5] = {};
        std::optional<drill::BoxNumber> empty;
        for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
            QAccessibleTextInterface* text = Accessible(form_->Box(b))->textInterface();
            ASSERT_NE(text, nullptr);
            const QString shown = text->text(0, text->characterCount());
            if (shown.isEmpty()) {
                ASSERT_FALSE(empty.has_value());
                empty = b;
            }
            n[b] = shown.toLong();
        }
        ASSERT_TRUE(empty.has_value());
        // a/b = c/d: the missing number times the one diagonal to it equals the
        // product of the other two.
        const drill::BoxNumber e = *empty;
        const auto divisor = static_cast<drill::BoxNumber>(5 - e);
        long answer = 1;
        for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
            if (b != e && b != divisor) {
                answer *= n[b];
            }
        }
        answer /= n[divisor];

        QAccessibleInterface* box = Accessible(form_->Box(e));
        box->editableTextInterface()->insertText(0, QString::number(answer));
        EXPECT_EQ(form_->Box(e)->text(), QString::number(answer));
        PressAndSettle(form_->Button2);
        ASSERT_EQ(reader.notices.size(),
                  static_cast<std::size_t>(question) + (question == drill::kSeriesLength ? 1 : 0));
    }
    for (const auto& notice : reader.notices) {
        EXPECT_EQ(notice.role, QAccessible::AlertMessage);
    }
    EXPECT_EQ(reader.notices.front().text, QString::fromUtf8(drill::kRight.data()));
    EXPECT_EQ(reader.notices.back().text, QStringLiteral("Votre score est 10 sur 10."));
    EXPECT_TRUE(form_->Button1->isVisible());
}

// The number that belongs in the empty box, worked out from the three shown.
long AnswerOf(const TFm& form) {
    const drill::BoxNumber empty = form.State().HiddenBox;
    const auto diagonal = static_cast<drill::BoxNumber>(5 - empty);
    long product = 1;
    for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
        if (b != empty && b != diagonal) {
            product *= form.Box(b)->text().toLong();
        }
    }
    return product / form.Box(diagonal)->text().toLong();
}

void Answer(TFm& form, long answer) {
    Accessible(form.Box(form.State().HiddenBox))
        ->editableTextInterface()
        ->insertText(0, QString::number(answer));
    PressAndSettle(form.Button2);
}

// A screen reader says a box's description as the box takes the focus: the box
// to fill carries the whole problem. (The order of the events that makes the
// reader say it is checked with the real reader, under tests/orca.)
TEST_F(Accessibility, EachProblemIsToldWholeAsItsBoxTakesTheFocus) {
    NoticeReader reader;
    // Reached by "Nouvelle série", by a right answer, by "Suivant" after a wrong one.
    for (int question = 1; question <= 3; ++question) {
        SCOPED_TRACE(question);
        if (question == 3) {
            Answer(*form_, AnswerOf(*form_) + 1);
        }
        if (question == 1) {
            PressAndSettle(form_->Button1);
        } else if (question == 2) {
            Answer(*form_, AnswerOf(*form_));
        } else if (question == 3) {
            PressAndSettle(form_->Button2); // "Suivant"
        }
        const auto hidden = form_->State().HiddenBox;
        NumberBox* box = form_->Box(hidden);
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(Description(box),
                  QStringLiteral("Question %1 sur 10. %2. Écrivez le %3.")
                      .arg(question)
                      .arg(ReadingOf(*form_).replace(0, 1, ReadingOf(*form_).at(0).toUpper()))
                      .arg(box->accessibleName()));
        for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
            if (b != hidden) {
                EXPECT_TRUE(Description(form_->Box(b)).isEmpty()) << int(b);
            }
        }
    }
}

// After a wrong answer's notice, the focused button says the correction and the
// corrected box says it was corrected; both go once the next problem comes.
TEST_F(Accessibility, ACorrectionIsToldBySuivantAndByTheCorrectedBox) {
    NoticeReader reader;
    PressAndSettle(form_->Button1);
    const QString before = Description(form_->Button2);
    const auto hidden = form_->State().HiddenBox;
    const long answer = AnswerOf(*form_);
    Answer(*form_, answer + 1);

    ASSERT_EQ(form_->Button2->text(), QStringLiteral("Suivant"));
    EXPECT_EQ(Description(form_->Button2),
              QStringLiteral("La bonne réponse était %1 : %2.").arg(answer).arg(ReadingOf(*form_)));
    EXPECT_EQ(Description(form_->Box(hidden)), QStringLiteral("réponse corrigée"));

    PressAndSettle(form_->Button2);
    EXPECT_EQ(Description(form_->Button2), before);
    for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
        EXPECT_NE(Description(form_->Box(b)), QStringLiteral("réponse corrigée")) << int(b);
    }
}

// Each correction is told once: by "Suivant" after its notice, or, for the last
// answer, which no "Suivant" follows, with the score.
TEST_F(Accessibility, EveryCorrectionIsToldOnceTheLastWithTheScore) {
    // Two series in a row, as a class would play them.
    for (const int wrong : {1, drill::kSeriesLength}) {
        SCOPED_TRACE(wrong);
        NoticeReader reader;
        PressAndSettle(form_->Button1);
        QStringList corrections;
        for (int question = 1; question <= drill::kSeriesLength; ++question) {
            const long answer = AnswerOf(*form_);
            Answer(*form_, question == wrong ? answer + 1 : answer);
            if (question == wrong) {
                corrections << QStringLiteral("La bonne réponse était %1 : %2.")
                                   .arg(answer)
                                   .arg(ReadingOf(*form_));
            }
            if (form_->Button2->isVisible() &&
                form_->Button2->text() == QStringLiteral("Suivant")) {
                EXPECT_EQ(Description(form_->Button2), corrections.back());
                PressAndSettle(form_->Button2);
            }
        }
        ASSERT_EQ(reader.notices.size(), static_cast<std::size_t>(drill::kSeriesLength) + 1);
        for (std::size_t i = 0; i + 1 < reader.notices.size(); ++i) {
            EXPECT_TRUE(reader.notices[i].okDescription.isEmpty()) << i;
        }
        EXPECT_EQ(reader.notices.back().text, QStringLiteral("Votre score est 9 sur 10."));
        EXPECT_EQ(reader.notices.back().okDescription,
                  wrong == drill::kSeriesLength ? corrections.back() : QString());
        EXPECT_NE(Description(form_->Button2), corrections.back());
    }
}

// Qt's line edit gives each attribute run as empty, which makes a screen reader
// end the line early and cut the number's last digit.
TEST_F(Accessibility, ABoxTextIsOneAttributeRunOverTheWholeNumber) {
    PressAndSettle(form_->Button1);
    for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
        QAccessibleTextInterface* text = Accessible(form_->Box(b))->textInterface();
        ASSERT_NE(text, nullptr);
        const int length = text->characterCount();
        for (int offset = 0; offset < length; ++offset) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0) << int(b) << " at " << offset;
            EXPECT_EQ(end, length) << int(b) << " at " << offset;
        }
        EXPECT_EQ(text->text(0, length), form_->Box(b)->text());
    }
}

// Each main control's description is its own.
TEST_F(Accessibility, DescriptionsAreDistinct) {
    PressAndSettle(form_->Button1);
    QStringList descriptions;
    for (QWidget* control :
         {static_cast<QWidget*>(form_->Button1), static_cast<QWidget*>(form_->Button2),
          static_cast<QWidget*>(form_->Button3), static_cast<QWidget*>(form_->appear)}) {
        descriptions << Description(control);
    }
    descriptions.removeDuplicates();
    EXPECT_EQ(descriptions.size(), 4) << descriptions.join(u'|').toStdString();
}

TEST_F(Accessibility, HiddenButtonsAndReadOnlyBoxesRefuseTheBridge) {
    PressAndSettle(form_->Button2); // hidden before a series
    EXPECT_EQ(form_->State().QuestionNumber, 0);

    PressAndSettle(form_->Button1);
    const auto hidden = form_->State().HiddenBox;
    PressAndSettle(KeypadButtons[7]); // the keypad is hidden
    EXPECT_EQ(form_->State().KeypadValue, 0);

    const drill::BoxNumber shown = hidden == 1 ? 2 : 1;
    const QString before = form_->Box(shown)->text();
    QAccessibleInterface* iface = Accessible(form_->Box(shown));
    iface->setText(QAccessible::Value, QStringLiteral("99"));
    iface->editableTextInterface()->insertText(0, QStringLiteral("5"));
    iface->editableTextInterface()->deleteText(0, 1);
    EXPECT_EQ(form_->Box(shown)->text(), before);
}

// While a notice is open, nothing in the main window reacts and the drill is
// not entered a second time.
TEST_F(Accessibility, NothingBehindAnOpenNoticeReacts) {
    PressAndSettle(form_->Button1);
    const auto hidden = form_->State().HiddenBox;
    form_->appear->setChecked(true);

    struct Seen {
        bool ran = false;
        std::uint8_t question = 0;
        bool checked = false;
        QString text;
        bool closed = true;
    } seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        Press(form_->Button2);
        Press(KeypadButtons[3]);
        Accessible(form_->appear)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::toggleAction());
        Accessible(form_->Box(hidden))->setText(QAccessible::Value, QStringLiteral("42"));
        QTest::qWait(300);
        seen = {true, form_->State().QuestionNumber, form_->appear->isChecked(),
                form_->Box(hidden)->text(), form_->close()};
        box->accept();
    });
    form_->Button2->click(); // an empty box: judged wrong, the notice opens

    ASSERT_TRUE(seen.ran);
    EXPECT_EQ(seen.question, 1); // not yet advanced: CheckAnswer is still inside the notice
    EXPECT_TRUE(seen.checked);
    EXPECT_TRUE(seen.text.isEmpty());
    EXPECT_FALSE(seen.closed);
    QTest::qWait(300); // let any click scheduled during the notice fall due
    EXPECT_EQ(form_->State().QuestionNumber, 2);
    EXPECT_EQ(form_->Button2->text(), QStringLiteral("Suivant"));
    EXPECT_TRUE(form_->isVisible());
}

} // namespace
