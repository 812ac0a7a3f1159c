#pragma once
// The result of a class series for the teacher, beside "Nouvelle série": the
// name box, the QR code that follows what is typed in it, and the same in
// words. Its texts, its place and what the code holds are the face's
// (result.h); when it is shown is the drill's.

#include "drill.h"

#include <QFrame>

class QLabel;
class QLineEdit;

class ResultPanel final : public QFrame {
  public:
    ResultPanel(const drill::Drill& drill, QWidget* parent);

    // Made afresh from the drill's series each time it is shown.
    void Refresh();
    QLineEdit* NameBox() const { return name_; }
    // The text the code shown holds.
    const std::string& Held() const { return held_; }

  private:
    void DrawCode();

    const drill::Drill& drill_;
    QLineEdit* name_ = nullptr;
    QLabel* code_ = nullptr;
    QLabel* words_ = nullptr;
    std::string held_;
};
