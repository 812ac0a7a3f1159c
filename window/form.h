#pragma once
// The drill's one window: its controls laid out from tables, the telling Board
// over them, and handlers that each pass one click on to the drill. It decides
// nothing itself; what is shown is the drill's business, what is told and when
// the telling Board's.

#include "controls.h"
#include "drill.h"
#include "layout.h"
#include "series_code.h"
#include "telling.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QApplication;
class QGroupBox;
class QLabel;
class ResultPanel;

class TFm final : public QMainWindow {
  public:
    // The default settings play the drill as it always was.
    explicit TFm(drill::Settings settings = {});
    ~TFm() override;

    NumberBox* Edit1 = nullptr;
    NumberBox* Edit2 = nullptr;
    NumberBox* Edit3 = nullptr;
    NumberBox* Edit4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    PushButton* Button1 = nullptr;
    PushButton* Button2 = nullptr;
    PushButton* Button3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QGroupBox* pavenum = nullptr;
    PushButton* Button4 = nullptr;
    PushButton* Button5 = nullptr;
    PushButton* Button6 = nullptr;
    PushButton* Button7 = nullptr;
    PushButton* Button8 = nullptr;
    PushButton* Button9 = nullptr;
    PushButton* Button10 = nullptr;
    PushButton* Button11 = nullptr;
    PushButton* Button12 = nullptr;
    PushButton* Button13 = nullptr;
    CheckBox* appear = nullptr;
    PushButton* Button14 = nullptr;

    void Button1Click();
    void Button3Click();
    void Button2Click();
    void appearClick();
    void Button13Click(PushButton* sender);
    void FormCreate();

    // The number box of drill box 1 to 4.
    NumberBox* Box(drill::BoxNumber box) const;
    // Any control by the face's name for it.
    QWidget* Control(face::Id id) const;
    // For tests and tools that need to know the expected answer.
    const drill::DrillState& State() const { return drill_.State(); }
    // The result for the teacher, hidden but at the end of a class series. Made
    // when first asked for: most runs never end a class series.
    ResultPanel* Result();
    // Over the keypad's corner, which gives way to it meanwhile.
    void ShowResult(bool shown);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateControls();

    std::array<QWidget*, face::kControlCount> controls_{};
    QWidget* canvas_ = nullptr;
    ResultPanel* result_ = nullptr;
    std::unique_ptr<face::Surface> surface_;
    std::unique_ptr<face::TellingBoard> board_;
    drill::ChosenRandom random_;
    drill::Drill drill_;
};

// The one window of the run.
extern TFm* Fm;
// Keypad keys by what they enter: 0 to 9, then "annuler".
extern std::array<PushButton*, 11> KeypadButtons;

// What the window needs of the application before it is built: its style,
// font, icon and held keys. The desktop's part is start/'s.
void PrepareForWindow(QApplication& app);
