#include "controls.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QMessageBox>
#include <QPointer>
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

QIcon IconOf(const char* name) {
    QIcon icon;
    for (const int size : {32, 64}) {
        // Named as PNG with detection off, the reader does not load every image
        // plugin to ask whether it can read the file.
        QImageReader reader(QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(name)).arg(size),
                            "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

namespace {

// QMessageBox takes its final size only once shown, after it was placed, so it
// would stand off centre; it is centred again as it appears.
class CentredMessageBox final : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        move(screen()->availableGeometry().center() - frameGeometry().center() + pos());
    }
};

} // namespace

void ShowPlainNotice(const QString& text) {
    // The program's icon shows only on windows without their own, the notices:
    // decoded when the first one opens rather than at start-up.
    if (QGuiApplication::windowIcon().isNull()) {
        QGuiApplication::setWindowIcon(IconOf("tolverane"));
    }
    // No parent: centred on the screen, and application-modal, so every other
    // window of the program is blocked while it is open.
    CentredMessageBox box(QMessageBox::NoIcon,
                          ApplicationTitle(QApplication::applicationFilePath()), text,
                          QMessageBox::Ok);
    box.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // some desktop themes add one
    box.setEscapeButton(QMessageBox::Ok);
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
        buttons->setCenterButtons(true);
    }
    // Nothing hands the activation back to a parentless box's predecessor: without
    // this the keyboard would reach no window once the notice is gone.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    if (previous != nullptr) {
        box.setScreen(previous->screen()); // the pupil's monitor, where there are several
    }
    box.exec();
    if (previous != nullptr && previous->isVisible()) {
        QApplication::setActiveWindow(previous);
    }
}
