/*
 * Counts letters and spaces typed since the last text report or focus change; the caller turns a
 * true from typed() into a verdict through the mark functions, and a later non-empty report
 * withdraws it.
 */
#include "checking/BlindFieldDetector.h"

#include <QChar>

namespace quillmore {

void BlindFieldDetector::focusChanged() {
    field_ = false;
    letters_ = 0;
    spaces_ = 0;
}

bool BlindFieldDetector::textReported(const QString& text, const QString& app) {
    letters_ = 0;
    spaces_ = 0;
    if (text.isEmpty() || !(field_ || apps_.contains(app))) return false;
    field_ = false;
    apps_.remove(app);
    return true;
}

bool BlindFieldDetector::typed(char32_t c) {
    if (c == ' ')
        ++spaces_;
    else if (QChar::isLetter(c))
        ++letters_;
    else
        return false;
    return letters_ >= kLetters && spaces_ >= kSpaces;
}

}  // namespace quillmore
