// The state of one open rewrite card: the text sent, the style shown, the outcome of each style
// asked for, and the view's two flags. The rewrite controller writes it; the card view shows it
// and writes only `showRemoved` and `copied`.
#pragma once

#include "engine/Models.h"

#include <QMap>
#include <QObject>
#include <QString>

namespace quillmore {

inline const RewriteStyle kRewriteStyles[] = {RewriteStyle::natural, RewriteStyle::formal, RewriteStyle::friendly,
                                              RewriteStyle::shorter};

class RewriteModel : public QObject {
    Q_OBJECT

public:
    // `original` is the list marker followed by the folded selection.
    explicit RewriteModel(QString original) : original_(std::move(original)) {}

    const QString& original() const { return original_; }
    RewriteStyle style() const { return style_; }
    const QMap<RewriteStyle, RewriteOutcome>& results() const { return results_; }
    bool showRemoved() const { return showRemoved_; }
    bool copied() const { return copied_; }
    // The outcome of the style shown; loading while it has none.
    RewriteOutcome current() const { return results_.value(style_, RewriteLoading{}); }

    void setStyle(RewriteStyle value) { style_ = value; emit changed(); }
    void setResult(RewriteStyle style, RewriteOutcome outcome) {
        results_.insert(style, std::move(outcome));
        emit changed();
    }
    void setShowRemoved(bool value) { showRemoved_ = value; emit changed(); }
    void setCopied(bool value) { copied_ = value; emit changed(); }

signals:
    void changed();

private:
    QString original_;
    RewriteStyle style_ = RewriteStyle::natural;
    QMap<RewriteStyle, RewriteOutcome> results_;
    bool showRemoved_ = false;
    bool copied_ = false;
};

// A done outcome that changes the text: the only one Copy and Replace act on. The result points
// into the outcome, so a temporary one (such as `current()` gives) is refused.
inline const RewriteDone* changedResult(const RewriteOutcome& outcome) {
    const auto* done = std::get_if<RewriteDone>(&outcome);
    return done && !done->unchanged ? done : nullptr;
}
const RewriteDone* changedResult(RewriteOutcome&& outcome) = delete;

}  // namespace quillmore
