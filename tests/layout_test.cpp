// The window as drawn: every control's place, size, caption, font and initial
// visibility. Run at several scale factors: the layout is in device-independent
// pixels, so it must read the same at each while the picture gets denser.

#include "form.h"
#include "shown_window.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {

// Where the build drew the icons before taking their pixels.
const QString kIconDrawings = QStringLiteral(TOLVERANE_ICON_DRAWINGS);

using Layout = ShownWindow;

TEST_F(Layout, ControlsStandWhereTheyWereDrawn) {
    struct Place {
        QWidget* widget;
        QRect rect;
        const char* caption;
        int pixelSize;
        bool visible;
    };
    TFm& f = *form_;
    const auto text = [](QWidget* w) -> QString {
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            return b->text();
        }
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            return e->text();
        }
        return {};
    };
    const Place table[] = {
        {f.Edit1, {160, 104, 57, 34}, "", 19, true},
        {f.Edit2, {160, 152, 57, 34}, "", 19, true},
        {f.Edit3, {248, 104, 57, 34}, "", 19, true},
        {f.Edit4, {248, 152, 57, 34}, "", 19, true},
        {f.Button1, {32, 104, 105, 33}, "Nouvelle série", 11, true},
        {f.Button2, {32, 152, 105, 33}, "Valider", 11, false},
        {f.Button3, {32, 200, 105, 33}, "Quitter", 11, true},
        {f.pavenum, {368, 120, 105, 125}, "", 11, false},
        {f.appear, {352, 88, 145, 33}, "Pavé numérique à l'écran", 11, true},
        {f.Button10, {16, 16, 25, 25}, "7", 11, false},
        {f.Button11, {40, 16, 25, 25}, "8", 11, false},
        {f.Button12, {64, 16, 25, 25}, "9", 11, false},
        {f.Button7, {16, 40, 25, 25}, "4", 11, false},
        {f.Button8, {40, 40, 25, 25}, "5", 11, false},
        {f.Button9, {64, 40, 25, 25}, "6", 11, false},
        {f.Button4, {16, 64, 25, 25}, "1", 11, false},
        {f.Button5, {40, 64, 25, 25}, "2", 11, false},
        {f.Button6, {64, 64, 25, 25}, "3", 11, false},
        {f.Button14, {16, 88, 49, 25}, "annuler", 11, false},
        {f.Button13, {64, 88, 25, 25}, "0", 11, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(text(row.widget).toStdString());
        // The check box alone may grow, where this machine's font needs more room.
        const QRect drawn =
            row.widget == f.appear
                ? QRect(row.rect.topLeft(), row.rect.size().expandedTo(row.widget->sizeHint()))
                : row.rect;
        EXPECT_EQ(row.widget->geometry(), drawn);
        EXPECT_EQ(text(row.widget), QString::fromUtf8(row.caption));
        EXPECT_EQ(row.widget->font().pixelSize(), row.pixelSize);
        EXPECT_EQ(row.widget->isVisible(), row.visible);
    }
    for (QWidget* key : KeypadButtons) {
        EXPECT_EQ(key->parentWidget(), f.pavenum);
    }
}

// A machine without the drill's fonts draws the check box's caption in another,
// maybe wider: the box then grows to the right, and only then.
TEST_F(Layout, CheckBoxCaptionIsNeverClipped) {
    CheckBox* box = form_->appear;
    const QRect designed(352, 88, 145, 33);
    const QFont drawn = box->font();
    bool grew = false;
    for (const char* family : {"Comic Neue", "DejaVu Sans", "DejaVu Serif", "URW Bookman"}) {
        SCOPED_TRACE(family);
        QFont font = drawn;
        font.setFamilies({QString::fromLatin1(family)});
        box->setFont(font);
        const QSize needed = box->sizeHint();
        EXPECT_EQ(box->pos(), designed.topLeft());
        EXPECT_GE(box->width(), needed.width()) << "the caption is clipped";
        if (designed.width() >= needed.width()) {
            EXPECT_EQ(box->geometry(), designed);
        } else {
            EXPECT_EQ(box->width(), needed.width());
            grew = QFontInfo(font).family() == QString::fromLatin1(family) || grew;
        }
    }
    box->setFont(drawn);
    EXPECT_EQ(box->geometry(),
              QRect(designed.topLeft(), designed.size().expandedTo(box->sizeHint())));
    if (QFontInfo(drawn).family() == QStringLiteral("Comic Neue")) {
        EXPECT_TRUE(grew) << "no font here is wider than Comic Neue";
    }
}

