#include "jouer.h"

#include "accessible.h"
#include "display.h"
#include "keys.h"
#include "placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QStyleFactory>

TFm* Fm = nullptr;
std::array<PushButton*, 11> KeypadButtons{};

namespace {

// Designed for a 536 x 267 client area, which with a classic 4-pixel frame and
// a 19-pixel title bar makes the 544 x 294 window the layout was drawn for.
constexpr QSize kClientSize(536, 267);
constexpr QPoint kWindowPlace(134, 106);

QFont DrillFont(int pixelSize) {
    // Comic Neue stands in where the first is missing; the system sans after it.
    // A family that is only an alias costs a fontconfig fallback search on every
    // font load, so it is asked for only when really installed.
    static const bool comicSans =
        QFontDatabase::families().contains(QStringLiteral("Comic Sans MS"));
    QFont font;
    if (comicSans) {
        font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
    } else {
        font.setFamilies({QStringLiteral("Comic Neue")});
    }
    font.setPixelSize(pixelSize);
    return font;
}

enum class Size : bool { Normal, Large };

struct LabelPlace {
    QLabel* TFm::*label;
    int left, top;
    const char* text;
    Size size;
    const char* spoken; // what a screen reader says instead of the bare glyphs
};

constexpr LabelPlace kLabels[] = {
    {&TFm::Label1, 156, 133, "___________", Size::Normal, "barre de fraction"},
    {&TFm::Label2, 245, 133, "___________", Size::Normal, "barre de fraction"},
    {&TFm::Label3, 230, 131, "=", Size::Large, "égale"},
    {&TFm::Label4, 24, 8, "CLIQUEZ SUR NOUVELLE SERIE POUR DEMARRER.  TROIS NOMBRES APPARAISSENT.",
     Size::Normal, nullptr},
    {&TFm::Label5, 24, 32,
     "COMPLETEZ LA QUATRIEME FENETRE POUR QUE LES DEUX FRACTIONS SOIENT EGALES.", Size::Normal,
     nullptr},
    {&TFm::Label6, 24, 56, "CLIQUEZ SUR VALIDER POUR ENREGISTRER ET FAIRE CONTROLER VOTRE REPONSE.",
     Size::Normal, nullptr},
};

struct BoxPlace {
    NumberBox* TFm::*box;
    int left, top;
    const char* name;
};

// In drill box order.
constexpr BoxPlace kBoxes[] = {
    {&TFm::Edit1, 160, 104, "numérateur de gauche"},
    {&TFm::Edit2, 160, 152, "dénominateur de gauche"},
    {&TFm::Edit3, 248, 104, "numérateur de droite"},
    {&TFm::Edit4, 248, 152, "dénominateur de droite"},
};
constexpr QSize kBoxSize(57, 34);

struct ButtonPlace {
    PushButton* TFm::*button;
    int top;
    const char* caption;
    void (TFm::*click)();
    bool shown;
    const char* description;
};

constexpr const char* kValidateDescription = "fait contrôler votre réponse";

constexpr ButtonPlace kButtons[] = {
    {&TFm::Button1, 104, "Nouvelle série", &TFm::Button1Click, true,
     "commence une série de dix fractions"},
    {&TFm::Button2, 152, "Valider", &TFm::Button2Click, false, kValidateDescription},
    {&TFm::Button3, 200, "Quitter", &TFm::Button3Click, true, "ferme le programme"},
};
constexpr int kButtonLeft = 32;
constexpr QSize kButtonSize(105, 33);

struct KeyPlace {
    PushButton* TFm::*button;
    int left, top, width;
    const char* caption;
    const char* description;
};

// By keypad index: digits 0 to 9, then "annuler". Neighbours overlap by a pixel.
constexpr KeyPlace kKeys[] = {
    {&TFm::Button13, 64, 88, 25, "0", "chiffre zéro"},
    {&TFm::Button4, 16, 64, 25, "1", "chiffre un"},
    {&TFm::Button5, 40, 64, 25, "2", "chiffre deux"},
    {&TFm::Button6, 64, 64, 25, "3", "chiffre trois"},
    {&TFm::Button7, 16, 40, 25, "4", "chiffre quatre"},
    {&TFm::Button8, 40, 40, 25, "5", "chiffre cinq"},
    {&TFm::Button9, 64, 40, 25, "6", "chiffre six"},
    {&TFm::Button10, 16, 16, 25, "7", "chiffre sept"},
    {&TFm::Button11, 40, 16, 25, "8", "chiffre huit"},
    {&TFm::Button12, 64, 16, 25, "9", "chiffre neuf"},
    {&TFm::Button14, 16, 88, 49, "annuler", "efface le nombre du pavé"},
};
constexpr int kKeyHeight = 25;
constexpr QRect kKeypadPlace(368, 120, 105, 125);
constexpr QRect kCheckBoxPlace(352, 88, 145, 33);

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

class ControlBoard final : public drill::Board {
  public:
    explicit ControlBoard(TFm& form) : form_(form) {}

