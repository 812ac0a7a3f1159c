#pragma once
// A thin layer over Qt widgets for what the drill's window needs and Qt does not
// give directly: a number box whose colour is read back exactly, buttons and a
// check box that an assistive tool cannot use where the pupil could not, the
// plain notice box and the application title. No drill logic lives here.

#include "board.h"

#include <QCheckBox>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

// True when the pupil could reach the widget now: shown, enabled and not behind
// an open notice. Mouse and keys are filtered by Qt already; the accessibility
// bridge is not, so every action checks this.
bool AcceptsUserInput(const QWidget* widget);

// A single-line number box. Its colour is what the drill last set; read-only, it
// is drawn exactly like an editable one and refuses every change but the
// program's own, from the keyboard or through the accessibility interface.
class NumberBox final : public QLineEdit {
  public:
    explicit NumberBox(QWidget* parent);

    void SetContents(const QString& text);
    void SetColour(drill::Colour colour);
    drill::Colour Colour() const { return colour_; }

  protected:
    // Assistive tools hear the box once as it takes the focus, not its
    // selection changing first nor "deselected" as it is left.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void Guard(const QString& text);

    drill::Colour colour_ = drill::Colour::clWindow;
    QString accepted_; // the last text the program or the pupil legitimately put here
};

// A push button pressed by Enter or Space when it has the focus, and whose
// `activated` fires only for a press the pupil could have made.
class PushButton final : public QPushButton {
    Q_OBJECT
  public:
    PushButton(const QString& caption, QWidget* parent);

  signals:
    void activated();
};

// A check box whose `changed` fires on every accepted change of its state,
// whatever made it: mouse, Space or an assistive tool.
class CheckBox final : public QCheckBox {
    Q_OBJECT
  public:
    CheckBox(const QString& caption, QWidget* parent);

    // Stands at `designed`, and grows only where its font draws the caption
    // wider than the drawing allowed, as a substituted font may.
    void Place(const QRect& designed);

  signals:
    void changed();

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void Fit();

    bool shown_ = false; // the state last accepted
    QRect designed_;
};

// The executable's file name without its folder, cut at its first full stop,
// every character after the first in lower case.
QString ApplicationTitle(const QString& executablePath);

// One of the program's icons from the resources, in every size there is.
QIcon IconOf(const char* name);

// The plain modal notice: the text, no icon, one centred "OK" that Enter, Space,
// Escape and the close box all press, titled with the application title.
// Returns once it is dismissed. `alsoSaid`, if any, is heard by screen reader
// users after the text, as what the button tells; it is not shown.
void ShowPlainNotice(const QString& text, const QString& alsoSaid = {});
