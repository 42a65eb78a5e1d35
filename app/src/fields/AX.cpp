// The access layer's reads, the verified selection and the rectangles of ranges.
#include "fields/AX.h"

#include "fields/CanonicalText.h"
#include "platform/Clock.h"
#include "preferences/KnownApps.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

namespace quillmore {
namespace {

// Ignored when a selection is looked up in the field's text: line breaks some applications drop
// from the selection, and the character that stands for an attachment.
bool isIgnoredInLocate(QChar c) {
    // U+000B, U+000C and U+0085 are not in this set although isLineBreak accepts them, so in a
    // lookup they must match on both sides.
    const char16_t u = c.unicode();
    return u == 0x000A || u == 0x000D || u == 0x2028 || u == 0x2029 || u == 0xFFFC;
}

// Lone surrogates become U+FFFD, as a decoder would repair them.
QString repaired(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // Steps over the low half of a valid pair; the next pass would otherwise take it for a
            // lone surrogate and replace it.
            ++i;
        } else if (text[i].isSurrogate()) {
            // One unit replaces one unit, so the length and the offsets stay as they were.
            text[i] = QChar::ReplacementCharacter;
        }
    }
    return text;
}

QRectF united(const std::optional<QRectF>& a, const QRectF& b) {
    // None means no rectangle so far: the first piece is taken as it is, not joined with an empty
    // rectangle at the origin.
    if (!a) return b;
    return QRectF(QPointF(std::min(a->left(), b.left()), std::min(a->top(), b.top())),
                  QPointF(std::max(a->right(), b.right()), std::max(a->bottom(), b.bottom())));
}

}  // namespace

AX::AX(Accessibility& service, Clock& clock, std::function<qreal()> primaryScreenHeight)
    : service_(service), clock_(clock), primaryScreenHeight_(std::move(primaryScreenHeight)) {}

std::optional<QString> AX::value(const AccessibleElement& element) { return service_.value(element); }

std::optional<TextRange> AX::selectedRange(const AccessibleElement& element) {
    return service_.selectedRange(element);
}

std::optional<QRectF> AX::frame(const AccessibleElement& element) { return service_.frame(element); }

QRectF AX::toCocoa(const QRectF& rect) const {
    // On a first screen 900 high, a rectangle at y 100 with height 20 moves to 900 - 120 = 780.
    // Applying it again gives 900 - 800 = 100, which is why fromCocoa can call this same method.
    const qreal height = primaryScreenHeight_ ? primaryScreenHeight_() : 0;
    return QRectF(rect.x(), height - (rect.y() + rect.height()), rect.width(), rect.height());
}

bool AX::isCheckableText(const AccessibleElement& element) {
    const AccessibleRole role = service_.role(element).value_or(AccessibleRole::other);
    // Refused before the value is asked for, so this test does not fetch a password's text.
    if (role == AccessibleRole::password) return false;
    // An empty value passes; only one that cannot be read rules the element out, whatever its
    // role.
    if (!service_.value(element)) return false;
    if (role == AccessibleRole::textArea || role == AccessibleRole::textField || role == AccessibleRole::comboBox)
        return true;
    // Any other role, and one that could not be read, counts only when the element says it is
    // editable; no answer means no.
    return service_.isEditable(element).value_or(false);
}

std::optional<QString> AX::selectionString(const AccessibleElement& element) {
    auto selected = service_.selectedText(element);
    if (!selected || selected->isEmpty()) return std::nullopt;
    return selected;
}

bool AX::isLineBreak(char32_t scalar) {
    return (scalar >= 0x000A && scalar <= 0x000D) || scalar == 0x0085 || scalar == 0x2028 || scalar == 0x2029;
}

qint64 AX::lineBreaksBefore(const QString& text, qint64 offset) {
    // A negative offset counts nothing, and one past the end counts the whole text.
    const qint64 limit = std::min<qint64>(text.size(), std::max<qint64>(0, offset));
    qint64 count = 0;
    for (qint64 i = 0; i < limit; ++i) {
        if (!isLineBreak(text[i].unicode())) continue;
        ++count;
        // In "a\r\nb" offset 3 gives 1. Offset 2 gives 1 as well: the line feed then lies past the
        // limit and the carriage return counts alone.
        if (text[i] == '\r' && i + 1 < limit && text[i + 1] == '\n') ++i;
    }
    return count;
}

