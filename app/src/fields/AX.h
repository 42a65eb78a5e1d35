// The one place where the app reads and changes another application's text field. Failures
// become absent results (none or false); nothing here throws, logs or beeps, so the caller
// decides. On top of the raw reads: the selection with its line breaks and list marker, a
// selection made only after the field proves it holds the expected words, the screen rectangle
// of a range from the field or from the text pieces it is drawn with, and switching on the
// accessible trees of applications that build them on demand. Main thread only.
#pragma once

#include "platform/Accessibility.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace quillmore {

class Clock;

class AX {
public:
    // What any one call may wait for an application.
    static constexpr std::chrono::milliseconds kTimeout{250};
    // What selecting expected words may spend in all: a hung application would otherwise hold
    // the main thread for every candidate's timeout.
    static constexpr qint64 kSelectBudgetMs = 1000;
    // How long the text pieces of a field are reused for the same field and text.
    static constexpr qint64 kRunCacheMs = 500;
    static constexpr int kMaxRuns = 2000;
    static constexpr int kMaxRunDepth = 11;

    // `primaryScreenHeight` gives the height of the first screen (0 when there is none).
    AX(Accessibility& service, Clock& clock, std::function<qreal()> primaryScreenHeight);

    Accessibility& service() { return service_; }

    std::optional<QString> value(const AccessibleElement& element);
    std::optional<TextRange> selectedRange(const AccessibleElement& element);
    // Top-left screen coordinates.
    std::optional<QRectF> frame(const AccessibleElement& element);
    // From top-left screen coordinates to the y-up ones the app's geometry uses: y is the first
    // screen's height minus the rectangle's bottom.
    QRectF toCocoa(const QRectF& rect) const;
    // The inverse, for placing the app's windows.
    QRectF fromCocoa(const QRectF& rect) const { return toCocoa(rect); }

    bool isCheckableText(const AccessibleElement& element);
    // The selected text, none when it is empty or cannot be read.
    std::optional<QString> selectionString(const AccessibleElement& element);

    struct Selection {
        QString text;
        QString listMarker;  // empty when there is none
        bool operator==(const Selection&) const = default;
    };
    // The selection with the line breaks the field's text holds, and the list marker before it.
    std::optional<Selection> selectionWithBreaks(const AccessibleElement& element);

    struct Located {
        QString text;
        qint64 start = 0;
        bool operator==(const Located&) const = default;
    };
    // Where `needle` stands in `haystack` when line breaks and attachment characters are
    // ignored; of several places the nearest to `hint`.
    static std::optional<Located> locate(const QString& needle, const QString& haystack, std::optional<qint64> hint);
    // The bullet or number that begins the line holding `offset`, or the empty text.
    static QString listMarker(qint64 offset, const QString& text);
    // Line breaks before `offset` (a carriage return with its line feed counts once).
    static qint64 lineBreaksBefore(const QString& text, qint64 offset);
    static bool isLineBreak(char32_t scalar);

    // Selects `range` shifted so that it holds `expected`, trying `hint` first, and returns what
    // was selected; none when the field shows other words there.
    std::optional<TextRange> select(const AccessibleElement& element, TextRange range, const QString& expected,
                                    const QString& current, qint64 hint);
    // Puts `text` in place of `range`.
    bool replace(const AccessibleElement& element, TextRange range, const QString& text);

    // The field's own rectangle for a range (top-left screen coordinates).
    std::optional<QRectF> ownBounds(TextRange range, const AccessibleElement& element);
    // The rectangle from the pieces of text the field's children draw.
    std::optional<QRectF> runBounds(TextRange range, const AccessibleElement& element);
    // Own bounds, else run bounds.
    std::optional<QRectF> bounds(TextRange range, const AccessibleElement& element);

    // Asks the desktop to have applications expose their trees; Chromium-based browsers need
    // screen-reader support on as well.
    void enableAccessibilityTree(const std::optional<QString>& appID);

private:
    struct TextRun {
        AccessibleElement element;
        qint64 start = 0;
        qint64 length = 0;
    };
    struct RunCache {
        AccessibleElement field;
        QString value;
        qint64 builtMs = 0;
        QList<TextRun> runs;
    };
    QList<TextRun> textRuns(const AccessibleElement& field, const QString& value);
    void visit(const AccessibleElement& element, int depth, const QString& value, qint64& cursor,
               QList<TextRun>& runs);

    Accessibility& service_;
    Clock& clock_;
    std::function<qreal()> primaryScreenHeight_;
    std::optional<RunCache> runCache_;
};

}  // namespace quillmore
