#include "saying.h"

#include "display_watch.h"
#include "layout.h"
#include "translation.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace {

const std::string kTitle(face::kTitle);

// The help's columns are laid out for a terminal's fixed width; a box of the
// platform's, in a proportional font, would break them at random. Each
// option's wrapped description is joined back into one paragraph instead, for
// the box to wrap.
std::string InParagraphs(const std::string& text) {
    QStringList lines;
    for (const QString& line : QString::fromStdString(text).split(u'\n')) {
        const auto indent =
            std::find_if(line.begin(), line.end(), [](QChar c) { return !c.isSpace(); }) -
            line.begin();
        if (indent > 2 && !lines.isEmpty() && !line.trimmed().isEmpty()) {
            lines.last() += u' ' + line.trimmed();
        } else {
            lines << line;
        }
    }
    return lines.join(u'\n').toStdString();
}

} // namespace

void SayFault(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    if (!StandardErrorSeen()) {
        ShowPlatformBox(kTitle, text, true);
    }
}

void SayBeforeWindow(const std::string& text, Said said, const DisplayProbe& probe, int& argc,
                     char** argv) {
    std::fputs(text.c_str(), said == Said::Help ? stdout : stderr);
    std::fflush(said == Said::Help ? stdout : stderr);
    if (StandardErrorSeen() ||
        ShowPlatformBox(kTitle, said == Said::Help ? InParagraphs(text) : text,
                        said == Said::Fault) ||
        CheckDisplay(probe) != DisplayState::Usable) {
        return;
    }
    DoWithoutSessionBus();
    DisplayWatch watch(probe, SayFault);
    QApplication app(argc, argv);
    watch.Answered();
    // A box nobody can see would wait for ever.
    if (const QString platform = QGuiApplication::platformName();
        platform == QStringLiteral("offscreen") || platform.startsWith(QStringLiteral("minimal"))) {
        return;
    }
    LoadQtTranslation(app);
    const QString words = QString::fromStdString(text).trimmed();
    QMessageBox box(said == Said::Help ? QMessageBox::Information : QMessageBox::Critical,
                    QString::fromStdString(kTitle), QString(), QMessageBox::Ok);
    if (said == Said::Help) {
        // The help is laid out in columns, as a terminal shows it.
        box.setTextFormat(Qt::RichText);
        box.setText(QStringLiteral("<pre>%1</pre>").arg(words.toHtmlEscaped()));
    } else {
        box.setTextFormat(Qt::PlainText);
        box.setText(words);
    }
    box.exec();
}
