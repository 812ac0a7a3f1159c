#include "controls.h"

#include "accessible.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIconEngine>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QResource>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QWindow>
#include <algorithm>
#include <array>

bool AcceptsUserInput(const QWidget* widget) {
    if (!widget->isVisible() || !widget->isEnabled()) {
        return false;
    }
    const QWidget* modal = QApplication::activeModalWidget();
    return modal == nullptr || modal == widget->window();
}

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {
    InstallNumberBoxAccessible(
        {[](const QObject* object) { return dynamic_cast<const NumberBox*>(object) != nullptr; },
         [](const QLineEdit* box) { return !box->isReadOnly() && AcceptsUserInput(box); }});
    connect(this, &QLineEdit::textChanged, this, &NumberBox::Guard);
}

// The program's own writes are told to assistive tools as a whole, when the
// focus or a description changes; their text and caret events would come first
// and hide the focus change that follows.
void NumberBox::SetContents(const QString& text) {
    accepted_ = text;
    const AccessibilityMute quiet(this, AccessibilityMute::Kind::Everything);
    setText(text);
}

void NumberBox::focusInEvent(QFocusEvent* event) {
    const AccessibilityMute quiet(this, AccessibilityMute::Kind::Selection);
    QLineEdit::focusInEvent(event);
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
    const AccessibilityMute quiet(this, AccessibilityMute::Kind::Selection);
    QLineEdit::focusOutEvent(event);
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

void CheckBox::Place(const QRect& designed) {
    designed_ = designed;
    Fit();
}

void CheckBox::changeEvent(QEvent* event) {
    QCheckBox::changeEvent(event);
    if (event->type() == QEvent::FontChange && designed_.isValid()) {
        Fit();
    }
}

void CheckBox::Fit() {
    setGeometry(QRect(designed_.topLeft(), designed_.size().expandedTo(sizeHint())));
}

QString ApplicationTitle(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) {
        name.truncate(dot);
    }
    return name.left(1) + name.mid(1).toLower();
}

namespace {

// Decodes a size of the icon only when something draws it: the offscreen
// platform never does, and a desktop asks for one or two sizes.
class ResourceIconEngine final : public QIconEngine {
  public:
    explicit ResourceIconEngine(QLatin1String name) : name_(name) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const std::size_t pick = std::max(size.width(), size.height()) <= kSizes[0] ? 0 : 1;
        if (decoded_[pick].isNull()) {
            // The pixels as the build wrote them: premultiplied ARGB32, read in place.
            const QResource pixels(
                QStringLiteral(":/icons/%1-%2.argb").arg(name_).arg(kSizes[pick]));
            const int side = kSizes[pick];
            if (pixels.isValid() && pixels.compressionAlgorithm() == QResource::NoCompression &&
                pixels.size() == qint64(side) * side * 4) {
                decoded_[pick] = QPixmap::fromImage(
                    QImage(pixels.data(), side, side, QImage::Format_ARGB32_Premultiplied));
            }
        }
        return decoded_[pick].size() == size || decoded_[pick].isNull()
                   ? decoded_[pick]
                   : decoded_[pick].scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(kSizes[0], kSizes[0]), QSize(kSizes[1], kSizes[1])};
    }
    QIconEngine* clone() const override { return new ResourceIconEngine(*this); }

  private:
    static constexpr std::array<int, 2> kSizes{32, 64};
    QLatin1String name_;
    std::array<QPixmap, 2> decoded_;
};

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

QIcon IconOf(const char* name) {
    return QIcon(new ResourceIconEngine(QLatin1String(name)));
}

void ShowPlainNotice(const QString& text, const QString& alsoSaid) {
    // No parent: centred on the screen, and application-modal, so every other
    // window of the program is blocked while it is open.
    CentredMessageBox box(QMessageBox::NoIcon,
                          ApplicationTitle(QApplication::applicationFilePath()), text,
                          QMessageBox::Ok);
    box.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // some desktop themes add one
    box.button(QMessageBox::Ok)->setAccessibleDescription(alsoSaid);
    box.setEscapeButton(QMessageBox::Ok);
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
        buttons->setCenterButtons(true);
    }
    // Nothing hands the activation back to a parentless box's predecessor: without
    // this the keyboard would reach no window once the notice is gone.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    if (previous != nullptr) {
        box.setScreen(previous->screen()); // the pupil's monitor, where there are several
        // Still no widget parent, which would centre it on the window; but the
        // window's child for the desktop, which otherwise takes it for a window
        // of its own: on Wayland placed anywhere, and put behind the window.
        box.winId();
        box.windowHandle()->setTransientParent(previous->window()->windowHandle());
    }
    // A Wayland compositor gives the keyboard to the window behind when it is
    // clicked, and a program cannot ask for it back; Qt drops the keys sent
    // there, but a shortcut of the notice's own still takes Return. Only on
    // Wayland, where Qt flags a held key's repeats, which the shortcut lets pass.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
            auto* shortcut = new QShortcut(QKeySequence(key), &box, &box, &QDialog::accept,
                                           Qt::ApplicationShortcut);
            shortcut->setAutoRepeat(false);
        }
    }
    {
        // A late activation may give the window behind the focus while the
        // notice is open; assistive tools hear only the notice.
        const AccessibilityMute onlyTheNotice(&box, AccessibilityMute::Kind::FocusElsewhere);
        box.exec();
    }
    if (previous != nullptr && previous->isVisible()) {
        // What had the focus may be hidden as soon as this returns; assistive
        // tools are told of the focus once the window has settled.
        const AccessibilityMute quiet(nullptr, AccessibilityMute::Kind::Focus);
        QApplication::setActiveWindow(previous);
        AnnounceFocusLater(previous);
    }
}
