// What the checking code needs from the desktop's accessibility service: other applications'
// focused fields, their text, selection and word positions, writes into them, and the events
// they send. Every call is synchronous on the main thread and bounded by the call timeout; any
// failure (an error, a timeout, a value of the wrong kind, an application that quit) is an absent
// result, never an exception. Text positions are UTF-16 units, as the app counts them.
#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace quillmore {

// One accessible object of another application, known by its application's bus name and its
// object path; two handles are the same object when both are equal.
struct AccessibleElement {
    QString bus;
    QString path;
    bool operator==(const AccessibleElement&) const = default;
};

// A range of text in UTF-16 units.
struct TextRange {
    qint64 location = 0;
    qint64 length = 0;
    qint64 end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

// The roles the checking code tells apart; everything else is `other`.
enum class AccessibleRole {
    textArea,     // multi-line text
    textField,    // single-line text (entries, spin boxes' text)
    comboBox,     // an editable combo box's text
    searchField,  // a search entry
    password,     // a field whose text is hidden; never read
    staticText,   // a piece of text drawn inside a larger field (web content, labels)
    window,       // a top-level window or dialog that has the focus itself
    other,
};

// What an observed application reports; the source is the object it concerns.
enum class AccessibilityEvent {
    focusChanged,      // another object of the application took the keyboard focus
    valueChanged,      // the object's text changed
    selectionChanged,  // the object's selection or caret moved
};

class Accessibility {
public:
    virtual ~Accessibility() = default;

    // The service is on: its bus answers and it is switched on for the session.
    virtual bool isEnabled() = 0;
    // Switches it on for the session (applications then build their accessible trees).
    virtual bool enable() = 0;
    // Switches on the extra tree that Chromium-based browsers build only for screen readers.
    virtual void enableScreenReaderSupport() = 0;
    // The longest any one call may wait for an application.
    virtual void setTimeout(std::chrono::milliseconds timeout) = 0;
    // How many calls so far have ended by the timeout (an application that does not answer).
    virtual quint64 timeouts() const = 0;

    // The application object of a process; none when the process is not on the service.
    virtual std::optional<AccessibleElement> application(qint64 pid) = 0;
    // The object of the application that has the keyboard focus, if any.
    virtual std::optional<AccessibleElement> focusedElement(const AccessibleElement& application) = 0;
    // The application's active window.
    virtual std::optional<AccessibleElement> focusedWindow(const AccessibleElement& application) = 0;
    // The top-level window or dialog that holds the object.
    virtual std::optional<AccessibleElement> window(const AccessibleElement& element) = 0;
    virtual std::optional<QList<AccessibleElement>> children(const AccessibleElement& element) = 0;
    virtual std::optional<AccessibleRole> role(const AccessibleElement& element) = 0;
    // The service's own name for the role, for the log.
    virtual std::optional<QString> roleName(const AccessibleElement& element) = 0;
    // Whether the object's text can be written (editable text).
    virtual std::optional<bool> isEditable(const AccessibleElement& element) = 0;

    // The whole text of the object.
    virtual std::optional<QString> value(const AccessibleElement& element) = 0;
    // The text of one range, as the object itself counts positions.
    virtual std::optional<QString> text(const AccessibleElement& element, TextRange range) = 0;
    // The selection, or the caret as an empty range.
    virtual std::optional<TextRange> selectedRange(const AccessibleElement& element) = 0;
    virtual bool setSelectedRange(const AccessibleElement& element, TextRange range) = 0;
    // Sets `range` only while the selection (or caret) is `from`, with no call between the look
    // and the change, so that a key the user presses meanwhile is undone as seldom as the service
    // allows; false when it was not `from` or could not be set.
    virtual bool moveSelection(const AccessibleElement& element, TextRange from, TextRange range) = 0;
    virtual std::optional<QString> selectedText(const AccessibleElement& element) = 0;
    // Puts `text` in place of exactly `range`, whatever is selected.
    virtual bool replace(const AccessibleElement& element, TextRange range, const QString& text) = 0;
    // Whether replace() reaches the application as one edit, which its Undo takes back in one
    // step, rather than as a delete and an insert.
    virtual bool replacesInOneEdit() const = 0;

    // Screen rectangles, origin at the top left of the primary screen, y downwards.
    virtual std::optional<QRectF> frame(const AccessibleElement& element) = 0;
    // The object's rectangle from the origin the application reckons its window's places from.
    virtual std::optional<QRectF> frameInWindow(const AccessibleElement& element) = 0;
    virtual std::optional<QRectF> bounds(const AccessibleElement& element, TextRange range) = 0;
    // The innermost object of `within` at a screen point; none where `within` holds none there.
    virtual std::optional<AccessibleElement> elementAt(const AccessibleElement& within, const QPointF& point) = 0;

    // Reports the events of one application to `handler` on the main thread until the next call
    // of observe or stopObserving; false when the service cannot deliver them.
    virtual bool observe(const AccessibleElement& application,
                         std::function<void(AccessibilityEvent, const AccessibleElement& source)> handler) = 0;
    virtual void stopObserving() = 0;
};

}  // namespace quillmore
