// Plain comparison when both sides are already composed (nearly always); otherwise the match is
// built from whole characters (a base and its combining marks) and compared composed.
#include "fields/CanonicalText.h"

namespace quillmore::CanonicalText {
namespace {

QString composed(const QString& text) { return text.normalized(QString::NormalizationForm_C); }

// Text below U+0300 has no combining marks and nothing to compose.
bool isComposed(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x300) return composed(text) == text;
    return true;
}

// Where the character after `at` begins: past a surrogate pair and any combining marks.
qint64 nextBoundary(const QString& text, qint64 at) {
    const auto scalarAt = [&](qint64 i, qint64* width) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            *width = 2;
            return QChar::surrogateToUcs4(text[i], text[i + 1]);
        }
        *width = 1;
        return char32_t(text[i].unicode());
    };
    qint64 width = 0;
    scalarAt(at, &width);
    qint64 i = at + width;
    while (i < text.size()) {
        const char32_t scalar = scalarAt(i, &width);
        if (QChar::combiningClass(scalar) == 0) break;
        i += width;
    }
    return i;
}

}  // namespace

bool equal(const QString& a, const QString& b) { return a == b || composed(a) == composed(b); }

std::optional<TextRange> find(const QString& haystack, const QString& needle, qint64 from) {
    if (needle.isEmpty() || from < 0 || from > haystack.size()) return std::nullopt;
    const QString target = composed(needle);
    if (target == needle && isComposed(haystack)) {
        const qint64 at = haystack.indexOf(needle, from);
        if (at < 0) return std::nullopt;
        return TextRange{at, needle.size()};
    }
    for (qint64 start = from; start < haystack.size(); start = nextBoundary(haystack, start)) {
        for (qint64 end = nextBoundary(haystack, start);; end = nextBoundary(haystack, end)) {
            const QString piece = composed(haystack.mid(start, end - start));
            if (piece == target) return TextRange{start, end - start};
            if (!target.startsWith(piece) || end >= haystack.size()) break;
        }
    }
    return std::nullopt;
}

}  // namespace quillmore::CanonicalText
