// The window's result for the teacher at the end of a class series: its QR
// code, drawn as the window draws it and read back (by zbarimg, or module by
// module under Windows), holds what was played and the name typed; with no
// code the board is as it always was.

#include "window_test_support.h"

#include "result.h"
#include "result_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <qrcodegen.hpp>
#endif

#include <memory>

namespace {

using namespace window_test;

#ifndef Q_OS_WIN
// The QR codes zbarimg reads in an image of `widget`, as UTF-8 texts.
QStringList CodesIn(QWidget* widget) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("shot.png"));
    EXPECT_TRUE(widget->grab().save(png));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"),
                QStringLiteral("-Sdisable"), QStringLiteral("-Sqrcode.enable"), png});
    EXPECT_TRUE(zbar.waitForFinished(60000));
    return QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}
#else
// zbarimg is a Linux program: under Windows the window's code is read module
// by module and compared with the code of each text it may hold.
QStringList CodesIn(QWidget* widget, const QStringList& candidates) {
    QImage shown;
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->pixmap().isNull()) {
            shown = label->pixmap().toImage();
        }
    }
    QStringList found;
    for (const QString& text : candidates) {
        const auto code = qrcodegen::QrCode::encodeText(text.toUtf8().constData(),
                                                        qrcodegen::QrCode::Ecc::MEDIUM);
        const int quiet = 4;
        const int side = code.getSize() + 2 * quiet;
        if (shown.isNull() || shown.width() != shown.height() || shown.width() % side != 0) {
            continue;
        }
        const int scale = shown.width() / side;
        bool same = true;
        for (int y = 0; y < side && same; ++y) {
            for (int x = 0; x < side && same; ++x) {
                const bool dark = code.getModule(x - quiet, y - quiet); // false outside
                same = (qGray(shown.pixel(x * scale + scale / 2, y * scale + scale / 2)) < 128) ==
                       dark;
            }
        }
        if (same) {
            found << text;
        }
    }
    return found;
}
#endif

class ResultWindow : public ::testing::Test {
  protected:
    void Open(drill::Settings settings) {
        form_ = std::make_unique<TFm>(std::move(settings));
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }
    void TearDown() override { form_.reset(); }

    // A whole series, each problem answered with `typed` ("=": right).
    void Play(const std::vector<QString>& typed) {
        Click(form_->Button1);
        for (const QString& given : typed) {
            Type(form_.get(), given == "=" ? RightAnswer(*form_) : given);
            Click(form_->Button2);
            if (form_->Button2->isVisible() && form_->Button2->text() == "Suivant") {
                Click(form_->Button2);
            }
        }
        notices_.TakeTexts();
    }

    std::unique_ptr<TFm> form_;
    NoticeAnswerer notices_;
};

TEST_F(ResultWindow, TheCodeHoldsWhatWasPlayedAndTheNameTyped) {
    Open({drill::Level::Cm1, "K7QD"});
    Play({"=", "=", "12", "=", "=", "=", "", "=", "=", "="});
    ResultPanel* result = form_->Result();
    ASSERT_TRUE(result->isVisible());
    EXPECT_FALSE(form_->appear->isVisible());
    EXPECT_FALSE(form_->pavenum->isVisible());
    // The series' number and its token, drawn as it ended.
    const QString held = "TOLV2;cm1;K7QD;1;" + QString::fromStdString(form_->State().Token) +
                         ";8;=,=,12,=,=,=,?,=,=,=;";
    const struct {
        QString typed;
        QString held;
    } kNames[] = {
        {"", held},
        {"  Léa  ", held + "Léa"},
        {"Éléonore-Hélène Müller", held + "Éléonore-Hélène Müll"},
    };
    for (const auto& name : kNames) {
        SCOPED_TRACE(name.typed.toStdString());
        result->NameBox()->setFocus();
        result->NameBox()->clear();
        Commit(form_.get(), name.typed);
        EXPECT_EQ(QString::fromStdString(result->Held()), name.held);
#ifndef Q_OS_WIN
        EXPECT_EQ(CodesIn(form_.get()), QStringList{name.held});
#else
        EXPECT_EQ(CodesIn(result, {name.held, held + "L"}), QStringList{name.held});
#endif
    }
    EXPECT_EQ(result->NameBox()->maxLength(), face::kLongestName);

    // A new series takes it away and gives the keypad's corner back.
    Click(form_->Button1);
    EXPECT_FALSE(result->isVisible());
    EXPECT_TRUE(form_->appear->isVisible());
}

TEST_F(ResultWindow, NoCodeNoResult) {
    Open({});
    Play(std::vector<QString>(drill::kSeriesLength, QStringLiteral("=")));
    EXPECT_FALSE(form_->Result()->isVisible());
    EXPECT_TRUE(form_->appear->isVisible());
#ifndef Q_OS_WIN
    EXPECT_EQ(CodesIn(form_.get()), QStringList{});
#else
    EXPECT_EQ(
        CodesIn(form_->Result(), {"TOLV2;cm1;;1;" + QString::fromStdString(form_->State().Token) +
                                  ";10;=,=,=,=,=,=,=,=,=,=;"}),
        QStringList{});
#endif
}

TEST_F(ResultWindow, TheNameBoxIsLabelledAndFollowsQuitter) {
    Open({drill::Level::Cm1, "K7QD"});
    Play(std::vector<QString>(drill::kSeriesLength, QStringLiteral("=")));
    QLineEdit* name = form_->Result()->NameBox();
    EXPECT_EQ(name->accessibleName(),
              QString::fromUtf8(face::kNameLabel.data(), qsizetype(face::kNameLabel.size())));
    form_->Button3->setFocus();
    PressKey(form_.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), name);
}

} // namespace
