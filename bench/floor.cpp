// The least a Qt Widgets program pays for a window of the same controls as the
// drill's: default style, font and icon, nothing but the controls. Texts, places
// and what starts hidden match the drill's first frame, so both paint the same.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds a window from plain Qt widgets placed at fixed coordinates, shows it and runs the event
// loop. The positions and texts come from small local tables, each walked by a loop that creates
// its controls. Controls are children of the window, or of the group box inside it, so they are
// freed with it, and the window goes before the application object. No signal is connected, so a
// click on a button sets nothing else in motion.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(536, 267);

    const struct {
        int left, top;
        const char* text;
    } labels[] = {
        {156, 133, "___________"},
        {245, 133, "___________"},
        {230, 131, "="},
        {24, 8, "CLIQUEZ SUR NOUVELLE SERIE POUR DEMARRER.  TROIS NOMBRES APPARAISSENT."},
        {24, 32, "COMPLETEZ LA QUATRIEME FENETRE POUR QUE LES DEUX FRACTIONS SOIENT EGALES."},
        {24, 56, "CLIQUEZ SUR VALIDER POUR ENREGISTRER ET FAIRE CONTROLER VOTRE REPONSE."},
    };
    for (const auto& place : labels) {
        // Labels are created before the number boxes, so where their rectangles overlap the boxes
        // lie on top.
        auto* label = new QLabel(QString::fromUtf8(place.text), &window);
        label->move(place.left, place.top);
    }
    for (const QPoint place :
         {QPoint(160, 104), QPoint(160, 152), QPoint(248, 104), QPoint(248, 152)}) {
        (new QLineEdit(&window))->setGeometry(QRect(place, QSize(57, 34)));
    }
    const struct {
        int top;
        const char* caption;
        bool shown;
    } buttons[] = {{104, "Nouvelle série", true}, {152, "Valider", false}, {200, "Quitter", true}};
    for (const auto& place : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(place.caption), &window);
        button->setGeometry(32, place.top, 105, 33);
        // A child hidden explicitly before the window is shown stays hidden when window.show()
        // shows the others.
        button->setVisible(place.shown);
    }

    auto* keypad = new QGroupBox(&window);
    keypad->setGeometry(368, 120, 105, 125);
    keypad->hide();
    const struct {
        int left, top, width;
        const char* caption;
    } keys[] = {
        {64, 88, 25, "0"}, {16, 64, 25, "1"}, {40, 64, 25, "2"},       {64, 64, 25, "3"},
        {16, 40, 25, "4"}, {40, 40, 25, "5"}, {64, 40, 25, "6"},       {16, 16, 25, "7"},
        {40, 16, 25, "8"}, {64, 16, 25, "9"}, {16, 88, 49, "annuler"},
    };
    for (const auto& place : keys) {
        auto* key = new QPushButton(QString::fromUtf8(place.caption), keypad);
        // Positions count from the group box, not the window: "0" at 64, 88 lands at 432, 208 in
        // the window. Hiding the box keeps its keys off the screen too.
        key->setGeometry(place.left, place.top, place.width, 25);
    }
    (new QCheckBox(QString::fromUtf8("Pavé numérique à l'écran"), &window))
        ->setGeometry(352, 88, 145, 33);

    window.show();
    return app.exec();
}
