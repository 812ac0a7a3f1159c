#pragma once
// Drives the window as a pupil would and answers its notices. Clicks and keys
// go in through the window's QWindow, so Qt's own hit testing, focus handling
// and blocking behind a modal box all apply. Every modal box that opens is
// recorded and dismissed, expected or not, so no test can wait on one forever.

#include "form.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace window_test {

// One modal box as it was shown.
struct Notice {
    QString text;
    QString title;
    QStringList buttons;
    bool okIsDefaultAndEscape = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool hasParent = false;
    Qt::WindowModality modality = Qt::NonModal;
    bool isMessageBox = false;
    QPoint offCentre; // from the middle of its screen
    bool okHasIcon = false;
};

// How the answering helper dismisses a notice.
enum class Dismiss { Click, Return, Enter, Space, Escape, CloseBox };

inline std::string DismissName(Dismiss how) {
    switch (how) {
    case Dismiss::Click:
        return "Click";
    case Dismiss::Return:
        return "Return";
    case Dismiss::Enter:
        return "Enter";
    case Dismiss::Space:
        return "Space";
    case Dismiss::Escape:
        return "Escape";
    case Dismiss::CloseBox:
        return "CloseBox";
    }
    return "?";
}

inline void PrintTo(Dismiss how, std::ostream* os) {
    *os << DismissName(how);
}

inline void Settle(int ms = 20) {
    QTest::qWait(ms);
}

// Runs the event loop until `done` holds or `ms` pass; says whether it held.
inline bool WaitFor(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) {
            return false;
        }
        QTest::qWait(2);
    }
    return true;
}

// A real left click at the centre of `widget`, delivered to its top-level window.
inline void Click(QWidget* widget) {
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(top, widget->rect().center()));
}

inline void PressKey(QWidget* top, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(top->windowHandle(), key, modifiers);
}

// Keystrokes carrying `text` one UTF-16 unit at a time, to whatever has the focus.
inline void Type(QWidget* top, const QString& text) {
    for (const QChar c : text) {
        const char ascii = c.toLatin1();
        const Qt::Key key = c.unicode() < 0x80 && ascii != 0
                                ? static_cast<Qt::Key>(QTest::asciiToKey(ascii))
                                : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, top->windowHandle(), key, QString(c), Qt::NoModifier);
    }
}

// Text committed by an input method, the way characters outside the keyboard
// arrive, into the control that holds the window's focus.
inline void Commit(QWidget* top, const QString& text) {
    QWidget* target = top->focusWidget();
    ASSERT_NE(target, nullptr) << "nothing has the focus to commit into";
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

// Polls for modal boxes while it lives; records each one and dismisses it.
class NoticeAnswerer {
  public:
    NoticeAnswerer() {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    NoticeAnswerer(const NoticeAnswerer&) = delete;
    NoticeAnswerer& operator=(const NoticeAnswerer&) = delete;

    void SetDismiss(Dismiss how) { dismiss_ = how; }
    // Runs once for each notice, while it is open, before it is dismissed.
    void OnNotice(std::function<void(QWidget& box)> hook) { hook_ = std::move(hook); }

    // The notices seen since the last call.
    std::vector<Notice> Take() { return std::exchange(seen_, {}); }
    QStringList TakeTexts() {
        QStringList texts;
        for (const Notice& notice : Take()) {
            texts << notice.text;
        }
        return texts;
    }

  private:
    // A notice stays up a few polls, as for a pupil reading it, so input
    // queued behind the click that opened it meets the open box.
    static constexpr int kPollsBeforeAnswer = 3;
    static constexpr int kPollsBeforeForcing = 500;

    // The open modal box, or failing that any dialog shown: a notice that
    // forgot to be modal must still be seen and dismissed.
    static QWidget* OpenBox() {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            return modal;
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && qobject_cast<QDialog*>(top) != nullptr) {
                return top;
            }
        }
        return nullptr;
    }

    void Poll() {
        QWidget* modal = OpenBox();
        if (modal == nullptr) {
            current_ = nullptr;
            return;
        }
        if (modal != current_) {
            current_ = modal;
            polls_ = 0;
            seen_.push_back(Describe(*modal));
            if (hook_) {
                hook_(*modal);
            }
        }
        if (OpenBox() != modal) {
            return; // the hook closed it
        }
        ++polls_;
        if (polls_ == kPollsBeforeAnswer) {
            Answer(*modal);
        } else if (polls_ > kPollsBeforeForcing) {
            ADD_FAILURE() << "a notice did not go away when answered: "
                          << Describe(*modal).text.toStdString();
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->done(0);
            } else {
                modal->close();
            }
        }
    }

    static Notice Describe(QWidget& modal) {
        Notice notice;
        notice.title = modal.windowTitle();
        notice.hasParent = modal.parentWidget() != nullptr;
        notice.modality = modal.windowModality();
        notice.offCentre = modal.geometry().center() - modal.screen()->availableGeometry().center();
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            notice.isMessageBox = true;
            notice.text = box->text();
            notice.icon = box->icon();
            for (QAbstractButton* button : box->buttons()) {
                notice.buttons << button->text();
            }
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            notice.okIsDefaultAndEscape =
                ok != nullptr && box->defaultButton() == ok && box->escapeButton() == ok;
            notice.okHasIcon = ok != nullptr && !ok->icon().isNull();
        }
        return notice;
    }

    void Answer(QWidget& modal) {
        QWindow* window = modal.windowHandle();
        auto* box = qobject_cast<QMessageBox*>(&modal);
        switch (dismiss_) {
        case Dismiss::Click:
            if (box != nullptr && !box->buttons().isEmpty()) {
                Click(box->buttons().front());
                return;
            }
            break;
        case Dismiss::Return:
            QTest::keyClick(window, Qt::Key_Return);
            return;
        case Dismiss::Enter:
            QTest::keyClick(window, Qt::Key_Enter);
            return;
        case Dismiss::Space:
            QTest::keyClick(window, Qt::Key_Space);
            return;
        case Dismiss::Escape:
            QTest::keyClick(window, Qt::Key_Escape);
            return;
        case Dismiss::CloseBox:
            break;
        }
        // What the window manager sends for the title bar's close box.
        QCloseEvent close;
        QApplication::sendEvent(window, &close);
    }

    QTimer timer_;
    QPointer<QWidget> current_;
    int polls_ = 0;
    Dismiss dismiss_ = Dismiss::Click;
    std::function<void(QWidget&)> hook_;
    std::vector<Notice> seen_;
};

