#pragma once
// Makes a press of Space, Return or Enter act once on a button or a notice,
// however long the key is held: the keyboard's repeats of those keys reach
// only an editable text box, which keeps typing them. What a press does is
// left to the widgets.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <deque>
#include <utility>

class QApplication;

class HeldKeys final : public QObject, public QAbstractNativeEventFilter {
  public:
    // Where the platform does not flag repeats, a press is a repeat unless the
    // key itself was seen going down at that moment.
    HeldKeys(QObject* parent, bool watchStrokes);
    ~HeldKeys() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using Press = std::pair<unsigned, unsigned long>; // native code, time
    bool watchStrokes_;
    std::deque<Press> strokes_; // the keys going down, not yet delivered to a window
    std::deque<Press> repeats_; // presses that are repeats, until Qt delivers them
};

// Watches every key of the application; on X also asks the server for each
// key's own strokes, which it reports whatever window has the focus.
void MakeHeldKeysActOnce(QApplication& app);
