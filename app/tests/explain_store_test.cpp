// The explanation of an issue on demand: the engine request's fields and reading of its reply,
// the store that shares one answer per issue, level and language, and the errors the user sees.
#include "base/Log.h"
#include "cards/ExplainSection.h"
#include "cards/ExplainStore.h"
#include "engine/ModelState.h"
#include "engine/NoModel.h"
#include "preferences/Settings.h"
#include "support/EngineHarness.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace quillmore {
namespace {

using testing::EngineHarness;
using testing::waitUntil;

// Calls with the same arguments give equal issues, so a test can rebuild one instead of keeping it
// and still reach the same store key. Changing the message is enough to get a new key, and an
// empty suggestions list stands for an issue with no replacement.
Issue teh(const QString& message = "Check teh", QStringList suggestions = {"the"}) {
    Issue i;
    i.start = 4;
    i.end = 7;
    i.original = "teh";
    i.suggestions = suggestions;
    i.kind = "spelling";
    i.category = "spelling";
    i.message = message;
    return i;
}

class ExplainRequest : public EngineHarness {};

TEST_F(ExplainRequest, FieldsAndReplies) {
    startReady();
    std::optional<std::variant<Explanation, ExplainError>> got;
    // Clears the previous answer first, so that an old one cannot end the wait early. It returns
    // once the callback has run, so lastRequest() and got then both belong to this question. The
    // canned reply therefore has to be set with replies() before ask is called.
    const auto ask = [&](const Issue& issue, std::optional<QString> sentence) {
        got.reset();
        client->explain(issue, sentence, [&](std::variant<Explanation, ExplainError> r) { got = r; });
        EXPECT_TRUE(waitUntil([&] { return got.has_value(); }));
    };

    replies(R"({"explain":{"ok":true,"explanation":"Swap the letters.","cached":true}})");
    ask(teh(), QString("I got teh letter."));
    EXPECT_EQ(lastRequest().value("original").toString(), "teh");
    EXPECT_EQ(lastRequest().value("replacement").toString(), "the");
    EXPECT_EQ(lastRequest().value("category").toString(), "spelling");
    EXPECT_EQ(lastRequest().value("message").toString(), "Check teh");
    EXPECT_EQ(lastRequest().value("sentence").toString(), "I got teh letter.");
    EXPECT_FALSE(lastRequest().contains("native_language"));
    EXPECT_FALSE(lastRequest().contains("in_native_language"));
    // The second field stays empty because the reply carries only the explanation, and "cached"
    // leaves no trace in the result.
    EXPECT_EQ(std::get<Explanation>(*got), (Explanation{"Swap the letters.", ""}));

    settings->setNativeLanguage("Polish");
    // An ok reply with an empty explanation still counts as a failure and gets the text "no
    // answer", so a row never has to show a blank explanation.
    replies(R"({"explain":{"ok":true,"explanation":""}})");
    ask(teh("m", {}), QString());
    EXPECT_EQ(lastRequest().value("replacement").toString(), "");
    EXPECT_FALSE(lastRequest().contains("sentence")) << "an empty sentence is left out";
    EXPECT_EQ(lastRequest().value("native_language").toString(), "Polish");
    // Setting a native language only sends its name. Asking for the explanation in that language
    // is a separate setting, still off here, and it is sent as an explicit false.
    EXPECT_EQ(lastRequest().value("in_native_language"), false);
    EXPECT_EQ(std::get<ExplainError>(*got).raw, "no answer");

    replies(R"({"explain":{"ok":false,"error":"bad explain JSON"}})");
    ask(teh(), std::nullopt);
    EXPECT_EQ(std::get<ExplainError>(*got).raw, "bad explain JSON");
}

TEST(ExplainErrors, WhatTheUserIsTold) {
    struct Case {
        QString raw;
        QString message;
        bool retry;
    };
    // The same message can come with or without a retry: "write failed" may be asked again, "bad
    // explain JSON" may not. The last row starts with the same words as the first, yet it gets its
    // own message and no retry, so the longer text must be told apart from the shorter one.
    // "Engine" with a capital does not match the "engine ..." rows and falls to the general
    // message.
    const Case cases[] = {
        {"local model unavailable", "The local AI model isn't running, so a longer explanation can't be shown right now.", true},
        {"llm worker stopped", "The local AI model isn't running, so a longer explanation can't be shown right now.", true},
        {"engine not running", "The checker isn't running right now. Try again in a moment.", true},
        {"engine exited with status 1", "The checker isn't running right now. Try again in a moment.", true},
        {"write failed", "Couldn't write an explanation for this one.", true},
        {"bad explain JSON", "Couldn't write an explanation for this one.", false},
        {"explanation too short", "Couldn't write an explanation for this one.", false},
        {"Engine", "Couldn't write an explanation for this one.", true},
        {"local model unavailable: no model configured", nomodel::kMessage, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw.toStdString());
        EXPECT_EQ(ExplainError{c.raw}.message(), c.message);
        EXPECT_EQ(ExplainSection::canRetry(ExplainError{c.raw}), c.retry);
    }
}

class ExplainStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = std::make_unique<Settings>(dir.filePath("settings.json"));
        store.settings = settings.get();
        // Nothing is answered here: each request is parked with its callback, and the test calls
        // done when it wants the answer to arrive. That lets it look at the loading state and
        // deliver answers late.
        store.engine = [this](const Issue& issue, const std::optional<QString>& sentence,
                              std::function<void(std::variant<Explanation, ExplainError>)> done) {
            asked.append({issue, sentence, std::move(done)});
        };
        store.sentence = [](const Issue&) { return std::optional<QString>("I got teh letter."); };
    }
    struct Asked {
        Issue issue;
        std::optional<QString> sentence;
        std::function<void(std::variant<Explanation, ExplainError>)> done;
    };

    QTemporaryDir dir;
    std::unique_ptr<Settings> settings;
    // Declared after settings, so it is destroyed before the object its raw settings pointer
    // refers to.
    ExplainStore store;
    QList<Asked> asked;
};

