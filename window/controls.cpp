#include "controls.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalBlocker>

bool AcceptsUserInput(const QWidget* widget) {
    if (!widget->isVisible() || !widget->isEnabled()) {
        return false;
    }
    const QWidget* modal = QApplication::activeModalWidget();
    return modal == nullptr || modal == widget->window();
}

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, &NumberBox::Guard);
}

void NumberBox::SetContents(const QString& text) {
    accepted_ = text;
    setText(text);
}

void NumberBox::SetColour(drill::Colour colour) {
    colour_ = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, colour == drill::Colour::clRed
                                     ? QColor(Qt::red)
                                     : QApplication::palette(this).color(QPalette::Base));
    setPalette(pal);
}

// The accessibility bridge writes through setText even into a read-only box and
// behind an open notice: undo any such change.
void NumberBox::Guard(const QString& text) {
    if (text == accepted_) {
        return;
    }
    if (isReadOnly() || !AcceptsUserInput(this)) {
        const QSignalBlocker block(this);
        setText(accepted_);
        return;
    }
    accepted_ = text;
}

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // Outside a dialog only an auto-default button takes Enter; it is still not
    // the default button, so Enter in a box presses nothing.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] {
        if (AcceptsUserInput(this)) {
            emit activated();
        }
    });
}

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
    // toggled, not clicked: an assistive tool toggles without clicking.
    connect(this, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked == shown_) {
            return;
        }
        if (!AcceptsUserInput(this)) {
            const QSignalBlocker block(this);
            setChecked(shown_);
            return;
        }
        shown_ = checked;
        emit changed();
    });
}

QString ApplicationTitle(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

void ShowPlainNotice(const QString& text) {
    // No parent: centred on the screen, and application-modal, so every other
    // window of the program is blocked while it is open.
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(QApplication::applicationFilePath()),
                    text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
        buttons->setCenterButtons(true);
    }
    if (const QWidget* active = QApplication::activeWindow()) {
        box.setScreen(active->screen());
    }
    box.exec();
}
