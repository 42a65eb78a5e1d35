// The accessibility seam over AT-SPI2 (libatspi): other applications' objects on the
// accessibility bus, their Text, EditableText and Component interfaces, and their events. ATK
// applications (GTK, browsers) count text in characters (Unicode scalars), Qt's bridge in
// UTF-16 units; positions are turned into the app's UTF-16 units here, from the object's text,
// and nowhere else. Writes replace an explicit range (delete, then
// insert) rather than whatever the application has selected. Events are handed on from the
// event loop, never from inside another call.
#pragma once

#include "platform/Accessibility.h"

#include <QHash>
#include <QObject>

#include <memory>

namespace quillmore {

class AtspiAccessibility final : public QObject, public Accessibility {
    Q_OBJECT

public:
    explicit AtspiAccessibility(QObject* parent = nullptr);
    ~AtspiAccessibility() override;

    bool isEnabled() override;
    bool enable() override;
    void enableScreenReaderSupport() override;
    void setTimeout(std::chrono::milliseconds timeout) override;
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
    // AT-SPI has no call that puts text in place of a range: a delete and an insert.
    bool replacesInOneEdit() const override { return false; }
    std::optional<QRectF> frame(const AccessibleElement& element) override;
    std::optional<QRectF> frameInWindow(const AccessibleElement& element) override;
    std::optional<QRectF> bounds(const AccessibleElement& element, TextRange range) override;
    std::optional<AccessibleElement> elementAt(const AccessibleElement& within, const QPointF& point) override;
    bool observe(const AccessibleElement& application,
                 std::function<void(AccessibilityEvent, const AccessibleElement&)> handler) override;
    void stopObserving() override;

    // Between the service's character offsets and UTF-16 units of `text`; offsets past the end
    // continue one for one.
    static qint64 toCharacters(const QString& text, qint64 units);
    static qint64 toUnits(const QString& text, qint64 characters);

private:
    struct State;
    // The object's rectangle in the service's coordinates of that kind (an AtspiCoordType).
    std::optional<QRectF> extents(const AccessibleElement& element, int coordinates);
    // Between the app's UTF-16 units and the application's own positions; none while the way
    // the application counts, or the text to count in, cannot be read (a guess would move writes).
    std::optional<int> serviceOffset(const AccessibleElement& element, qint64 units);
    std::optional<qint64> appOffset(const AccessibleElement& element, qint64 offset);
    std::optional<bool> countsUnits(const AccessibleElement& element);
    std::optional<QString> countedText(const AccessibleElement& element);
    std::optional<QList<AccessibleElement>> childrenUpTo(const AccessibleElement& element, int limit);
    // The object has a text of its own to read.
    bool holdsText(const AccessibleElement& element);
    void received(const QString& type, const AccessibleElement& source, int detail);

    std::unique_ptr<State> d_;
    quint64 timeouts_ = 0;
    std::chrono::milliseconds timeout_{250};
};

}  // namespace quillmore
