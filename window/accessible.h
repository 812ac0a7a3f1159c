#pragma once
// What assistive tools receive beyond what Qt 6.4 gives them: the number box's
// own accessibility interface and a way to keep events about a control from them
// for a moment. What they are told is written in the face's words; what is
// shown, and when the focus moves, stays with the controls and the drill.

#include <cstdint>

class QLineEdit;
class QObject;
class QWidget;

// Which line edits are the window's number boxes, and whether the pupil could
// change one now: the controls' to say, so that this layer needs none of them.
struct NumberBoxRules {
    bool (*isNumberBox)(const QObject* object);
    bool (*writable)(const QLineEdit* box);
};

// Makes every number box use the interface below; once a QApplication exists.
void InstallNumberBoxAccessible(NumberBoxRules rules);

// While alive, the accessibility events about one object (any object if null)
// that match `kind` are dropped instead of reaching assistive tools.
class AccessibilityMute {
  public:
    enum class Kind : std::uint8_t {
        Everything,
        Selection, // the selection and the caret only
        Focus,     // focus changes only
        // Focus changes of everything but the object and what it holds.
        FocusElsewhere,
    };
    AccessibilityMute(const QObject* object, Kind kind);
    ~AccessibilityMute();
    AccessibilityMute(const AccessibilityMute&) = delete;
    AccessibilityMute& operator=(const AccessibilityMute&) = delete;

  private:
    bool outerMuting_;
    const QObject* outerObject_;
    Kind outerKind_;
};

// Tells assistive tools, once the events now queued are handled, which control
// of `window` has the focus, if any: for a focus given back while it is muted.
void AnnounceFocusLater(QWidget* window);
