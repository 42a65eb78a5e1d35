// Small fakes of the parts the checking coordinator drives, recording what they were asked, and
// a coordinator set up over them with a fake field, a manual clock and private settings.
#pragma once

#include "cards/SuggestionCard.h"
#include "checking/CheckingParts.h"
#include "checking/Coordinator.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/FakeKeys.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace quillmore::testing {

// Engine requests kept until the test answers them.
class FakeCheckingEngine final : public CheckingEngine {
public:
    // A waiting quick check. Its reply takes no list at all when the engine is lost, which differs
    // from an empty list, a check that found nothing.
    struct Fast {
        QString text;
        QString tone;
        std::function<void(std::optional<QList<Issue>>)> reply;
    };
    // A waiting model check. The reply takes the whole DeepCheck, so requests made through
    // checkDeep and deepCheck can share one list.
    struct Deep {
        QString text;
        QString tone;
        std::function<void(EngineClient::DeepCheck)> reply;
    };
    struct Feedback {
        Issue issue;
        QString replacement;
        QString outcome;
        QString app;
        std::optional<FeedbackContext> context;
    };
    struct Scan {
        QString text;
        bool final = false;
        std::function<void(std::optional<VocabScan>)> reply;
    };
    // Compared member by member, so a test can check the recorded counts against a literal list.
    struct Count {
        QHash<QString, qint64> counts;
        qint64 words = 0;
        bool operator==(const Count&) const = default;
    };
    struct Long {
        QStringList sentences;
        QString app;
        bool operator==(const Long&) const = default;
    };
    // The check queues run oldest first. The answering methods take an entry out before calling
    // its reply, so a check started from inside that reply is queued as a new entry at the end.
    // They need a waiting entry: a test makes sure that the request was sent before answering it.
    QList<Fast> fast;
    QList<Deep> deep;
    QList<Feedback> feedbacks;
    QStringList addedWords;
    QList<Scan> scans;
    QList<Count> counts;
    QList<Long> longs;

    void checkFast(const QString& text, const QString& tone,
                   std::function<void(std::optional<QList<Issue>>)> completion) override {
        fast.append({text, tone, std::move(completion)});
    }
    void checkDeep(const QString& text, const QString& tone,
                   std::function<void(std::optional<QList<Issue>>)> completion) override {
        // The caller here wants only the issues, so the completion is wrapped to drop the rest of
        // the DeepCheck. A test answers both kinds of request with the same answerDeep call.
        deep.append({text, tone, [completion](EngineClient::DeepCheck answer) { completion(answer.issues); }});
    }
    void deepCheck(const QString& text, const QString& tone,
                   std::function<void(EngineClient::DeepCheck)> completion) override {
        deep.append({text, tone, std::move(completion)});
    }
    void feedback(const Issue& issue, const QString& replacement, const QString& outcome, const QString& app,
                  const std::optional<FeedbackContext>& context) override {
        feedbacks.append({issue, replacement, outcome, app, context});
    }
    void addWord(const QString& word) override { addedWords << word; }
    void vocabScan(const QString& text, bool final, std::function<void(std::optional<VocabScan>)> completion) override {
        // Scans stay listed after an answer, unlike the checks, so that a test can answer them out
        // of order by index and still read what was asked.
        scans.append({text, final, std::move(completion)});
    }
    void vocabCount(const QHash<QString, qint64>& groups, qint64 words) override { counts.append({groups, words}); }
    void clarityLong(const QStringList& sentences, const QString& app) override { longs.append({sentences, app}); }

    // Answers the oldest waiting request of its kind.
    void answerFast(const QList<Issue>& issues) { fast.takeFirst().reply(issues); }
    // The oldest fast check gets no answer: the engine went away.
    void loseFast() { fast.takeFirst().reply(std::nullopt); }
    // The model's answer, or none for a failed or superseded check.
    void answerDeep(const std::optional<QList<Issue>>& issues) { deep.takeFirst().reply({issues, issues.has_value()}); }
    // The engine has no model: an empty answer that checked nothing.
    void answerDeepWithoutModel() { deep.takeFirst().reply({QList<Issue>{}, false}); }
    // Answers the scan at `index` (which stays listed) with a result, or none for a failure.
    void answerScan(qsizetype index, const std::optional<VocabScan>& result) { scans[index].reply(result); }
};

