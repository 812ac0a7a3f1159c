#pragma once
// Makes a press of Space, Return or Enter act once on a button or a notice,
// however long the key is held: the keyboard's repeats of those keys reach
// only an editable text box, which keeps typing them. What a press does is
// left to the widgets.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <deque>
#include <set>
#include <utility>

class QApplication;

class HeldKeys final : public QObject, public QAbstractNativeEventFilter {
  public:
    // Where the platform does not flag repeats, a press of a key not yet
    // released is taken for a repeat.
    HeldKeys(QObject* parent, bool watchReleases);
    ~HeldKeys() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool watchReleases_;
    std::set<unsigned> down_; // native codes of the keys down, as the platform reported them
    // Presses of a key already down, by native code and time, until Qt delivers them.
    std::deque<std::pair<unsigned, unsigned long>> repeats_;
};

// Watches every key of the application; on X also asks the server to send a
// held key as repeated presses and one release, so that no repeat passes for
// a new press.
void MakeHeldKeysActOnce(QApplication& app);
