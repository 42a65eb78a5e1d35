// What checking keeps of the open issue card: whether it lists every issue shown (the badge's
// list) or those it was opened for, the issues acted on in it since it opened (they leave its
// list), and the row that has the pointer or the keyboard. A value.
#pragma once

#include "checking/CheckedField.h"
#include "engine/Models.h"

#include <QList>

#include <optional>

namespace quillmore {

class IssueCardState {
public:
    // The card opens: for every issue shown, or for the ones it is given.
    void open(bool listsAll);
    bool listsAll() const { return listsAll_; }
    // Dismissed, fixed or silenced from the card: no longer listed.
    void acted(const Issue& issue) { acted_ << issue; }
    // Its fix was not written, or was undone: listed again.
    void unacted(const Issue& issue) { acted_.removeAll(issue); }

    // What the card lists over `field` while it shows `shown`. Listing all: the field's issues
    // not acted on. Otherwise each shown issue the field still has, or, where its words still
    // stand, the field's issue found on them now.
    QList<Issue> list(const CheckedField& field, const QList<Issue>& shown) const;

    // A row gains or loses the pointer or the keyboard.
    void focus(const Issue& issue, bool focused);
    // The card hid: no row has the focus.
    void hidden() { focused_.reset(); }
    struct Highlight {
        std::optional<Issue> issue;
        bool focused = false;  // the issue is the focused row's, not just the card's only one
    };
    // The underline to highlight while the card shows `shown`: the focused row's (forgotten
    // once the card no longer shows it), else the card's only issue's.
    Highlight highlight(const QList<Issue>& shown);

private:
    bool listsAll_ = false;
    QList<Issue> acted_;
    std::optional<Issue> focused_;
};

}  // namespace quillmore
