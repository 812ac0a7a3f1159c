#pragma once
// What assistive tools receive beyond what Qt 6.4 gives them: the number box's
// own accessibility interface, a way to keep events about a control from them
// for a moment, and the spoken wording of a problem and of its correction.
// What is shown, and when the focus moves, stays with the controls and the drill.

#include <QString>
#include <array>

class QObject;

// Makes every number box use the interface below; once a QApplication exists.
void InstallNumberBoxAccessible();

// While alive, the accessibility events about one object that match `kind` are
// dropped instead of reaching assistive tools; events about others pass.
class AccessibilityMute {
  public:
    enum class Kind : bool {
        Everything,
        Selection, // the selection and the caret only
    };
    AccessibilityMute(const QObject* object, Kind kind);
    ~AccessibilityMute();
    AccessibilityMute(const AccessibilityMute&) = delete;
    AccessibilityMute& operator=(const AccessibilityMute&) = delete;

  private:
    const QObject* outerObject_;
    Kind outerKind_;
};

// The four boxes' texts in drill box order, as the pupil reads them.
using BoxTexts = std::array<QString, 4>;

// "Question 3 sur 10. Case vide sur 15 égale 40 sur 150. Écrivez le numérateur de gauche."
// `empty` is the index of the box to fill, `emptyName` what that box is called.
QString ProblemWording(int question, const BoxTexts& texts, std::size_t empty,
                       const QString& emptyName);

// "La bonne réponse était 4 : 4 sur 15 égale 40 sur 150."
QString CorrectionWording(const BoxTexts& texts, std::size_t corrected);

// What a corrected box says besides its number.
QString CorrectedBoxWording();
