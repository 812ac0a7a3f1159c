/*
 * Shows a drill's outcome as a QR code and in words, both read from a drill the panel only
 * references, so the drill must outlive it. The constructor builds the widgets but leaves code and
 * words empty until Refresh fills them. After that, each change of the name redraws the code
 * alone; the words wait for the next Refresh.
 */
#include "result_panel.h"

#include "catalogue.h"
#include "result.h"
#include "result_code.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// As large as the panel's room lets a short result's code be drawn.
constexpr int kCodeRoom = 120;

} // namespace

ResultPanel::ResultPanel(const drill::Drill& drill, QWidget* parent)
    : QFrame(parent), drill_(drill) {
    setAccessibleName(Text(face::Tr(face::kResultName)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* show = new QLabel(Text(face::Tr(face::kShowTeacher)), this);
    auto* label = new QLabel(Text(face::Tr(face::kNameLabel)), this);
    name_ = new QLineEdit(this);
    // The limit counts UTF-16 units, while the code carries UTF-8, so an accented name can take
    // more bytes than this.
    name_->setMaxLength(face::kLongestName);
    name_->setAccessibleName(Text(face::Tr(face::kNameLabel)));
    label->setBuddy(name_);
    code_ = new QLabel(this);
    code_->setAlignment(Qt::AlignCenter);
    code_->setAccessibleName(Text(face::Tr(face::kResultName)));
    words_ = new QLabel(this);
    words_->setWordWrap(true);
    words_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(name_, 1);
    layout->addWidget(show, 0, Qt::AlignHCenter);
    layout->addLayout(row);
    layout->addWidget(code_, 1);
    layout->addWidget(words_);
    // textChanged also fires when the name is set by program, so the code follows that too.
    connect(name_, &QLineEdit::textChanged, this, &ResultPanel::DrawCode);
}

void ResultPanel::Refresh() {
    const QString words = Text(face::ResultWording(drill_.State()));
    words_->setText(words);
    code_->setAccessibleDescription(words);
    DrawCode();
}

void ResultPanel::DrawCode() {
    // Kept so that Held returns the very string passed to the encoder.
    held_ = face::ResultText(drill_.Chosen(), drill_.State(), name_->text().toStdString());
    code_->setPixmap(DrawnCode(held_, kCodeRoom));
}
