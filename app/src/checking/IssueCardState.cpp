/*
 * Works out what the open card lists and which underline goes with it. Opening clears the issues
 * acted on, and list leaves out those added since. The focused row is kept between calls, and
 * highlight drops it once its issue is no longer shown.
 */
#include "checking/IssueCardState.h"

namespace quillmore {

void IssueCardState::open(bool listsAll) {
    listsAll_ = listsAll;
    acted_.clear();
}

QList<Issue> IssueCardState::list(const CheckedField& field, const QList<Issue>& shown) const {
    QList<Issue> list;
    if (listsAll_) {
        for (const Issue& issue : field.issues)
            if (!acted_.contains(issue)) list << issue;
        return list;
    }
    for (const Issue& was : shown) {
        if (acted_.contains(was)) continue;
        std::optional<Issue> kept;
        if (field.issues.contains(was)) {
            kept = was;
        } else if (was.start >= 0 && was.end <= field.text.size() &&
                   field.text.mid(was.start, was.end - was.start) == was.original) {
            for (const Issue& issue : field.issues)
                if (issue.start < was.end && was.start < issue.end) {
                    kept = issue;
                    break;
                }
        }
        // Two shown issues can land on the same new one, which is listed once.
        if (kept && !list.contains(*kept) && !acted_.contains(*kept)) list << *kept;
    }
    return list;
}

void IssueCardState::focus(const Issue& issue, bool focused) {
    if (focused)
        focused_ = issue;
    else if (focused_ == issue)
        focused_.reset();
}

IssueCardState::Highlight IssueCardState::highlight(const QList<Issue>& shown) {
    if (focused_ && !shown.contains(*focused_)) focused_.reset();
    if (focused_) return {focused_, true};
    if (shown.size() == 1) return {shown.first(), false};
    return {};
}

}  // namespace quillmore
