/*
 * Gives assistive tools a text interface onto the line edits that the installed rules pick out,
 * and holds back chosen accessibility events while a mute is alive. Qt asks the factory for an
 * interface to an object; text changes made through that interface are first put to the rules,
 * while moves of the caret and the selection are not. The mutes share a few plain globals with no
 * locking: the outermost puts a filter in as Qt's update handler, and nested ones only swap the
 * target and kind it reads. Each destructor puts back what its constructor found, so mutes must
 * end in the reverse of the order they began.
 */
#include "accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTimer>

namespace {

// Qt's own line edit interface reports each text attribute run as empty
// (start == end == offset), which makes a screen reader end the line one
// character early and read the number twice. This one reports one run over the
// whole text, and refuses every change the pupil could not make.
class NumberBoxAccessible final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
  public:
    explicit NumberBoxAccessible(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The caller turns the void* straight back into the interface it asked for. The bases sit
        // at different addresses inside this object, so each case converts to its own base first;
        // a bare `this` would point at the wrong one.
        switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Only the read-only flag decides this state. A box that the rules refuse for another
        // reason still reports itself editable, and the refusal comes when a write is tried.
        if (Box()->isReadOnly()) {
            state.readOnly = true;
        } else {
            state.editable = true;
        }
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? Box()->text() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
        } else if (Writable()) {
            Box()->setText(text);
        }
    }

    // Text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Box()->hasSelectedText()) {
            *startOffset = Box()->selectionStart();
            *endOffset = Box()->selectionEnd();
        }
    }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            Box()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            // Offsets are start and end, end excluded, while QLineEdit wants a start and a length:
            // 2 and 5 select the three characters from 2.
            Box()->setSelection(startOffset, endOffset - startOffset);
        }
    }
    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        return Box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Box()->text().size()); }
    QRect characterRect(int offset) const override {
        // The box draws its text left-aligned in its contents, centred vertically.
        const QString shown = Box()->text();
        // The place after the last character has no rectangle either: for "125", offsets 0 to 2
        // give one and 3 gives an empty one.
        if (offset < 0 || offset >= shown.size()) {
            return {};
        }
        const QFontMetrics metrics(Box()->font());
        const QRect contents = Box()->contentsRect();
        const int left =
            contents.left() + kTextMargin + metrics.horizontalAdvance(shown.left(offset));
        const QRect local(left, contents.center().y() - metrics.height() / 2,
                          metrics.horizontalAdvance(shown.at(offset)), metrics.height());
        // Interfaces speak in screen coordinates, so the rectangle worked out within the box is
        // mapped out here, and offsetAtPoint() maps the other way.
        return QRect(Box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Box()->cursorPositionAt(Box()->mapFromGlobal(point));
    }
    // There is no separate scrolling call: the line edit brings its caret into view, so the caret
    // really moves.
    void scrollToSubstring(int startIndex, int) override { Box()->setCursorPosition(startIndex); }
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Editable text.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (Writable()) {
            // Deleting comes here with an empty text and inserting with an empty range. On "125",
            // replacing 1 to 2 with "40" gives "1405". setText() leaves the caret at the end, so
            // it is then put just after the new text, here at 3.
            Box()->setText(Box()->text().replace(startOffset, endOffset - startOffset, text));
            Box()->setCursorPosition(startOffset + static_cast<int>(text.size()));
        }
    }

  private:
    static constexpr int kTextMargin = 2; // QLineEdit's own, left of the text

    // The constructor takes nothing but a QLineEdit, which is what makes this unchecked cast
    // valid.
    QLineEdit* Box() const { return static_cast<QLineEdit*>(widget()); }
    bool Writable() const;
};

// Both function pointers are null until InstallNumberBoxAccessible() fills them. It does so before
// it installs the factory, so no interface can exist without them.
NumberBoxRules numberBoxRules{};

