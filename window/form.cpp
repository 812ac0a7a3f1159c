#include "form.h"

#include "accessible.h"
#include "keys.h"
#include "placement.h"
#include "result_panel.h"

#include "layout.h"
#include "result.h"
#include "telling.h"
#include "words.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>

TFm* Fm = nullptr;
std::array<PushButton*, 11> KeypadButtons{};

namespace {

QFont DrillFont(int pixelSize) {
    // The second family stands in where the first is missing; the system sans
    // after it. A family that is only an alias costs a fontconfig fallback search
    // on every font load, so it is asked for only when really installed.
    const auto family = [](std::size_t i) {
        const std::string_view name = face::kFontFamilies[i];
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    };
    static const bool first = QFontDatabase::families().contains(family(0));
    QFont font;
    if (first) {
        font.setFamilies({family(0), family(1)});
    } else {
        font.setFamilies({family(1)});
    }
    font.setPixelSize(pixelSize);
    // Whole-pixel glyphs, as Windows draws them: crisper at 11 pixels, and each
    // glyph is rasterised once per size instead of at several sub-pixel offsets,
    // which was most of what the window's text cost at start.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect Place(const face::Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

QRect Place(face::Id id) {
    return Place(face::Of(id).place);
}

struct LabelPlace {
    QLabel* TFm::*label;
    face::Id id;
};

constexpr LabelPlace kLabels[] = {
    {&TFm::Label1, face::Id::Label1}, {&TFm::Label2, face::Id::Label2},
    {&TFm::Label3, face::Id::Label3}, {&TFm::Label4, face::Id::Label4},
    {&TFm::Label5, face::Id::Label5}, {&TFm::Label6, face::Id::Label6},
};

// In drill box order, as face::kBoxes.
constexpr NumberBox* TFm::*kBoxes[] = {&TFm::Edit1, &TFm::Edit2, &TFm::Edit3, &TFm::Edit4};

struct ButtonPlace {
    PushButton* TFm::*button;
    face::Id id;
    void (TFm::*click)();
};

constexpr ButtonPlace kButtons[] = {
    {&TFm::Button1, face::kNewSeries, &TFm::Button1Click},
    {&TFm::Button2, face::kValidate, &TFm::Button2Click},
    {&TFm::Button3, face::kQuit, &TFm::Button3Click},
};

// By keypad index, as face::kKeys.
constexpr PushButton* TFm::*kKeys[] = {
    &TFm::Button13, &TFm::Button4,  &TFm::Button5,  &TFm::Button6,  &TFm::Button7,  &TFm::Button8,
    &TFm::Button9,  &TFm::Button10, &TFm::Button11, &TFm::Button12, &TFm::Button14,
};

// Hiding the focused button would hand the focus on; where it is hidden the
// pupil is meant to find no control focused.
void HideKeepingNoFocus(QWidget* widget) {
    if (widget->window()->focusWidget() == widget) {
        // Qt tells assistive tools of a cleared focus as of a focus given to the
        // widget, which they would then announce, hidden.
        const AccessibilityMute quiet(widget, AccessibilityMute::Kind::Focus);
        widget->clearFocus();
    }
    widget->hide();
}

// Nothing to say is a null string, as Qt leaves a description never set.
QString Said(const std::string& text) {
    return text.empty() ? QString() : QString::fromStdString(text);
}

// The window's controls as the telling board changes them.
class ControlSurface final : public face::Surface {
  public:
    explicit ControlSurface(TFm& form) : form_(form) {}

    void SetBoxText(drill::BoxNumber box, const std::string& text) override {
        form_.Box(box)->SetContents(QString::fromStdString(text));
    }
    std::string BoxText(drill::BoxNumber box) const override {
        return form_.Box(box)->text().toStdString();
    }
    void SetBoxColour(drill::BoxNumber box, drill::Colour colour) override {
        form_.Box(box)->SetColour(colour);
    }
    void SetBoxReadOnly(drill::BoxNumber box, bool readOnly) override {
        form_.Box(box)->setReadOnly(readOnly);
    }
    void SetDescription(face::Id id, const std::string& text) override {
        form_.Control(id)->setAccessibleDescription(Said(text));
    }
    void Focus(face::Id id) override { form_.Control(id)->setFocus(Qt::OtherFocusReason); }
    void Show(face::Id id, bool shown) override {
        if (shown) {
            form_.Control(id)->show();
        } else {
            HideKeepingNoFocus(form_.Control(id));
        }
    }
    void SetCaption(face::Id id, const std::string& caption) override {
        Button(id)->setText(QString::fromStdString(caption));
    }
    std::string Caption(face::Id id) const override { return Button(id)->text().toStdString(); }
    void ShowNotice(const std::string& text, const std::string& alsoSaid) override {
        ShowPlainNotice(QString::fromStdString(text), Said(alsoSaid));
    }
    void ShowResult(bool shown) override { form_.ShowResult(shown); }

  private:
    QAbstractButton* Button(face::Id id) const {
        return qobject_cast<QAbstractButton*>(form_.Control(id));
    }

    TFm& form_;
};

} // namespace

void PrepareForWindow(QApplication& app) {
    // Fusion draws a read-only box in its own colour, never greyed. Where it is
    // already the platform's style, a second one would only be made and dropped.
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    // Every widget is in the drill's font from its creation: a line edit lays out
    // its text in the application font before its own is set, and that would load
    // the system font for nothing. The notices keep the system's font.
    QApplication::setFont(DrillFont(face::kNormalPixels));
    app.setWindowIcon(IconOf("tolverane"));
    MakeHeldKeysActOnce(app);
}

TFm::TFm(drill::Settings settings)
    : surface_(std::make_unique<ControlSurface>(*this)),
      board_(std::make_unique<face::TellingBoard>(*surface_)), random_(settings.code),
      drill_(*board_, random_, std::move(settings)) {
    board_->Follow(drill_.State());
    Fm = this;
    setWindowTitle(Text(face::kTitle));
    setWindowIcon(IconOf("window"));
    setFont(DrillFont(face::kNormalPixels));
    CreateControls();
    PlaceOnScreen(*this, QRect(face::kWindowLeft, face::kWindowTop, face::kClientSize.width,
                               face::kClientSize.height));
    FormCreate();
}

TFm::~TFm() {
    if (Fm == this) {
        Fm = nullptr;
        KeypadButtons.fill(nullptr);
    }
}

void TFm::CreateControls() {
    auto* canvas = new QWidget;
    canvas->setMinimumSize(face::kClientSize.width, face::kClientSize.height);
    canvas->setFont(font()); // the labels size themselves in it before the canvas is placed
    const QFont large = DrillFont(face::kLargePixels);
    const auto note = [this](face::Id id, QWidget* widget) {
        controls_[static_cast<std::size_t>(id)] = widget;
        widget->setVisible(face::Of(id).shown);
    };

    for (const auto& place : kLabels) {
        const face::Control& control = face::Of(place.id);
        auto* label = new QLabel(Text(control.caption), canvas);
        if (control.font == face::Font::Large) {
            label->setFont(large);
        }
        label->setAutoFillBackground(true);
        label->move(control.place.left, control.place.top);
        label->adjustSize();
        if (face::AccessibleName(place.id) != control.caption) {
            label->setAccessibleName(Text(face::AccessibleName(place.id)));
        }
        note(place.id, label);
        this->*place.label = label;
    }
    for (std::size_t i = 0; i < std::size(kBoxes); ++i) {
        auto* box = new NumberBox(canvas);
        box->setFont(large);
        box->setGeometry(Place(face::kBoxes[i]));
        box->setReadOnly(true);
        box->setAccessibleName(Text(face::AccessibleName(face::kBoxes[i])));
        note(face::kBoxes[i], box);
        this->*kBoxes[i] = box;
    }
    for (const auto& place : kButtons) {
        auto* button = new PushButton(Text(face::Of(place.id).caption), canvas);
        button->setGeometry(Place(place.id));
        button->setAccessibleDescription(Text(face::Description(place.id)));
        connect(button, &PushButton::activated, this, place.click);
        note(place.id, button);
        this->*place.button = button;
    }

    pavenum = new QGroupBox(canvas);
    pavenum->setGeometry(Place(face::Id::pavenum));
    pavenum->setAccessibleName(Text(face::AccessibleName(face::Id::pavenum)));
    note(face::Id::pavenum, pavenum);
    for (std::size_t i = 0; i < std::size(kKeys); ++i) {
        const face::Id id = face::kKeys[i];
        auto* key = new PushButton(Text(face::Of(id).caption), pavenum);
        key->setGeometry(Place(id));
        key->setAccessibleDescription(Text(face::Description(id)));
        connect(key, &PushButton::activated, this, [this, key] { Button13Click(key); });
        note(id, key);
        this->*kKeys[i] = key;
    }

    appear = new CheckBox(Text(face::Of(face::Id::appear).caption), canvas);
    appear->Place(Place(face::Id::appear));
    appear->setAccessibleDescription(Text(face::Description(face::Id::appear)));
    connect(appear, &CheckBox::changed, this, &TFm::appearClick);
    note(face::Id::appear, appear);

    // Opaque labels sit beneath the boxes they touch, as in the drawing.
    for (const auto& place : kLabels) {
        (this->*place.label)->lower();
    }

    for (std::size_t i = 1; i < face::kTabOrder.size(); ++i) {
        setTabOrder(Control(face::kTabOrder[i - 1]), Control(face::kTabOrder[i]));
    }
    Control(face::kTabOrder[0])->setFocus();
    canvas_ = canvas;

    // Scroll bars when the window is smaller than its content; the controls stay
    // put when it is larger.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setWidget(canvas);
    // A main window, so that assistive tools announce it as one.
    setCentralWidget(scroll);
}

NumberBox* TFm::Box(drill::BoxNumber box) const {
    return this->*kBoxes[box - 1];
}

QWidget* TFm::Control(face::Id id) const {
    return controls_[static_cast<std::size_t>(id)];
}

void TFm::FormCreate() {
    drill_.Prepare();
    for (std::size_t i = 0; i < KeypadButtons.size(); ++i) {
        KeypadButtons[i] = this->*kKeys[i];
    }
}

void TFm::Button1Click() {
    drill_.StartSeries();
}
void TFm::Button2Click() {
    drill_.ValidateOrNext();
}
void TFm::Button3Click() {
    close();
}
ResultPanel* TFm::Result() {
    if (result_ == nullptr) {
        result_ = new ResultPanel(drill_, canvas_);
        result_->setGeometry(Place(face::kResultPlace));
        result_->hide();
        // The name box comes after "Quitter", before the keypad it stands over.
        setTabOrder(Control(face::kQuit), result_->NameBox());
        setTabOrder(result_->NameBox(), Control(face::kTabOrder[7]));
    }
    return result_;
}

void TFm::ShowResult(bool shown) {
    if (shown) {
        Result()->Refresh();
    }
    if (result_ != nullptr) {
        result_->setVisible(shown);
    }
    appear->setVisible(!shown);
    pavenum->setVisible(!shown && appear->isChecked());
}

void TFm::appearClick() {
    pavenum->setVisible(appear->isChecked());
}

void TFm::Button13Click(PushButton* sender) {
    for (std::size_t i = 0; i < KeypadButtons.size(); ++i) {
        if (KeypadButtons[i] == sender) {
            drill_.KeypadClick(static_cast<std::uint8_t>(i));
        }
    }
}

// Behind an open notice the window takes no close request, from whatever source;
// it closes normally once the notice is gone.
void TFm::closeEvent(QCloseEvent* event) {
    if (!AcceptsUserInput(this)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
