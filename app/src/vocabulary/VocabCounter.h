// Counts what the learner writes in other applications' fields: the uses of the engine's
// weak-word groups, the words, and the sentences that run long. The field's text goes to the
// engine to be scanned; only the growth above each field's marks is reported. Text that was in
// a field when it was first seen, or arrived in one jump of 251 units or more, only sets the
// marks. One instance, owned by the checking coordinator. Main thread.
#pragma once

#include "engine/CheckingEngine.h"
#include "fields/LanguageGate.h"
#include "platform/Accessibility.h"
#include "platform/Scheduler.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace quillmore {

class Settings;

class VocabCounter : public QObject {
    Q_OBJECT

public:
    // A jump in length from this many UTF-16 units on is not the learner's typing.
    static constexpr qint64 kLargeInsertion = 251;
    // The quiet after the last change before the field is scanned.
    static constexpr std::chrono::milliseconds kQuiet{1500};

    VocabCounter(CheckingEngine& engine, Settings& settings, Scheduler& scheduler, LanguageGate& gate,
                 QObject* parent = nullptr);
    ~VocabCounter() override;

    // A new text of the focused field `element` of the application `app`.
    void observe(const QString& text, const AccessibleElement& element, const QString& app);
    // Checking stopped: the current field is dropped, and a scan still on its way is ignored.
    void stop();

    // Two long sentences are the same when their first six words are, in lower case.
    static QString longKey(const QString& sentence);
    // What is sent to be scanned: the text's chunks, those in another language left out when
    // `englishOnly`, joined by a blank line.
    static QString scanText(const QString& text, bool englishOnly, LanguageGate& gate);

private:
    struct Field;

    void finish();
    void schedule();
    void scan(const QString& text, const std::shared_ptr<Field>& target, bool final);
    void apply(const VocabScan& result, Field& target);
    std::shared_ptr<Field> newField(const AccessibleElement& element, const QString& app, bool baselined);

    CheckingEngine& engine_;
    Settings& settings_;
    Scheduler& scheduler_;
    LanguageGate& gate_;
    std::shared_ptr<Field> field_;
    QString latest_;
    ScheduledWork work_;
};

}  // namespace quillmore