TEST_F(Layout, LabelsReadAsDrawnAndSitBelowTheBoxes) {
    struct Row {
        QLabel* label;
        QPoint at;
        const char* text;
        int pixelSize;
    };
    TFm& f = *form_;
    const Row table[] = {
        {f.Label1, {156, 133}, "___________", 11},
        {f.Label2, {245, 133}, "___________", 11},
        {f.Label3, {230, 131}, "=", 19},
        {f.Label4,
         {24, 8},
         "CLIQUEZ SUR NOUVELLE SERIE POUR DEMARRER.  TROIS NOMBRES APPARAISSENT.",
         11},
        {f.Label5,
         {24, 32},
         "COMPLETEZ LA QUATRIEME FENETRE POUR QUE LES DEUX FRACTIONS SOIENT EGALES.",
         11},
        {f.Label6,
         {24, 56},
         "CLIQUEZ SUR VALIDER POUR ENREGISTRER ET FAIRE CONTROLER VOTRE REPONSE.",
         11},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.label->pos(), row.at);
        EXPECT_EQ(row.label->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(row.label->font().pixelSize(), row.pixelSize);
        EXPECT_TRUE(row.label->autoFillBackground());
        // Sized to its own text, so none is cut off.
        EXPECT_GE(row.label->width(),
                  row.label->fontMetrics().horizontalAdvance(row.label->text()));
    }
    // The bars overlap the boxes above them; the boxes must win.
    const QPoint insideEdit1 = f.Edit1->geometry().bottomLeft() + QPoint(10, -1);
    EXPECT_EQ(f.Edit1->parentWidget()->childAt(insideEdit1), f.Edit1);
}

TEST_F(Layout, WindowIsTitledAndSizedForItsContent) {
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("TOLVERANE"));
    EXPECT_EQ(form_->size(), QSize(536, 267));
    // Two different pictures: the window's own and the program's.
    const QImage own = form_->windowIcon().pixmap(32).toImage();
    EXPECT_FALSE(own.isNull());
    EXPECT_NE(own, QApplication::windowIcon().pixmap(32).toImage());
    // The pixels the window carries are the drawing's, colours and transparency alike.
    for (const auto& [icon, name] : {std::pair{form_->windowIcon(), "window"},
                                     std::pair{QApplication::windowIcon(), "tolverane"}}) {
        for (const int side : {32, 64}) {
            const QImage drawn =
                QImage(QStringLiteral("%1/%2-%3.png").arg(kIconDrawings).arg(name).arg(side))
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            ASSERT_FALSE(drawn.isNull()) << name << side;
            EXPECT_EQ(icon.pixmap(QSize(side, side), 1.0)
                          .toImage()
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      drawn)
                << name << side;
        }
    }
    EXPECT_TRUE(form_->Edit1->isReadOnly());
    EXPECT_FALSE(form_->appear->isChecked());
}

TEST_F(Layout, ScrollsWhenSmallerThanItsContentAndStaysTopLeftWhenLarger) {
    auto* scroll = form_->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    const QPoint edit1InWindow = form_->Edit1->mapTo(form_.get(), QPoint());

    form_->resize(300, 200);
    QApplication::processEvents();
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());

    form_->resize(800, 500);
    QApplication::processEvents();
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(form_->Edit1->mapTo(form_.get(), QPoint()), edit1InWindow);
}

// The picture is made at the screen's density: text is drawn sharp, not
// enlarged from a 1x bitmap.
TEST_F(Layout, PictureFollowsTheScaleFactor) {
    const qreal scale = form_->devicePixelRatioF();
    const QPixmap picture = form_->grab();
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), scale);
    EXPECT_EQ(picture.width(), qRound(form_->width() * scale));
    const QString wanted = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(scale, wanted.toDouble());
}

// Where the designed place and size fit the screen they are kept; where they
// do not, the window with its frame is moved, and shrunk if need be, onto the
// screen, and what no longer shows scrolls.
TEST_F(Layout, StaysWithinTheScreenWithItsFrame) {
    struct Row {
        QSize screen; // in device pixels
        qreal scale;
        QRect frame; // expected, in device-independent pixels
    };
    // The offscreen platform draws a frame of 2 device pixels, with no title bar.
    const Row table[] = {
        {{1920, 1080}, 1, {134, 106, 540, 271}}, {{1920, 1080}, 1.5, {134, 106, 538, 269}},
        {{1920, 1080}, 2, {134, 106, 538, 269}}, {{1024, 768}, 1, {134, 106, 540, 271}},
        {{1024, 768}, 2, {0, 106, 512, 269}},    {{640, 480}, 1, {100, 106, 540, 271}},
        {{640, 480}, 2, {0, 0, 320, 240}},
    };
    const qreal scale = form_->devicePixelRatioF();
    const QSize screen = form_->screen()->size() * scale;
    const Row* row = nullptr;
    for (const Row& candidate : table) {
        if (candidate.screen == screen && qFuzzyCompare(candidate.scale, scale)) {
            row = &candidate;
        }
    }
    ASSERT_NE(row, nullptr) << "no expectation for " << screen.width() << "x" << screen.height()
                            << " at scale " << scale;
    EXPECT_EQ(form_->frameGeometry(), row->frame);
    EXPECT_TRUE(form_->screen()->availableGeometry().contains(form_->frameGeometry()));

    auto* scroll = form_->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    const QSize content = scroll->widget()->minimumSize();
    EXPECT_EQ(scroll->horizontalScrollBar()->isVisible(), form_->width() < content.width());
    EXPECT_EQ(scroll->verticalScrollBar()->isVisible(),
              form_->height() < content.height() || scroll->horizontalScrollBar()->isVisible());
    // Every control can be scrolled into view.
    scroll->ensureWidgetVisible(form_->appear);
    QApplication::processEvents();
    EXPECT_TRUE(scroll->viewport()->rect().contains(
        form_->appear->mapTo(scroll->viewport(), form_->appear->rect().bottomRight())));
}

} // namespace
