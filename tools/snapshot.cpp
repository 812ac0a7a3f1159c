// Renders the window in its main states to PNG files, for the README and for a
// look by eye: tolverane-snapshot OUTPUT_DIR. Runs on the offscreen platform
// unless another is asked for; QT_SCALE_FACTOR=2 renders at double density.

#include "form.h"
#include "prepare.h"
#include "result_panel.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

void Save(QWidget* widget, const QDir& dir, const char* name) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
}

// Runs `action`, which opens a notice; the notice is pictured, then dismissed.
void ThroughNotice(const QDir& dir, const char* picture, const std::function<void()>& action) {
    QTimer::singleShot(0, [&dir, picture] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (picture != nullptr) {
                Save(box, dir, picture);
            }
            box->accept();
        }
    });
    action();
}

// The number that belongs in the box to fill.
QString RightAnswer(const TFm& form) {
    const drill::DrillState& s = form.State();
    const bool onLeft = s.HiddenBox <= 2;
    const bool numerator = s.HiddenBox % 2 == 1;
    if ((s.ReducedSide == 1) == onLeft) {
        return QString::number(numerator ? s.Numerator : s.Denominator);
    }
    return QString::number(numerator ? s.ScaledNumerator : s.ScaledDenominator);
}

// A class series played to its end, two answers wrong: the result for the teacher.
void ClassSeries(const QDir& dir) {
    TFm form(drill::Settings{drill::Level::Cm1, "K7QD"});
    form.show();
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->accept();
        }
    });
    dismiss.start(5);
    form.Button1->click();
    for (const char* given : {"=", "=", "12", "=", "=", "=", "", "=", "=", "="}) {
        const QString typed = QString::fromUtf8(given);
        form.Box(form.State().HiddenBox)->insert(typed == "=" ? RightAnswer(form) : typed);
        form.Button2->click();
        if (form.Button2->isVisible() && form.Button2->text() == QStringLiteral("Suivant")) {
            form.Button2->click();
        }
    }
    dismiss.stop();
    form.Result()->NameBox()->insert(QStringLiteral("Léa"));
    QApplication::processEvents();
    Save(&form, dir, "result.png");
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: tolverane-snapshot OUTPUT_DIR\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    dir.mkpath(QStringLiteral("."));
    PrepareApplication(app);
    TFm form;
    form.show();
    QApplication::processEvents();
    Save(&form, dir, "idle.png");

    form.Button1->click();
    form.Box(form.State().HiddenBox)->insert(QStringLiteral("1"));
    Save(&form, dir, "problem.png");

    form.Box(form.State().HiddenBox)->SetContents(QStringLiteral("0"));
    ThroughNotice(dir, "notice.png", [&form] { form.Button2->click(); });
    Save(&form, dir, "correction.png");

    form.appear->click();
    form.Button2->click(); // "Suivant"
    KeypadButtons[1]->click();
    KeypadButtons[2]->click();
    Save(&form, dir, "keypad.png");

    ClassSeries(dir);
    return 0;
}
