// Comparing and finding text the way another application's field may store it: canonically
// equivalent sequences (a precomposed "é" and "e" with its combining accent) count as equal.
#pragma once

#include "platform/Accessibility.h"

#include <QString>

#include <optional>

namespace quillmore::CanonicalText {

bool equal(const QString& a, const QString& b);

// The first run of `haystack` starting at or after `from` that is canonically equal to
// `needle`, in UTF-16 units of `haystack`; none for an empty needle or when there is none.
std::optional<TextRange> find(const QString& haystack, const QString& needle, qint64 from = 0);

}  // namespace quillmore::CanonicalText