// The card's state without a window. Rows of fixed issues live beside the open issues and end in
// one of three ways: committed by a new show, a hide or an expiry, or withdrawn without a commit.
// A failed row stays until one of these happens.
class FakeCard final : public SuggestionCard {
public:
    bool shown = false;
    QList<Issue> issues;
    QList<FixedRow> rows;
    QRectF lastAnchor;
    QRectF cardFrame;
    int shows = 0;
    int hides = 0;
    int updates = 0;

    bool isShown() const override { return shown; }
    const QList<Issue>& shownIssues() const override { return issues; }
    const QList<FixedRow>& fixed() const override { return rows; }
    QRectF anchor() const override { return lastAnchor; }
    QRectF frame() const override { return cardFrame; }
    // Fixes still listed from the last showing are committed before the new issues replace the
    // old. The frame keeps a gap of 6 to the anchor: an anchor with its top at 500 gives a frame
    // from 294 to 494.
    void show(const QList<Issue>& list, const QRectF& anchor) override {
        ++shows;
        commitRows();
        shown = true;
        issues = list;
        lastAnchor = anchor;
        // 340 x 200 under the anchor.
        cardFrame = QRectF(anchor.left(), anchor.top() - 206, 340, 200);
    }
    std::optional<FixedRow> markFixed(const Issue& issue, const QString& replacement,
                                      std::shared_ptr<FixHandle> handle) override {
        // A hidden card has nowhere to list the fix, so the caller gets no row and keeps the
        // handle itself.
        if (!shown) return std::nullopt;
        // The row's commit function shares ownership of the handle, so the handle lives at least
        // as long as a copy of the row does.
        rows.append({QUuid::createUuid(), issue, replacement, [handle] { handle->commit(); }, handle});
        return rows.last();
    }
    // Removes the row without calling its commit, since the fix it stood for is being taken back.
    void withdrawFixed(const QUuid& id) override {
        rows.removeIf([&](const FixedRow& row) { return row.id == id; });
    }
    void failFixed(const QUuid& id, const QString& why) override {
        for (FixedRow& row : rows)
            if (row.id == id) row.failure = why;
    }
    // The oldest fixed row expires.
    void expireFirst() {
        // The row leaves the list before its commit runs, and the expiry is reported last, so the
        // listener sees the card already without it. At least one row must be listed.
        const FixedRow row = rows.takeFirst();
        row.commit();
        onFixedExpired();
    }
    void commitRows() {
        // The list is emptied before the first commit. A commit that leads back to show or hide
        // then finds no rows and can't commit the same one twice.
        const QList<FixedRow> taken = rows;
        rows.clear();
        for (const FixedRow& row : taken) row.commit();
    }
    void update(const QList<Issue>& list) override {
        // Ignored while hidden, when nothing has changed, and when neither issues nor fixed rows
        // would be left. An empty list does get through while a fixed row remains: the issues go
        // and the row stays on the card. Only updates that pass are counted.
        if (!shown || (list.isEmpty() && rows.isEmpty()) || list == issues) return;
        ++updates;
        issues = list;
    }
    void hide() override {
        ++hides;
        commitRows();
        // Remembered before the state is cleared, because onHide is called only when a shown card
        // goes away. A hide of a hidden card still adds to `hides`, but reports nothing.
        const bool was = shown;
        shown = false;
        issues.clear();
        if (was) onHide();
    }
};

class FakeBadge final : public IssueBadge {
public:
    bool visible = false;
    int count = 0;
    QRectF fieldFrame;
    std::optional<QRectF> window;
    Clear clear;
    int dragResets = 0;
    void resetDragOffset() override { ++dragResets; }
    // Keeps the last arguments, including the `isClear` function, which a test can call itself to
    // see which places the coordinator would allow.
    void update(int n, const QRectF& field, const std::optional<QRectF>& fieldWindow, const Clear& isClear) override {
        visible = true;
        count = n;
        fieldFrame = field;
        window = fieldWindow;
        clear = isClear;
    }
    void orderOut() override { visible = false; }
    bool isVisible() const override { return visible; }
    // A 24 x 20 badge that ends at the field's right edge and starts at its bottom. A field at
    // (100, 50) of 300 x 40 puts it at x 376 to 400 and y 90 to 110.
    QRectF frame() const override { return QRectF(fieldFrame.right() - 24, fieldFrame.bottom(), 24, 20); }
};