std::optional<AX::Selection> AX::selectionWithBreaks(const AccessibleElement& element) {
    const auto selected = service_.selectedText(element);
    if (!selected) return std::nullopt;
    const auto value = service_.value(element);
    // With no readable value, or no line break in it, there is nothing to restore and the search
    // is skipped.
    if (!value || lineBreaksBefore(*value, value->size()) == 0) return Selection{*selected, QString()};
    std::optional<qint64> hint;
    if (const auto range = service_.selectedRange(element)) hint = range->location;
    const auto located = locate(*selected, *value, hint);
    if (!located) return Selection{*selected, QString()};
    QString text = *selected;
    // The field's text wins only when it holds more breaks. With "one\ntwo" in the field and
    // "onetwo" selected it is 1 against 0, so "one\ntwo" is used; on a tie the application's own
    // string stays.
    if (lineBreaksBefore(located->text, located->text.size()) > lineBreaksBefore(text, text.size()))
        text = located->text;
    // A selection within one line gets no marker, even when it stands right after "1. ".
    const bool multiline = lineBreaksBefore(text, text.size()) > 0;
    return Selection{text, multiline ? listMarker(located->start, *value) : QString()};
}

std::optional<AX::Located> AX::locate(const QString& needle, const QString& haystack, std::optional<qint64> hint) {
    QString wanted;
    for (QChar c : needle)
        if (!isIgnoredInLocate(c)) wanted.append(c);
    // A needle made only of ignored characters has nothing left to match.
    if (wanted.isEmpty()) return std::nullopt;
    QString kept;
    // offsets[i] is the place in `haystack` of kept[i], which leads a match in the filtered text
    // back to the real one. For "ab\ncd" the offsets are 0, 1, 3, 4; "bc" matches at 1, so start
    // is 1, last is 3 and the result is "b\nc".
    QList<qint64> offsets;
    for (qint64 i = 0; i < haystack.size(); ++i) {
        if (isIgnoredInLocate(haystack[i])) continue;
        kept.append(haystack[i]);
        offsets.append(i);
    }
    const qint64 target = hint.value_or(0);
    std::optional<qint64> best;
    // Stepping by one also finds overlapping places. The strict comparison keeps the earlier of
    // two equally near ones, and without a hint the first match wins.
    for (qint64 at = kept.indexOf(wanted); at >= 0; at = kept.indexOf(wanted, at + 1))
        if (!best || std::llabs(at - target) < std::llabs(*best - target)) best = at;
    if (!best) return std::nullopt;
    const qint64 start = offsets[*best];
    // Taken from the last matched unit, not from start plus length, so that ignored characters
    // inside the match are included and those after it are not.
    const qint64 last = offsets[*best + wanted.size() - 1];
    return Located{repaired(haystack.mid(start, last - start + 1)), start};
}

QString AX::listMarker(qint64 offset, const QString& text) {
    const QString prefix = text.left(std::min<qint64>(text.size(), std::max<qint64>(0, offset)));
    // Stays 0 when no break comes before the offset, which then lies on the first line.
    qint64 lineStart = 0;
    for (qint64 i = prefix.size() - 1; i >= 0; --i) {
        if (isLineBreak(prefix[i].unicode())) {
            lineStart = i + 1;
            break;
        }
    }
    const QString line = prefix.mid(lineStart);
    // The marker must be all that stands between the line's start and the offset, with white space
    // after it: "12) " matches, "1234. " and "1. word " do not.
    static const QRegularExpression marker(R"(^\s*(\d{1,3}[.)]|[-*•–])\s+$)",
                                           QRegularExpression::UseUnicodePropertiesOption);
    if (!marker.match(line).hasMatch()) return QString();
    qint64 first = 0;
    while (first < line.size() && line[first].isSpace()) ++first;
    // Indentation is dropped and the space after the marker kept: for "a\n  1. text" and offset 7
    // the result is "1. ".
    return line.mid(first);
}

std::optional<TextRange> AX::select(const AccessibleElement& element, TextRange range, const QString& expected,
                                    const QString& current, qint64 hint) {
    // The field's last position: it may count each line break twice. Nothing past it is asked for.
    const qint64 last = current.size() + lineBreaksBefore(current, current.size());
    // With no words to verify, the hint alone moves the range.
    if (expected.isEmpty()) {
        const TextRange moved{std::clamp<qint64>(range.location + hint, 0, last), range.length};
        service_.setSelectedRange(element, moved);
        return moved;
    }
    // Each line break before the range may move it by one more unit. With 3 breaks `most` is 5,
    // and the shifts run hint, 0, 1, -1 and so on to 5, -5. The cap of 40 bounds the number of
    // calls in a text of many lines.
    const qint64 most = std::min<qint64>(lineBreaksBefore(current, range.location) + 2, 40);
    QList<qint64> shifts{hint, 0};
    for (qint64 step = 1; step <= most; ++step) shifts << step << -step;
    QList<TextRange> candidates;
    QList<qint64> seen;
    for (qint64 shift : shifts) {
        // The hint may equal 0 or one of the steps, so repeats are dropped along with ranges that
        // would leave the text.
        if (seen.contains(shift) || range.location + shift < 0 || range.end() + shift > last) continue;
        seen << shift;
        candidates << TextRange{range.location + shift, range.length};
    }

    const qint64 began = clock_.steadyMs();
    // Both loops below share this one budget. It is looked at after a candidate's calls, so a slow
    // call can still run past it.
    const auto overBudget = [&] { return clock_.steadyMs() - began >= kSelectBudgetMs; };
    // Tells a field that showed other words from one that gives no text for ranges at all.
    bool answered = false;
    for (const TextRange& candidate : candidates) {
        const auto there = service_.text(element, candidate);
        if (there) {
            answered = true;
            // The words are compared before anything is selected, so on this path a failed search
            // leaves the user's selection alone.
            if (CanonicalText::equal(*there, expected)) {
                service_.setSelectedRange(element, candidate);
                return candidate;
            }
        }
        if (overBudget()) return std::nullopt;
    }
    // One answer is enough to show that the field can be read by range, so trying the candidates
    // by selecting them is left out.
    if (answered) return std::nullopt;

    // The field does not give the text of a range: select each candidate and read it back.
    for (const TextRange& candidate : candidates) {
        service_.setSelectedRange(element, candidate);
        const auto selected = service_.selectedText(element);
        if (!selected) return range;
        if (CanonicalText::equal(*selected, expected)) return candidate;
        if (overBudget()) return std::nullopt;
    }
    return std::nullopt;
}

