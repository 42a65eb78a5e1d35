// Other applications' fields for tests and the demo field: each field keeps its text, selection
// and a monospace layout on screen, and can be made to misbehave the ways real applications do:
// ignore writes or selection changes, count line breaks differently, hide its text or its word
// positions, report negative extents or every line at the first one's height, hang, or quit. Every call can cost time on a manual clock.
#pragma once

#include "platform/Accessibility.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <functional>

namespace quillmore {

class ManualTime;

struct FakeField {
    AccessibleRole role = AccessibleRole::textArea;
    QString roleName = "text";
    std::optional<QString> text = QString();  // none: the text cannot be read
    bool editable = true;
    bool ignoresWrites = false;           // replace() says yes and changes nothing
    bool ignoresSelectionWrites = false;  // setSelectedRange() says yes and changes nothing
    bool answersText = true;              // text(range) answers
    bool answersSelectedText = true;      // selectedText() answers
    bool flattensSelection = false;       // selectedText() leaves out the line breaks
    bool hasPositions = true;             // bounds() answers
    bool negativeExtents = false;         // bounds() answers with a negative width
    bool linesAtTheFirstsHeight = false;  // bounds() puts every line where the first line is
    int lineBreakUnits = 1;               // units the field's own positions give each line break
    std::optional<QRectF> frame = QRectF(100, 100, 400, 200);  // top-left screen coordinates
    QPointF windowOrigin;  // the screen point frameInWindow() reckons from
    qreal characterWidth = 8;
    qreal lineHeight = 16;
    int columns = 40;                     // characters a line holds before it wraps
    TextRange selection;                  // in the field's own positions
    QList<AccessibleElement> children;
};

class FakeAccessibility final : public Accessibility {
public:
    // `time`, when given, moves by `callCostMs` at every call.
    explicit FakeAccessibility(ManualTime* time = nullptr) : time_(time) {}

    bool enabled = true;
    bool screenReaderSupport = false;
    bool observeFails = false;
    qint64 callCostMs = 0;
    // Every call waits for the timeout and fails, as with an application that does not answer.
    bool hung = false;
    // The application hangs after answering this many more calls.
    std::optional<int> hangAfterCalls;
    // Calls of these names go unanswered (time out) so many times each, the others are answered.
    QHash<QString, int> unanswered;
    std::chrono::milliseconds timeout{250};
    // replace() is one edit to the field (else a delete and an insert, as over AT-SPI).
    bool oneEditReplace = true;
    // Selections asked for that reach past the field's last position (clamped, as a real field
    // would refuse them).
    int selectionsPastTheEnd = 0;
    // Called with each call's name as it comes in, before it is answered: a user acting between
    // two calls.
    std::function<void(const QString& call)> onCall = [](const QString&) {};

    // An application process with its focused object.
    AccessibleElement addApplication(qint64 pid, const QString& bus);
    AccessibleElement addField(const AccessibleElement& application, FakeField field = {});
    // The application's one window, which holds every object of it (frame 0,0 1280×800).
    AccessibleElement windowOf(const AccessibleElement& application) const { return windows_.value(application.bus); }
    // An object of another kind (a window, a button, a static text child).
    AccessibleElement addObject(const AccessibleElement& application, AccessibleRole role, const QString& roleName,
                                std::optional<QString> text = std::nullopt);
    void focus(const AccessibleElement& application, std::optional<AccessibleElement> element);
    // The application leaves: every call about its objects fails from now on.
    void quit(const AccessibleElement& application);
    FakeField& field(const AccessibleElement& element);
    // Sets the text as a user's typing would, without an event.
    void type(const AccessibleElement& element, const QString& text);
    // Sends an event to the observer, if one is set for the source's application.
    void send(AccessibilityEvent event, const AccessibleElement& source);
    bool isObserving() const { return static_cast<bool>(handler_); }
    std::optional<AccessibleElement> observed() const { return observed_; }

    // The screen rectangle of one unit of the field's text (top-left coordinates): a monospace
    // layout that wraps at `columns` and at line breaks; line breaks are zero wide.
    static QRectF unitRect(const FakeField& field, qint64 index);

    int calls(const QString& name) const { return calls_.value(name); }
    int allCalls() const {
        int all = 0;
        for (int count : calls_) all += count;
        return all;
    }
    void resetCalls() { calls_.clear(); }

    bool isEnabled() override;
    bool enable() override;
    void enableScreenReaderSupport() override;
    void setTimeout(std::chrono::milliseconds value) override { timeout = value; }
    quint64 timeouts() const override { return timeouts_; }
    std::optional<AccessibleElement> application(qint64 pid) override;
    std::optional<AccessibleElement> focusedElement(const AccessibleElement& application) override;
    std::optional<AccessibleElement> focusedWindow(const AccessibleElement& application) override;
    std::optional<AccessibleElement> window(const AccessibleElement& element) override;
    std::optional<QList<AccessibleElement>> children(const AccessibleElement& element) override;
    std::optional<AccessibleRole> role(const AccessibleElement& element) override;
    std::optional<QString> roleName(const AccessibleElement& element) override;
    std::optional<bool> isEditable(const AccessibleElement& element) override;
    std::optional<QString> value(const AccessibleElement& element) override;
    std::optional<QString> text(const AccessibleElement& element, TextRange range) override;
    std::optional<TextRange> selectedRange(const AccessibleElement& element) override;
    bool setSelectedRange(const AccessibleElement& element, TextRange range) override;
    bool moveSelection(const AccessibleElement& element, TextRange from, TextRange range) override;
    std::optional<QString> selectedText(const AccessibleElement& element) override;
    bool replace(const AccessibleElement& element, TextRange range, const QString& text) override;
    bool replacesInOneEdit() const override { return oneEditReplace; }
    std::optional<QRectF> frame(const AccessibleElement& element) override;
    std::optional<QRectF> frameInWindow(const AccessibleElement& element) override;
    std::optional<QRectF> bounds(const AccessibleElement& element, TextRange range) override;
    std::optional<AccessibleElement> elementAt(const AccessibleElement& within, const QPointF& point) override;
    bool observe(const AccessibleElement& application,
                 std::function<void(AccessibilityEvent, const AccessibleElement&)> handler) override;
    void stopObserving() override;

private:
    // Counts the call, spends its cost, and says whether the object can answer.
    bool answer(const QString& name, const AccessibleElement& element);
    FakeField* known(const AccessibleElement& element);
    // Sets the field's selection as the field takes one: clamped to its text.
    void place(FakeField& field, TextRange range);
    // Between the field's own positions and indexes of its text.
    static qint64 toIndex(const FakeField& field, qint64 position);
    static qint64 toPosition(const FakeField& field, qint64 index);

    ManualTime* time_;
    QMap<QString, FakeField> fields_;  // every object, by bus and path
    QHash<qint64, AccessibleElement> applications_;
    QHash<QString, std::optional<AccessibleElement>> focused_;  // by application bus
    QHash<QString, AccessibleElement> windows_;                 // by application bus
    QSet<QString> gone_;                                         // buses of applications that quit
    std::optional<AccessibleElement> observed_;
    std::function<void(AccessibilityEvent, const AccessibleElement&)> handler_;
    QHash<QString, int> calls_;
    quint64 timeouts_ = 0;
    int nextPath_ = 0;
};

}  // namespace quillmore