TEST_F(ExplainStoreTest, OneRequestPerKeySharedByEveryRow) {
    // Both rows exist before the request, so they must follow the store's changes rather than read
    // its state once when built.
    ExplainSection first(teh(), store);
    ExplainSection second(teh(), store);
    store.request(teh());
    store.request(teh());
    ASSERT_EQ(asked.size(), 1) << "the second waits for the same answer";
    EXPECT_EQ(asked[0].sentence, "I got teh letter.");
    EXPECT_EQ(first.shown(), ExplainSection::Shown::loading);
    EXPECT_EQ(second.shown(), ExplainSection::Shown::loading);
    asked[0].done(Explanation{"Swap the letters.", "I got the letter."});
    EXPECT_EQ(second.shown(), ExplainSection::Shown::done);
    store.request(teh());
    EXPECT_EQ(asked.size(), 1) << "a stored answer is not asked again";

    // A failure can be asked again.
    store.request(teh("other"));
    // The last parked request is the one for "other". Its failure does not block the key, so the
    // next call reaches the engine: one request for the first key and two for this one make 3.
    asked.last().done(ExplainError{"write failed"});
    store.request(teh("other"));
    EXPECT_EQ(asked.size(), 3);
}

TEST_F(ExplainStoreTest, KeysFollowLevelAndExplanationLanguage) {
    const QChar sep(0x0001);
    // With no suggestion the replacement's place stays in the key as an empty string, so two
    // separators stand side by side and the later fields keep their positions.
    EXPECT_EQ(store.key(teh("m", {})), QStringList({"spelling", "teh", "", "m", settings->level(), "English"}).join(sep));
    settings->setExplainInNativeLanguage(true);
    EXPECT_TRUE(store.key(teh()).endsWith(sep + QString("English"))) << "no native language set";
    settings->setNativeLanguage("Polish");
    EXPECT_TRUE(store.key(teh()).endsWith(sep + QString("Polish")));

    ExplainSection row(teh(), store);
    store.request(teh());
    asked[0].done(Explanation{"in Polish", ""});
    // The answer was stored under the default level, so this step needs a default other than C1;
    // otherwise the new row would find that answer.
    settings->setLevel("C1");
    ExplainSection again(teh(), store);
    EXPECT_EQ(again.shown(), ExplainSection::Shown::ask) << "another level, another key";
}

TEST_F(ExplainStoreTest, TheOldestOf201KeysIsDropped) {
    // None of these requests is answered, so keys still waiting count towards the limit too.
    // Messages 0 to 200 make one key too many, and only message 0 goes.
    for (int i = 0; i < 201; ++i) store.request(teh(QString("message %1").arg(i)));
    EXPECT_EQ(store.order().size(), ExplainStore::kMostKeys);
    EXPECT_EQ(store.state(teh("message 0")), std::nullopt);
    EXPECT_TRUE(store.state(teh("message 1")).has_value());
    asked[0].done(Explanation{"late", ""});  // arrives after its key was dropped: stored all the same
    EXPECT_TRUE(store.state(teh("message 0")).has_value());
}

TEST_F(ExplainStoreTest, WithoutAnEngineTheRowSaysSo) {
    store.engine = nullptr;
    ExplainSection row(teh(), store);
    store.request(teh());
    EXPECT_EQ(row.shown(), ExplainSection::Shown::failed);
    // The failure is stored during request() itself and can be read through state(), but the key
    // does not enter order(), so it takes no place under the limit.
    EXPECT_EQ(std::get<ExplainError>(*store.state(teh())).raw, "engine not running");
    EXPECT_TRUE(store.order().isEmpty());
}

// Without the model the row asks nothing: it says what "Explain more" needs and offers the
// model's setup, and asks once the model is ready.
TEST_F(ExplainStoreTest, WithoutTheModelTheRowOffersItsSetupInsteadOfAsking) {
    ModelState model;
    int opened = 0;
    model.openSettings = [&] { ++opened; };
    store.model = &model;
    ExplainSection row(teh(), store);
    const auto link = [&](const QString& text) -> QAbstractButton* {
        // The row is never shown, so isVisible() would be false for all its buttons. isHidden() is
        // true only for those hidden explicitly, which is the difference wanted here.
        for (auto* button : row.findChildren<LinkAction*>())
            if (button->text() == text && !button->isHidden()) return button;
        return nullptr;
    };
    EXPECT_EQ(link("Explain more"), nullptr);
    auto* mark = row.findChild<QLabel*>("explainNeedsModel");
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->text(), "Explain more needs the AI model");
    ASSERT_TRUE(link("Set up AI model"));
    link("Set up AI model")->click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(asked.isEmpty()) << "nothing is sent to the engine";

    model.setEngineStatus("ready");
    // Deferred deletions wait for an event loop, and none runs here. Sending them by hand removes
    // widgets already given up with deleteLater(), which findChildren() would otherwise still
    // return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(link("Explain more"));
    EXPECT_EQ(link("Set up AI model"), nullptr);
    link("Explain more")->click();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(row.shown(), ExplainSection::Shown::loading);
}

}  // namespace
}  // namespace quillmore
