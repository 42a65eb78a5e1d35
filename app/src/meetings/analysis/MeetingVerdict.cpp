/*
 * Turns the numbers of a Coverage and the count of mistakes into the sentences shown for a report.
 * The functions keep no state and look at the case of nothing checked before the partial one,
 * because partial() is true for both and would hide the stronger statement.
 */
#include "meetings/analysis/MeetingVerdict.h"

#include "base/Formatting.h"
#include "meetings/analysis/MeetingReport.h"

#include <QStringList>

namespace quillmore::MeetingVerdict {

namespace {

QString things(qsizetype mistakes) { return Formatting::counted(mistakes, "thing", "things") + " to fix"; }

QString sentences(qint64 n) { return Formatting::counted(n, "sentence", "sentences"); }

}  // namespace

// The values are matched by position, and the first two have the same type, so swapping them would
// still compile.
Coverage Coverage::of(const MeetingReport& report) { return {report.checked, report.skippedUnclear, report.rulesOnly}; }

QString noMistakesTitle(const Coverage& coverage) {
    if (coverage.nothingChecked()) return "Nothing could be checked";
    return coverage.partial() ? "No mistakes in what was checked" : "No mistakes found";
}

std::optional<QString> coverageNote(const Coverage& c) {
    if (c.nothingChecked() && c.unclear == 0) return QString("You said no sentence long enough to check.");
    if (c.nothingChecked())
        return c.unclear == 1 ? QString("Your one sentence could not be checked: the recording was unclear there.")
                              : QString("None of your %1 sentences could be checked: the recording was unclear there.")
                                    .arg(c.unclear);
    // The comparison is strict: 3 checked and 4 unclear give "Only 3 of 7", while 3 and 3 give no
    // note.
    if (c.mostlyUnclear())
        return QString("Only %1 of %2 sentences could be checked: the recording was unclear in the others.")
            .arg(c.checked)
            .arg(c.checked + c.unclear);
    return std::nullopt;
}

std::optional<QString> rulesNote(const Coverage& c) {
    // When nothing was checked, coverageNote() already says so, and naming the grammar rules as
    // the checker would contradict it.
    if (!c.rulesOnly || c.nothingChecked()) return std::nullopt;
    return QString("The AI check was not available, so only the grammar rules checked the %1.").arg(sentences(c.checked));
}

QString statusCount(const Coverage& c, qsizetype mistakes) {
    if (c.nothingChecked()) return "nothing could be checked";
    // A mistake that was found counts however small the coverage, so only a count of zero needs
    // the careful wording below.
    if (mistakes > 0) return things(mistakes);
    return c.partial() ? "nothing found in what was checked" : "nothing to fix";
}

QStringList noticeParts(const Coverage& c, qsizetype mistakes) {
    if (c.nothingChecked()) return {"Nothing could be checked"};
    QStringList parts{mistakes == 0 && c.partial() ? QString("Nothing found in what was checked") : things(mistakes)};
    // The total is both kinds together: with 2 checked and 5 unclear the part speaks of 2 of 7
    // sentences.
    if (c.mostlyUnclear()) parts.append(QString("only %1 of %2 could be checked").arg(c.checked).arg(sentences(c.checked + c.unclear)));
    if (c.rulesOnly) parts.append("checked by the grammar rules only");
    return parts;
}

}  // namespace quillmore::MeetingVerdict
