// Accepted fixes held until they have stood: not undone while the card offered Undo, and then
// 120 s passed, the user moved to another field, checking stopped or the app quits. Then each is
// reported as "accepted", unless its written text is no longer in the field (the editor's own
// undo took it back); a fix written over the text of an earlier one in the same field joins it
// as a chain, reported once with the sentence before the first fix and after the last.
#pragma once

#include "checking/CheckingParts.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace quillmore {

class Clock;
class EngineClient;
class Scheduler;
class Settings;

class PendingFixes final : public QObject, public PendingFixQueue {
    Q_OBJECT

public:
    static constexpr qint64 kStandMs = 120'000;
    static constexpr qint64 kFlushAfterMs = 120'500;

    // What a ready entry becomes.
    struct Single {
        Issue issue;
        QString replacement;
        FeedbackContext context;
    };
    struct Chain {
        QList<ChainFix> fixes;
        QString before;
        QString after;
    };
    using Report = std::function<void(const std::variant<Single, Chain>&, const QString& app)>;
    // The text of a field now; none when it cannot be read.
    using ReadField = std::function<std::optional<QString>(const AccessibleElement&)>;

    PendingFixes(Clock& clock, Scheduler& scheduler, Report report, ReadField read, QObject* parent = nullptr);
    // Reports through the engine: "feedback" (with the sentence only while sentences are saved)
    // for a single fix, "feedback_chain" for a chain.
    static Report toEngine(EngineClient& engine, const Settings& settings);
    ~PendingFixes() override;

    PendingFix add(const Issue& issue, const QString& replacement, TextRange range, const QString& text,
                   const FeedbackContext& context, const AccessibleElement& element, const QString& app) override;
    void undo(quint64 step) override;
    void fieldChanged(const std::optional<AccessibleElement>& element, const QString& app,
                      const std::optional<QString>& text) override;
    void flush(bool force) override;

    int entryCount() const;

private:
    struct Entry;
    void flush(const Entry* only, bool force);
    // Drops the steps whose text the field no longer holds, the last first; false when none is left.
    bool standsInField(Entry& entry) const;

    Clock& clock_;
    Scheduler& scheduler_;
    Report report_;
    ReadField read_;
    QList<std::shared_ptr<Entry>> entries_;
    std::optional<AccessibleElement> current_;
    quint64 lastStep_ = 0;
};

}  // namespace quillmore
