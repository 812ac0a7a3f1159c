#pragma once
// Makes a press of Space, Return or Enter act once on a button or a notice,
// however long the key is held: the keyboard's repeats of those keys reach
// only an editable text box, which keeps typing them. What a press does is
// left to the widgets.

#include <QObject>
#include <set>

class QApplication;

class HeldKeys final : public QObject {
  public:
    explicit HeldKeys(QObject* parent) : QObject(parent) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::set<int> held_; // pressing keys not yet released
};

// Watches every key of the application; on X also asks the server to send a
// held key as repeated presses and one release, so that no repeat passes for
// a new press.
void MakeHeldKeysActOnce(QApplication& app);