class FakeActivity final : public ActivityPanel {
public:
    std::optional<QString> detail;  // while started
    std::function<std::optional<QRectF>()> fieldFrame;
    int stops = 0;
    // The frame is kept as a function, so a test can ask for the field's place later, after it has
    // moved.
    void start(const QString& text, std::function<std::optional<QRectF>()> frame) override {
        detail = text;
        fieldFrame = std::move(frame);
    }
    // `detail` is empty whenever the activity is not running. Stops are counted even without a
    // start before them.
    void stop() override {
        ++stops;
        detail.reset();
    }
};

class FakePendingFixes final : public PendingFixQueue {
public:
    struct FieldChange {
        std::optional<AccessibleElement> element;
        QString app;
        std::optional<QString> text;
    };
    // One queued fix as it was handed over. `confirmed` turns true when the coordinator calls the
    // function that add() returned for it.
    struct Added {
        Issue issue;
        QString replacement;
        TextRange range;
        QString text;
        FeedbackContext context;
        QString app;
        quint64 step;
        bool confirmed = false;
    };
    QList<FieldChange> fieldChanges;
    QList<Added> added;
    QList<quint64> undone;
    int forcedFlushes = 0;
    PendingFix add(const Issue& issue, const QString& replacement, TextRange range, const QString& text,
                   const FeedbackContext& context, const AccessibleElement&, const QString& app) override {
        // Steps count from 1, so the first fix is step 1 at index 0. The returned function finds
        // its entry by number and not by reference, as the list may move its entries when it
        // grows. This holds as long as nothing is removed from `added`.
        const quint64 step = added.size() + 1;
        added.append({issue, replacement, range, text, context, app, step});
        return {step, [this, step] { added[step - 1].confirmed = true; }};
    }
    // Only notes the step. The entry stays in `added`, which keeps the numbers and the indexes in
    // line.
    void undo(quint64 step) override { undone << step; }
    void fieldChanged(const std::optional<AccessibleElement>& element, const QString& app,
                      const std::optional<QString>& text) override {
        fieldChanges.append({element, app, text});
    }
    void flush(bool force) override {
        // Unforced flushes leave no trace, so tests can count the forced ones alone.
        if (force) ++forcedFlushes;
    }
};

// Verdicts by text; anything else is unsure.
class FakeLanguageGate final : public LanguageGate {
public:
    QHash<QString, Verdict> verdicts;
    int asked = 0;
    Verdict verdict(const QString& text) override {
        ++asked;
        // The whole text must match a key exactly. A test that types on must give a verdict for
        // each text it expects to be judged.
        return verdicts.value(text, Verdict{});
    }
};

class FakeFixFlash final : public FixFlash {
public:
    QList<QRectF> played;
    void play(const QRectF& rect) override { played << rect; }
};

class FakeAccessHint final : public AccessHint {
public:
    // Everything the coordinator passed on, so a test can check both that a hint was offered and
    // for which application.
    struct Offer {
        TextAccess access;
        QString appID;
        QString appName;
        std::optional<QRectF> near;
    };
    QList<Offer> offers;
    void offer(TextAccess access, const QString& appID, const QString& appName,
               const std::optional<QRectF>& near) override {
        offers.append({access, appID, appName, near});
    }
};

// The selection-check result panel: what it was last shown, and its Replace button.
class FakeCorrectionPanel final : public CorrectionPanel {
public:
    struct Shown {
        QString original;
        QString corrected;
        QList<Issue> issues;
        QRect anchor;
        std::optional<QString> notice;
        std::optional<QString> rulesOnly;
        std::function<void(const QString&)> onReplace;
    };
    QList<Shown> shown;
    bool open = false;
    void show(const QString& original, const QString& corrected, const QList<Issue>& issues, const QRect& anchor,
              const std::optional<QString>& notice, const std::optional<QString>& rulesOnly,
              std::function<void(const QString&)> onReplace) override {
        shown.append({original, corrected, issues, anchor, notice, rulesOnly, std::move(onReplace)});
        open = true;
    }
    // The record in `shown` stays, so its size still tells how often a panel was opened.
    void hide() override { open = false; }
    // The user clicks "Replace selection" on the last panel.
    void replace() {
        // Fails the test with a message and returns, since last() must not be called on an empty
        // list.
        if (shown.isEmpty()) {
            ADD_FAILURE() << "no panel was shown";
            return;
        }
        // Hands back the corrected text as it was shown, the way the button would without further
        // edits.
        shown.last().onReplace(shown.last().corrected);
    }
};