bool AX::replace(const AccessibleElement& element, TextRange range, const QString& text) {
    return service_.replace(element, range, text);
}

std::optional<QRectF> AX::ownBounds(TextRange range, const AccessibleElement& element) {
    const auto rect = service_.bounds(element, range);
    // A rectangle without width passes; one without height counts as no answer, which sends
    // bounds() on to the text pieces.
    if (!rect || rect->width() < 0 || rect->height() <= 0) return std::nullopt;
    return rect;
}

std::optional<QRectF> AX::runBounds(TextRange range, const AccessibleElement& element) {
    if (range.length <= 0) return std::nullopt;
    const auto value = service_.value(element);
    if (!value) return std::nullopt;
    const qint64 now = clock_.steadyMs();
    // One field is cached at a time. The value is read on every call to notice an edit, and the
    // rectangles below are asked for anew, so only the walk through the children is saved.
    if (!runCache_ || runCache_->field != element || runCache_->value != *value ||
        now - runCache_->builtMs >= kRunCacheMs)
        runCache_ = RunCache{element, *value, now, textRuns(element, *value)};
    std::optional<QRectF> result;
    for (const TextRun& run : runCache_->runs) {
        // A piece counts its text from 0, so the overlap is shifted by its start: for a piece at
        // 10 of length 5 and a range 12 to 20, lo is 12, hi is 15 and the piece is asked for {2,
        // 3}.
        const qint64 lo = std::max(range.location, run.start);
        const qint64 hi = std::min(range.end(), run.start + run.length);
        if (lo >= hi) continue;
        // A piece that gives no rectangle is passed over, so the result may cover only part of the
        // range.
        if (const auto rect = ownBounds({lo - run.start, hi - lo}, run.element)) result = united(result, *rect);
    }
    return result;
}

std::optional<QRectF> AX::bounds(TextRange range, const AccessibleElement& element) {
    if (auto own = ownBounds(range, element)) return own;
    return runBounds(range, element);
}

QList<AX::TextRun> AX::textRuns(const AccessibleElement& field, const QString& value) {
    QList<TextRun> runs;
    // Shared by the whole walk, so pieces are matched in tree order, each search starting after
    // the last piece found.
    qint64 cursor = 0;
    for (const AccessibleElement& child : service_.children(field).value_or(QList<AccessibleElement>()))
        visit(child, 1, value, cursor, runs);
    return runs;
}

void AX::visit(const AccessibleElement& element, int depth, const QString& value, qint64& cursor,
               QList<TextRun>& runs) {
    // Both limits bound the calls made for a huge tree; the runs found so far are kept.
    if (depth > kMaxRunDepth || runs.size() >= kMaxRuns) return;
    if (service_.role(element) == AccessibleRole::staticText) {
        const auto piece = service_.value(element);
        if (!piece || piece->isEmpty()) return;
        // Searching from the cursor keeps repeated words apart: in "the the" two pieces "the" land
        // at 0 and 4. A piece that is not found leaves the cursor where it was, so later ones can
        // still be placed.
        if (const auto found = CanonicalText::find(value, *piece, cursor)) {
            runs.append({element, found->location, found->length});
            cursor = found->end();
        }
        return;
    }
    for (const AccessibleElement& child : service_.children(element).value_or(QList<AccessibleElement>()))
        visit(child, depth + 1, value, cursor, runs);
}

void AX::enableAccessibilityTree(const std::optional<QString>& appID) {
    service_.enable();
    // Without an application identifier only the general switch above is made.
    if (appID && KnownApps::chromiumBrowsers().contains(*appID)) service_.enableScreenReaderSupport();
}

}  // namespace quillmore