    void SetBoxText(drill::BoxNumber box, const std::string& text) override {
        form_.Box(box)->SetContents(QString::fromStdString(text));
    }
    std::string GetBoxText(drill::BoxNumber box) const override {
        return form_.Box(box)->text().toStdString();
    }
    void SetBoxColor(drill::BoxNumber box, drill::Colour colour) override {
        form_.Box(box)->SetColour(colour);
        // Not by its colour alone: a new problem clears it.
        form_.Box(box)->setAccessibleDescription(
            colour == drill::Colour::clRed ? CorrectedBoxWording() : QString());
    }
    drill::Colour GetBoxColor(drill::BoxNumber box) const override {
        return form_.Box(box)->Colour();
    }
    void SetBoxReadOnly(drill::BoxNumber box, bool readOnly) override {
        form_.Box(box)->setReadOnly(readOnly);
    }
    // The box to fill carries the whole problem, so that a screen reader says it
    // as the box takes the focus, or as it changes if the box already had it.
    void FocusBox(drill::BoxNumber box) override {
        NumberBox* target = form_.Box(box);
        target->setAccessibleDescription(ProblemWording(form_.State().QuestionNumber, Texts(),
                                                        box - 1u, target->accessibleName()));
        target->setFocus(Qt::OtherFocusReason);
    }
    void SetNewSeriesVisible(bool visible) override {
        if (visible) {
            // The series is over: no box is to be filled any more.
            for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
                if (form_.Box(b)->Colour() != drill::Colour::clRed) {
                    form_.Box(b)->setAccessibleDescription(QString());
                }
            }
        }
        Show(form_.Button1, visible);
    }
    void SetValidateVisible(bool visible) override { Show(form_.Button2, visible); }
    // "Suivant" comes only after a correction, and says it.
    void SetValidateCaption(const std::string& caption) override {
        form_.Button2->setAccessibleDescription(
            caption == drill::kNext ? Correction() : QString::fromUtf8(kValidateDescription));
        form_.Button2->setText(QString::fromStdString(caption));
    }
    std::string GetValidateCaption() const override { return form_.Button2->text().toStdString(); }
    // A correction that no "Suivant" will tell, the last answer's, is told with
    // the notice that follows it: the score.
    void ShowNotice(const std::string& text) override {
        ShowPlainNotice(QString::fromStdString(text),
                        GetValidateCaption() == drill::kNext ? QString() : Correction());
    }

  private:
    // The correction of the corrected box in words; empty if none is.
    QString Correction() const {
        for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
            if (form_.Box(b)->Colour() == drill::Colour::clRed) {
                return CorrectionWording(Texts(), b - 1u);
            }
        }
        return {};
    }

    BoxTexts Texts() const {
        BoxTexts texts;
        for (drill::BoxNumber b = drill::kFirstBox; b <= drill::kLastBox; ++b) {
            texts[b - 1u] = form_.Box(b)->text();
        }
        return texts;
    }

    static void Show(QWidget* widget, bool visible) {
        if (visible) {
            widget->show();
        } else {
            HideKeepingNoFocus(widget);
        }
    }

    TFm& form_;
};

} // namespace

