// The parts of text-field checking that the coordinator drives besides the focus tracker and the
// underline overlay: the engine requests it makes, the issue badge, the activity panel by the
// field, the queue of accepted fixes, the flash over a fix, the language gate and the access hint. Each is an
// interface, so the coordinator is tested against small fakes and the app plugs in the real ones.
#pragma once

#include "core/EngineClient.h"
#include "core/Models.h"
#include "core/TextAccess.h"
#include "platform/Accessibility.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

// The engine requests of checking.
class CheckingEngine {
public:
    virtual ~CheckingEngine() = default;
    // Rule check; none when no engine answered (it is not running or went away), any other
    // failure gives no issues.
    virtual void checkFast(const QString& text, const QString& tone,
                           std::function<void(std::optional<QList<Issue>>)> completion) = 0;
    // Model check; none when superseded or failed.
    virtual void checkDeep(const QString& text, const QString& tone,
                           std::function<void(std::optional<QList<Issue>>)> completion) = 0;
    // The same, saying whether the model read the text.
    virtual void deepCheck(const QString& text, const QString& tone,
                           std::function<void(EngineClient::DeepCheck)> completion) = 0;
    virtual void feedback(const Issue& issue, const QString& replacement, const QString& outcome, const QString& app,
                          const std::optional<FeedbackContext>& context) = 0;
    virtual void addWord(const QString& word) = 0;
    // The vocabulary counter's: a scan of a field's text (none when the reply is not "ok"), and
    // the growth it found and the new long sentences, whose replies are not read.
    virtual void vocabScan(const QString& text, bool final, std::function<void(std::optional<VocabScan>)> completion) = 0;
    virtual void vocabCount(const QHash<QString, qint64>& counts, qint64 words) = 0;
    virtual void clarityLong(const QStringList& sentences, const QString& app) = 0;
};

// The same requests through the app's engine client.
class EngineClientChecking final : public CheckingEngine {
public:
    explicit EngineClientChecking(EngineClient& engine) : engine_(engine) {}
    void checkFast(const QString& text, const QString& tone,
                   std::function<void(std::optional<QList<Issue>>)> completion) override {
        engine_.checkFastAnswer(text, tone, std::move(completion));
    }
    void checkDeep(const QString& text, const QString& tone,
                   std::function<void(std::optional<QList<Issue>>)> completion) override {
        engine_.checkDeep(text, tone, std::move(completion));
    }
    void deepCheck(const QString& text, const QString& tone,
                   std::function<void(EngineClient::DeepCheck)> completion) override {
        engine_.deepCheck(text, tone, std::move(completion));
    }
    void feedback(const Issue& issue, const QString& replacement, const QString& outcome, const QString& app,
                  const std::optional<FeedbackContext>& context) override {
        engine_.feedback(issue, replacement, outcome, app, context);
    }
    void addWord(const QString& word) override { engine_.addWord(word); }
    void vocabScan(const QString& text, bool final, std::function<void(std::optional<VocabScan>)> completion) override {
        engine_.vocabScan(text, final, std::move(completion));
    }
    void vocabCount(const QHash<QString, qint64>& counts, qint64 words) override { engine_.vocabCount(counts, words); }
    void clarityLong(const QStringList& sentences, const QString& app) override { engine_.clarityLong(sentences, app); }

private:
    EngineClient& engine_;
};

// The count badge by the field; rectangles are y-up screen coordinates.
class IssueBadge {
public:
    virtual ~IssueBadge() = default;
    std::function<void()> onClick;
    // Forgets where the user dragged it (another field).
    virtual void resetDragOffset() = 0;
    // Shows `count` by the field's frame, inside the field's window where it is known.
    virtual void update(int count, const QRectF& fieldFrame, const std::optional<QRectF>& window) = 0;
    virtual void orderOut() = 0;
    virtual bool isVisible() const = 0;
    virtual QRectF frame() const = 0;
};

// The small panel that says a model check is running, by the field.
class ActivityPanel {
public:
    virtual ~ActivityPanel() = default;
    // Shows `detail` by the frame `fieldFrame` gives, refreshed until stop(); hidden while it
    // gives none.
    virtual void start(const QString& detail, std::function<std::optional<QRectF>()> fieldFrame) = 0;
    virtual void stop() = 0;
};

// A fix the pending-fix queue recorded: the step it knows it by (what Undo forgets) and the
// action that confirms it.
struct PendingFix {
    quint64 step = 0;
    std::function<void()> confirm;
};

// Accepted fixes waiting to be reported to the engine.
class PendingFixQueue {
public:
    virtual ~PendingFixQueue() = default;
    // Records a fix written into `element`: `range` was replaced in `text` (the field's text
    // before the write), `context` is the sentence around it.
    virtual PendingFix add(const Issue& issue, const QString& replacement, TextRange range, const QString& text,
                           const FeedbackContext& context, const AccessibleElement& element, const QString& app) = 0;
    // Forgets a step that was undone; it is never reported.
    virtual void undo(quint64 step) = 0;
    // The focused field changed (none: no field) in the application `app`.
    virtual void fieldChanged(const std::optional<AccessibleElement>& element, const QString& app,
                              const std::optional<QString>& text) = 0;
    // Reports every entry whose steps are confirmed; `force` also those not yet due.
    virtual void flush(bool force) = 0;
};

// The short confirmation drawn over words just fixed (a y-up screen rectangle).
class FixFlash {
public:
    virtual ~FixFlash() = default;
    virtual void play(const QRectF& rect) = 0;
};

// Which language a text is in.
class LanguageGate {
public:
    enum class Kind { other, english, unsure };
    struct Verdict {
        Kind kind = Kind::unsure;
        QString language;  // for `other`
        double confidence = 0;
        bool operator==(const Verdict&) const = default;
    };
    virtual ~LanguageGate() = default;
    virtual Verdict verdict(const QString& text) = 0;
    // Holds a letter of a script other than Latin (a letter at U+0250 or above).
    static bool hasNonLatinLetters(const QString& text);
};

// The hint shown once per application when a field's text or word positions cannot be read.
class AccessHint {
public:
    virtual ~AccessHint() = default;
    // `near` is the field's or window's frame (y-up screen coordinates) when it is known.
    virtual void offer(TextAccess access, const QString& appID, const QString& appName,
                       const std::optional<QRectF>& near) = 0;
};

}  // namespace quillmore
