// What the app puts in the place of checking parts that this build does not have yet: no badge
// or activity panel, no flash over a fix, no queue of fixes (an accepted fix is written but never
// reported), no language recognizer (every text is unsure, so English-only filters nothing) and
// no access hint. Each goes once its part is built.
#pragma once

#include "checking/CheckingParts.h"

namespace quillmore {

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
    PendingFix add(const Issue&, const QString&, TextRange, const QString&, const FeedbackContext&,
                   const AccessibleElement&, const QString&) override {
        return {0, [] {}};
    }
    void undo(quint64) override {}
    void fieldChanged(const std::optional<AccessibleElement>&, const QString&, const std::optional<QString>&) override {}
    void flush(bool) override {}
};

class FixFlashNotBuilt final : public FixFlash {
public:
    void play(const QRectF&) override {}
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
