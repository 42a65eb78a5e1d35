// What the user reads for each failure of a model request: the engine's sentences for the user as
// they came, and the app's own sentence for its diagnostics, the model's states and the bridge's
// failures, never the engine's words.
#include <gtest/gtest.h>

#include "engine/EngineFailure.h"
#include "engine/NoModel.h"

namespace quillmore {
namespace {

// Runs raw engine texts through kindOf and checks the kind each is sorted into; the wording of a
// message depends on that sorting. In these rows the texts meant for the user are the ones that
// start with a capital and end with a full stop. "the lesson has no explanation" reads almost like
// them, yet must count as an unusable answer, or the user would see the engine's own words.
TEST(EngineFailure, EachEngineTextIsReadAsItsKind) {
    // The details after a known beginning vary, such as a path, a token count or a parser
    // position, and must not change the kind. "disabled" shares a kind with "loading", while
    // "error:" after the same beginning means the model is not running.
    const struct {
        const char* text;
        EngineFailure::Kind kind;
    } rows[] = {
        {"local model unavailable: no model configured", EngineFailure::Kind::noModel},
        {"local model unavailable: model not found: /home/u/models/m.gguf", EngineFailure::Kind::noModel},
        {"local model unavailable: loading", EngineFailure::Kind::modelLoading},
        {"local model unavailable: disabled", EngineFailure::Kind::modelLoading},
        {"local model unavailable: error: load /m.gguf: not a model file that llama.cpp can load",
         EngineFailure::Kind::modelNotRunning},
        {"llm worker stopped", EngineFailure::Kind::modelNotRunning},
        {"engine not running", EngineFailure::Kind::engineDown},
        {"engine exited", EngineFailure::Kind::engineDown},
        {"engine did not answer", EngineFailure::Kind::engineDown},
        {"write failed", EngineFailure::Kind::engineDown},
        {"prompt too long (5000 tokens)", EngineFailure::Kind::tooLong},
        {"bad lesson JSON: EOF while parsing a string at line 8 column 73", EngineFailure::Kind::unusableAnswer},
        {"bad meaning JSON (expected value): {\"meaning\":", EngineFailure::Kind::unusableAnswer},
        {"bad chat JSON (EOF): {", EngineFailure::Kind::unusableAnswer},
        {"only 2 usable exercises; try again for a new lesson", EngineFailure::Kind::unusableAnswer},
        {"decode: the model's context is full", EngineFailure::Kind::unusableAnswer},
        {"", EngineFailure::Kind::unusableAnswer},
        {"Keep an answer under 600 characters.", EngineFailure::Kind::forTheUser},
        {"Make a few mistakes in this area first: lessons build on them.", EngineFailure::Kind::forTheUser},
        {"The model didn't reply. Send the answer again.", EngineFailure::Kind::forTheUser},
        {"Select some text to rewrite first.", EngineFailure::Kind::forTheUser},
        {"the lesson has no explanation", EngineFailure::Kind::unusableAnswer},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the streamed text names the row
    // that failed.
    for (const auto& row : rows) EXPECT_EQ(EngineFailure::kindOf(row.text), row.kind) << row.text;
}

// Checks the second step, where message joins the kind of a text with the task that was asked for.
// One text can give different sentences: "prompt too long (5000 tokens)" speaks of an answer for a
// chat turn, of a selection for a rewrite or a meaning, and for a lesson gives the same sentence
// as a lesson that could not be read.
TEST(EngineFailure, EachTaskSaysItInTheAppsOwnWords) {
    // Sentences that several rows expect are kept once here, so a change of wording is made in one
    // place; those used by a single task stand in their rows.
    const QString loading = "The AI model is loading. This takes a moment.";
    const QString down = "The checker isn't running right now. Try again in a moment.";
    // The arrow lies outside ASCII, so the bytes are decoded explicitly as UTF-8.
    const QString stopped = QString::fromUtf8("The AI model could not be loaded. Settings \u2192 AI model shows why.");
    const QString lesson = "The AI model wrote a lesson that couldn't be used. Try again for a new one.";
    const QString tooLong = "This text is too long for the AI model. Try a shorter selection.";
    // Where text and shown are equal, the engine's sentence has to pass through unchanged. In the
    // other rows none of the engine's words may remain.
    const struct {
        EngineFailure::Task task;
        const char* text;
        QString shown;
    } rows[] = {
        {EngineFailure::Task::chatTurn, "local model unavailable: no model configured", nomodel::kMessage},
        {EngineFailure::Task::lesson, "local model unavailable: no model configured", nomodel::kMessage},
        {EngineFailure::Task::meaning, "local model unavailable: model not found: /m.gguf", nomodel::kMessage},
        {EngineFailure::Task::rewrite, "local model unavailable: loading", loading},
        {EngineFailure::Task::chatTurn, "local model unavailable: loading", loading},
        {EngineFailure::Task::lesson, "llm worker stopped", stopped},
        {EngineFailure::Task::meaning, "local model unavailable: error: context: cannot create a context", stopped},
        {EngineFailure::Task::chatTurn, "engine exited", down},
        {EngineFailure::Task::rewrite, "write failed", down},
        {EngineFailure::Task::chatTurn, "prompt too long (5000 tokens)",
         "This answer is too long for the AI model. Try a shorter one."},
        {EngineFailure::Task::rewrite, "prompt too long (5000 tokens)", tooLong},
        {EngineFailure::Task::meaning, "prompt too long (5000 tokens)", tooLong},
        {EngineFailure::Task::lesson, "prompt too long (5000 tokens)", lesson},
        {EngineFailure::Task::lesson, "bad lesson JSON: EOF while parsing a string at line 8 column 73", lesson},
        {EngineFailure::Task::lesson, "only 2 usable exercises; try again for a new lesson", lesson},
        {EngineFailure::Task::chatTurn,
         "bad chat JSON (EOF): {\"reply\":", "The coach's reply couldn't be read. Send the answer again."},
        {EngineFailure::Task::meaning, "bad meaning JSON (expected value): x",
         "Couldn't write an explanation for this one."},
        {EngineFailure::Task::rewrite, "decode: the model's context is full", "Couldn't rewrite this text. Try again."},
        {EngineFailure::Task::chatTurn, "Keep an answer under 600 characters.", "Keep an answer under 600 characters."},
        {EngineFailure::Task::lesson, "Make a few mistakes in this area first: lessons build on them.",
         "Make a few mistakes in this area first: lessons build on them."},
    };
    // Both task and text choose the sentence, but a failure prints the text only. For a text
    // listed under several tasks, the compared values tell which row it was.
    for (const auto& row : rows) EXPECT_EQ(EngineFailure::message(row.task, row.text), row.shown) << row.text;
}

}  // namespace
}  // namespace quillmore
