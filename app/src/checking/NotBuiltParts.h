// What the app puts in the place of checking parts that this build does not have yet: a card
// that never opens, no badge or activity panel, no queue of fixes (nothing can be accepted
// without the card), no language recognizer (every text is unsure, so English-only filters
// nothing) and no access hint. Each goes once its part is built.
#pragma once

#include "cards/SuggestionCard.h"
#include "checking/CheckingParts.h"

namespace quillmore {

class CardNotBuilt final : public SuggestionCard {
public:
    bool isShown() const override { return false; }
    const QList<Issue>& shownIssues() const override { return none_; }
    const QList<FixedRow>& fixed() const override { return rows_; }
    void show(const QList<Issue>&, const QRectF&) override {}
    void update(const QList<Issue>&) override {}
    void hide() override {}

private:
    QList<Issue> none_;
    QList<FixedRow> rows_;
};

class BadgeNotBuilt final : public IssueBadge {
public:
    void resetDragOffset() override {}
    void update(int, const QRectF&) override {}
    void orderOut() override {}
    bool isVisible() const override { return false; }
    QRectF frame() const override { return {}; }
};

class ActivityPanelNotBuilt final : public ActivityPanel {
public:
    void start(const QString&, std::function<std::optional<QRectF>()>) override {}
    void stop() override {}
};

class PendingFixesNotBuilt final : public PendingFixQueue {
public:
    void fieldChanged(const std::optional<AccessibleElement>&, const QString&, const std::optional<QString>&) override {}
    void flush(bool) override {}
};

class LanguageRecognizerNotBuilt final : public LanguageGate {
public:
    Verdict verdict(const QString&) override { return {}; }
};

class AccessHintNotBuilt final : public AccessHint {
public:
    void offer(TextAccess, const QString&, const QString&, const std::optional<QRectF>&) override {}
};

}  // namespace quillmore