void PrepareApplication(QApplication& app) {
    // Fusion draws a read-only box in its own colour, never greyed.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Every widget is in the drill's font from its creation: a line edit lays out
    // its text in the application font before its own is set, and that would load
    // the system font for nothing. The notices keep the system's font.
    QApplication::setFont(DrillFont(11));
    app.setWindowIcon(IconOf("tolverane"));
    IdentifyToDesktop();
    MakeHeldKeysActOnce(app);
}

TFm::TFm() : board_(std::make_unique<ControlBoard>(*this)), drill_(*board_, random_) {
    Fm = this;
    setWindowTitle(QStringLiteral("TOLVERANE"));
    setWindowIcon(IconOf("window"));
    setFont(DrillFont(11));
    CreateControls();
    PlaceOnScreen(*this, QRect(kWindowPlace, kClientSize));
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
    canvas->setMinimumSize(kClientSize);
    canvas->setFont(font()); // the labels size themselves in it before the canvas is placed
    const QFont large = DrillFont(19);

    for (const auto& place : kLabels) {
        auto* label = new QLabel(QString::fromUtf8(place.text), canvas);
        if (place.size == Size::Large) {
            label->setFont(large);
        }
        label->setAutoFillBackground(true);
        label->move(place.left, place.top);
        label->adjustSize();
        if (place.spoken != nullptr) {
            label->setAccessibleName(QString::fromUtf8(place.spoken));
        }
        this->*place.label = label;
    }
    for (const auto& place : kBoxes) {
        auto* box = new NumberBox(canvas);
        box->setFont(large);
        box->setGeometry(QRect(QPoint(place.left, place.top), kBoxSize));
        box->setReadOnly(true);
        box->setAccessibleName(QString::fromUtf8(place.name));
        this->*place.box = box;
    }
    for (const auto& place : kButtons) {
        auto* button = new PushButton(QString::fromUtf8(place.caption), canvas);
        button->setGeometry(QRect(QPoint(kButtonLeft, place.top), kButtonSize));
        button->setAccessibleDescription(QString::fromUtf8(place.description));
        button->setVisible(place.shown);
        connect(button, &PushButton::activated, this, place.click);
        this->*place.button = button;
    }

    pavenum = new QGroupBox(canvas);
    pavenum->setGeometry(kKeypadPlace);
    pavenum->setAccessibleName(QStringLiteral("pavé numérique"));
    pavenum->hide();
    for (const auto& place : kKeys) {
        auto* key = new PushButton(QString::fromUtf8(place.caption), pavenum);
        key->setGeometry(place.left, place.top, place.width, kKeyHeight);
        key->setAccessibleDescription(QString::fromUtf8(place.description));
        connect(key, &PushButton::activated, this, [this, key] { Button13Click(key); });
        this->*place.button = key;
    }

    appear = new CheckBox(QStringLiteral("Pavé numérique à l'écran"), canvas);
    appear->setGeometry(kCheckBoxPlace);
    appear->setAccessibleDescription(QStringLiteral("affiche ou cache le pavé numérique"));
    connect(appear, &CheckBox::changed, this, &TFm::appearClick);

    // Opaque labels sit beneath the boxes they touch, as in the drawing.
    for (const auto& place : kLabels) {
        (this->*place.label)->lower();
    }

    // The keypad runs 1 to 9, then 0 and "annuler", as a pupil reads it.
    QWidget* order[] = {Button1,  Edit1,    Edit2,    Edit3,    Edit4,   Button2, Button3,
                        Button4,  Button5,  Button6,  Button7,  Button8, Button9, Button10,
                        Button11, Button12, Button13, Button14, appear};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    Button1->setFocus();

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
    return this->*kBoxes[box - 1].box;
}

void TFm::FormCreate() {
    drill_.Prepare();
    for (std::size_t i = 0; i < KeypadButtons.size(); ++i) {
        KeypadButtons[i] = this->*kKeys[i].button;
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
