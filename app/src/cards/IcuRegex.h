// A regular expression with ICU's syntax and Unicode classes (\s, \d match every script's
// spaces and digits), compiled once, matched over UTF-16 text.
#pragma once

#include "platform/Accessibility.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace quillmore {

class IcuRegex {
public:
    struct Match {
        qsizetype start = 0;
        qsizetype end = 0;
        QList<TextRange> groups;  // group 0 is the whole match; an unmatched group is (-1, 0)
    };

    // A pattern that does not compile matches nothing.
    explicit IcuRegex(const QString& pattern);
    ~IcuRegex();

    // The non-overlapping matches, from the start.
    QList<Match> matches(const QString& text) const;
    std::optional<Match> firstMatch(const QString& text) const;

private:
    QList<Match> find(const QString& text, bool all) const;
    std::unique_ptr<icu::RegexPattern> pattern_;
};

}  // namespace quillmore