inline Issue issueAt(const QString& text, const QString& original, const QString& kind = "spelling",
                     const QStringList& suggestions = {}, const QString& category = "spelling") {
    Issue issue;
    issue.start = text.indexOf(original);
    issue.end = issue.start + original.size();
    issue.original = original;
    issue.kind = kind;
    issue.category = category;
    issue.suggestions = suggestions;
    issue.message = "Check " + original;
    issue.source = "rules";
    issue.severity = "error";
    return issue;
}

// A coordinator over a fake desktop with one application ("org.example.Writer", pid 700) whose
// field is focused when the test calls focusField().
class CoordinatorHarness : public ::testing::Test {
protected:
    static inline const QString kApp = "org.example.Writer";

    void SetUp() override {
        // The settings live in the test's own temporary folder, so no test sees the user's
        // settings or those of another test. The switches are set before the coordinator is made,
        // so it starts with them.
        settings = std::make_unique<Settings>(dir.filePath("settings.json"));
        settings->setDeepChecks(true);
        settings->setShowActivity(true);
        settings->setEnglishOnly(false);
        // The process id has to be the one focusField() activates, as it ties the accessible
        // application to the running one.
        appElement = service.addApplication(700, ":1.700");
        FakeField f;
        f.text = QString();
        field = service.addField(appElement, f);
        // The coordinator gets the fakes themselves, so a test drives it through them and reads
        // the results from the same objects. The one manual clock fills both time services, so
        // they move together.
        coordinator = std::make_unique<Coordinator>(CoordinatorServices{
            *settings, engine, service, workspace, input, time, time, card, badge, activity, pending, gate, hint,
            flash, correction, pasteboard, keys, beep, [] { return 800.0; }, 1});
        // The callbacks are set before start(), so that whatever is reported during the start is
        // recorded too.
        coordinator->onIssuesChanged = [this](int n) { issueCounts << n; };
        coordinator->onBusyChange = [this](bool b) { busyChanges << b; };
        coordinator->onAccessChange = [this](TextAccess a) { accessChanges << a; };
        coordinator->start();
    }

    // The application comes to the front with `text` in its focused field.
    void focusField(const QString& text, const QString& app = kApp) {
        // The text and the focus are in place before the application comes to the front. The
        // coordinator can then find the field and its content as soon as it hears of the
        // activation.
        service.type(field, text);
        service.focus(appElement, field);
        workspace.activate(RunningApplication{app, "Writer", 700});
    }
    // The user types: the field's text changes and it says so.
    void type(const QString& text) {
        // The text changes before the event goes out, so a read made in answer to the event gets
        // the new text.
        service.type(field, text);
        service.send(AccessibilityEvent::valueChanged, field);
    }

    // The order of the members matters, as they are destroyed in reverse. The coordinator goes
    // before the fakes it works on, the settings before the folder that holds their file, and the
    // accessibility service before the clock whose address it was given.
    QTemporaryDir dir;
    std::unique_ptr<Settings> settings;
    ManualTime time;
    FakeAccessibility service{&time};
    FakeWorkspace workspace;
    FakeInputMonitor input;
    FakeCheckingEngine engine;
    FakeCard card;
    FakeBadge badge;
    FakeActivity activity;
    FakePendingFixes pending;
    FakeLanguageGate gate;
    FakeAccessHint hint;
    FakeFixFlash flash;
    FakeCorrectionPanel correction;
    FakePasteboard pasteboard;
    FakeKeys keys;
    FakeBeep beep;
    AccessibleElement appElement;
    AccessibleElement field;
    std::unique_ptr<Coordinator> coordinator;
    // Each report in the order it came, so a test can check the whole sequence and not just the
    // last state.
    QList<int> issueCounts;
    QList<bool> busyChanges;
    QList<TextAccess> accessChanges;
};

}  // namespace quillmore::testing
