// The model's one state, from the engine's status and the download, as a table; the signal only
// on a change of state; the sentences never promise a download that cannot happen.
#include "engine/ModelState.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace quillmore;
using ModelCase = ModelState::Case;
using Doing = ModelState::Download;

// derive() depends on nothing but its inputs, so each row is independent. The rows fix an order of
// precedence: with a model file there, the engine's status decides and the download is ignored;
// without one, the address and the download decide.
TEST(ModelState, DerivedFromEngineStatusAndDownload) {
    const struct {
        const char* name;
        // In order: the engine's status text, whether there is a model file, whether there is a
        // download address, what the download is doing, and its failure text. Rows leave out the
        // last two when they don't matter.
        ModelState::Inputs in;
        ModelCase is;
        const char* reason;
        // True just for a failed download with an address to try again. An engine failure isn't
        // cured by downloading, so it stays false there even when a download has failed as well.
        bool canRetry;
    } cases[] = {
        {"plain build, nothing installed", {"no model configured", false, false}, ModelCase::noAddress, "", false},
        {"before the engine answers, nothing installed", {"starting", false, false}, ModelCase::noAddress, "", false},
        {"a download address", {"no model configured", false, true}, ModelCase::downloadable, "", false},
        {"downloading", {"no model configured", false, true, Doing::busy}, ModelCase::downloading, "", false},
        {"paused download", {"no model configured", false, true, Doing::paused}, ModelCase::downloading, "", false},
        {"download failed", {"no model configured", false, true, Doing::failed, "No internet connection"},
         ModelCase::failed, "No internet connection", true},
        // The downloader's own no-address failure is the no-address state, with nothing to retry.
        {"no address reported as a failure", {"no model configured", false, false, Doing::failed,
                                              "No download address in this build"},
         ModelCase::noAddress, "", false},
        {"engine restarting with a newly installed file", {"no model configured", true, false}, ModelCase::loading, "",
         false},
        {"engine starting with a file", {"starting", true, false}, ModelCase::loading, "", false},
        {"engine loading", {"loading", true, false}, ModelCase::loading, "", false},
        {"engine did not answer", {"unknown", true, false}, ModelCase::loading, "", false},
        {"ready", {"ready", true, false}, ModelCase::ready, "", false},
        // Switching models downloads another while the one in use still works.
        {"ready while another downloads", {"ready", true, true, Doing::busy}, ModelCase::ready, "", false},
        {"named file missing", {"model not found: /x.gguf", true, false}, ModelCase::failed, "model not found: /x.gguf",
         false},
        {"load failed", {"error: bad magic", true, true, Doing::failed, "The download stopped"}, ModelCase::failed,
         "error: bad magic", false},
    };
    for (const auto& c : cases) {
        const ModelState::View view = ModelState::derive(c.in);
        EXPECT_EQ(view.is, c.is) << c.name;
        EXPECT_EQ(view.reason.toStdString(), c.reason) << c.name;
        EXPECT_EQ(view.canRetry, c.canRetry) << c.name;
        EXPECT_EQ(view.ready(), c.is == ModelCase::ready) << c.name;
    }
}

// The counts add up over the whole test. Inputs may change without a signal as long as the derived
// state stays the same.
TEST(ModelState, SignalsOnlyWhenTheStateChanges) {
    ModelState state;
    QSignalSpy changed(&state, &ModelState::changed);
    EXPECT_EQ(state.view().is, ModelCase::noAddress);
    state.setEngineStatus("no model configured");  // the same state
    EXPECT_EQ(changed.count(), 0);
    state.setModelFile(true);
    EXPECT_EQ(state.view().is, ModelCase::loading);
    state.setEngineStatus("loading");
    // Still 1: the model file moved the state to loading, and the engine's own "loading" then
    // derives the same state again.
    EXPECT_EQ(changed.count(), 1);
    state.setEngineStatus("ready");
    EXPECT_TRUE(state.ready());
    EXPECT_EQ(changed.count(), 2);
    state.setDownload(true, Doing::failed, "The download stopped");
    // The engine is ready, so a failed download of another model changes nothing for the user.
    EXPECT_EQ(changed.count(), 2);
    state.setEngineStatus("error: out of memory");
    EXPECT_EQ(state.view().is, ModelCase::failed);
    EXPECT_EQ(state.view().reason, "error: out of memory");
    EXPECT_EQ(changed.count(), 3);
}

TEST(ModelState, SentencesSayWhatCanBeDone) {
    // Passes the same reason each time, so the tests below show when a sentence quotes it and when
    // it leaves it out.
    const auto sentence = [](ModelCase is, bool canRetry = false) {
        return ModelState::sentence({is, "No internet connection", canRetry}).toStdString();
    };
    EXPECT_EQ(sentence(ModelCase::ready), "");
    // Without an address: no download is promised, and the way to add one by hand is named.
    EXPECT_EQ(sentence(ModelCase::noAddress), "No AI model is installed, and this build has no address to download one "
                                         "from. To add a model by hand, see \u201cThe language model\u201d in the "
                                         "README.");
    // canRetry separates the two failures: true means the download failed and its reason is
    // quoted, false means the engine couldn't load the file.
    EXPECT_EQ(sentence(ModelCase::failed, true), "The AI model didn't download: No internet connection.");
    // The engine's own text stays out of the sentence.
    EXPECT_EQ(sentence(ModelCase::failed), "The AI model could not be loaded. Settings \u2192 AI model shows why.");
    // An empty text means that the feature can be used. Otherwise the feature's name leads and the
    // sentence for the state follows.
    EXPECT_EQ(ModelState::needs("Practice chat", {ModelCase::ready}).toStdString(), "");
    EXPECT_EQ(ModelState::needs("Practice chat", {ModelCase::loading}).toStdString(),
              "Practice chat needs the AI model. The AI model is loading. This takes a moment.");
}