bool NumberBoxAccessible::Writable() const {
    return numberBoxRules.writable(Box());
}

QAccessibleInterface* NumberBoxFactory(const QString&, QObject* object) {
    // The rule must say yes before the cast, since Qt offers objects of other classes too. A null
    // result lets Qt go on to its other factories.
    if (numberBoxRules.isNumberBox(object)) {
        return new NumberBoxAccessible(static_cast<QLineEdit*>(object));
    }
    return nullptr;
}

// The one mute in force; a nested one restores the outer one when it ends.
const QObject* mutedObject = nullptr;
AccessibilityMute::Kind mutedKind = AccessibilityMute::Kind::Everything;
QAccessible::UpdateHandler unmutedHandler = nullptr;

bool muting = false;

// An object counts as inside itself, and a null object is inside nothing.
bool IsInside(const QObject* object, const QObject* ancestor) {
    for (; object != nullptr; object = object->parent()) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

bool IsMuted(const QAccessibleEvent* event) {
    // Tested first because the target works the other way round here: its own events pass and the
    // others' are dropped. With a notice as the target, focus on its button passes, as the
    // button's parents lead to the notice, while focus on a box in another window is dropped.
    if (muting && mutedKind == AccessibilityMute::Kind::FocusElsewhere) {
        return event->type() == QAccessible::Focus && !IsInside(event->object(), mutedObject);
    }
    // The match is on the very object: events about its children still pass.
    if (!muting || (mutedObject != nullptr && event->object() != mutedObject)) {
        return false;
    }
    if (mutedKind == AccessibilityMute::Kind::Focus) {
        return event->type() == QAccessible::Focus;
    }
    switch (event->type()) {
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextCaretMoved:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
        return true;
    default:
        return mutedKind == AccessibilityMute::Kind::Everything;
    }
}

// Installed only while a mute is in force. Qt's own delivery is no handler at
// all, so an event that passes goes round again with the filter removed.
void FilterUpdate(QAccessibleEvent* event) {
    if (IsMuted(event)) {
        return;
    }
    if (unmutedHandler != nullptr) {
        unmutedHandler(event);
        return;
    }
    // updateAccessibility() calls the installed handler, so leaving the filter in place would
    // bring the event back here without end.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&FilterUpdate);
}

} // namespace

void InstallNumberBoxAccessible(NumberBoxRules rules) {
    // The latest rules replace the earlier ones on each call, while the static below installs the
    // factory once, however many boxes are made.
    numberBoxRules = rules;
    static const bool installed = [] {
        QAccessible::installFactory(&NumberBoxFactory);
        return true;
    }();
    (void)installed;
}

AccessibilityMute::AccessibilityMute(const QObject* object, Kind kind)
    : outerMuting_(muting), outerObject_(mutedObject), outerKind_(mutedKind) {
    mutedObject = object;
    mutedKind = kind;
    // Only the outermost mute touches the handler. A nested one would get FilterUpdate back as the
    // handler to restore, and the filter would then pass events to itself.
    if (!outerMuting_) {
        unmutedHandler = QAccessible::installUpdateHandler(&FilterUpdate);
        muting = true;
    }
}

AccessibilityMute::~AccessibilityMute() {
    mutedObject = outerObject_;
    mutedKind = outerKind_;
    if (!outerMuting_) {
        muting = false;
        QAccessible::installUpdateHandler(unmutedHandler);
    }
}

void AnnounceFocusLater(QWidget* window) {
    // Having `window` as the context drops the call if the window is destroyed first. The delay
    // also lets a mute held by the caller end, or this event would be filtered out as well.
    QTimer::singleShot(0, window, [window] {
        // Not if another notice has opened meanwhile: it has the focus now.
        QWidget* focused = window->focusWidget();
        if (window->isActiveWindow() && focused != nullptr && focused->isVisible() &&
            focused->hasFocus()) {
            QAccessibleEvent event(focused, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    });
}
