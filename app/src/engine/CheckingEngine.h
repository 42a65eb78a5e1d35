// The engine requests of text-field checking as an interface, so that the coordinator and the
// vocabulary counter are tested against a small fake, and the same requests through the app's
// engine client.
#pragma once

#include "engine/EngineClient.h"
#include "engine/Models.h"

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

}  // namespace quillmore