// The number that belongs in each box, left numerator first.
inline std::array<int, 4> BoxValues(const drill::DrillState& s) {
    if (s.ReducedSide == 1) {
        return {s.Numerator, s.Denominator, s.ScaledNumerator, s.ScaledDenominator};
    }
    return {s.ScaledNumerator, s.ScaledDenominator, s.Numerator, s.Denominator};
}

inline QString RightAnswer(const TFm& form) {
    return QString::number(BoxValues(form.State())[form.State().HiddenBox - 1]);
}

inline NumberBox* HiddenBox(const TFm& form) {
    return form.Box(form.State().HiddenBox);
}

// The member name of one of the window's controls, for messages.
inline std::string NameOf(const QWidget* widget) {
    if (widget == nullptr) {
        return "no control";
    }
    if (Fm != nullptr) {
        const std::pair<const QWidget*, const char*> names[] = {
            {Fm, "the window"},
            {Fm->Edit1, "Edit1"},
            {Fm->Edit2, "Edit2"},
            {Fm->Edit3, "Edit3"},
            {Fm->Edit4, "Edit4"},
            {Fm->Button1, "Button1"},
            {Fm->Button2, "Button2"},
            {Fm->Button3, "Button3"},
            {Fm->Button4, "Button4 (1)"},
            {Fm->Button5, "Button5 (2)"},
            {Fm->Button6, "Button6 (3)"},
            {Fm->Button7, "Button7 (4)"},
            {Fm->Button8, "Button8 (5)"},
            {Fm->Button9, "Button9 (6)"},
            {Fm->Button10, "Button10 (7)"},
            {Fm->Button11, "Button11 (8)"},
            {Fm->Button12, "Button12 (9)"},
            {Fm->Button13, "Button13 (0)"},
            {Fm->Button14, "Button14 (annuler)"},
            {Fm->appear, "appear"},
            {Fm->pavenum, "pavenum"},
        };
        for (const auto& [known, name] : names) {
            if (known == widget) {
                return name;
            }
        }
    }
    return widget->metaObject()->className();
}

// Everything a pupil could notice about the window, for "nothing happened" checks.
struct Look {
    QStringList texts;
    std::vector<drill::Colour> colours;
    std::vector<bool> readOnly;
    QString caption;
    bool newSeriesShown = false;
    bool validateShown = false;
    bool keypadShown = false;
    bool windowShown = false;
    QWidget* focus = nullptr;
    int question = 0;
    int score = 0;
    int keypadValue = 0;
    bool keypadLocked = false;

    bool operator==(const Look&) const = default;
};

inline Look LookOf(const TFm& form) {
    Look look;
    for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
        look.texts << form.Box(b)->text();
        look.colours.push_back(form.Box(b)->Colour());
        look.readOnly.push_back(form.Box(b)->isReadOnly());
    }
    look.caption = form.Button2->text();
    look.newSeriesShown = form.Button1->isVisible();
    look.validateShown = form.Button2->isVisible();
    look.keypadShown = form.pavenum->isVisible();
    look.windowShown = form.isVisible();
    look.focus = form.focusWidget();
    look.question = form.State().QuestionNumber;
    look.score = form.State().Score;
    look.keypadValue = form.State().KeypadValue;
    look.keypadLocked = form.State().KeypadLocked;
    return look;
}

inline void PrintTo(const Look& look, std::ostream* os) {
    *os << "{texts [" << look.texts.join(QStringLiteral("|")).toStdString() << "] caption "
        << look.caption.toStdString() << " new " << look.newSeriesShown << " validate "
        << look.validateShown << " keypad " << look.keypadShown << " window " << look.windowShown
        << " focus " << NameOf(look.focus) << " q " << look.question << " score " << look.score
        << " kv " << look.keypadValue << " locked " << look.keypadLocked << "}";
}

} // namespace window_test

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
