#include "engine/EngineFailure.h"

#include "engine/ModelState.h"
#include "engine/NoModel.h"

#include <array>
#include <optional>

namespace quillmore {
// Named, not anonymous: its short names stay its own where the app is built as one unit.
namespace engine_failure_texts {

using Kind = EngineFailure::Kind;
using Task = EngineFailure::Task;

// The engine's texts by their start, first match first; the model's status follows
// "local model unavailable: ".
struct KindRow {
    const char* start;
    Kind kind;
};
constexpr std::array kKinds{
    KindRow{"local model unavailable: no model configured", Kind::noModel},
    KindRow{"local model unavailable: model not found", Kind::noModel},
    KindRow{"local model unavailable: loading", Kind::modelLoading},
    KindRow{"local model unavailable: disabled", Kind::modelLoading},
    KindRow{"local model unavailable", Kind::modelNotRunning},
    KindRow{"llm worker stopped", Kind::modelNotRunning},
    KindRow{"engine not running", Kind::engineDown},
    KindRow{"engine exited", Kind::engineDown},
    KindRow{"engine did not answer", Kind::engineDown},
    KindRow{"write failed", Kind::engineDown},
    KindRow{"prompt too long", Kind::tooLong},
};

constexpr const char* kUnusableLesson = "The AI model wrote a lesson that couldn't be used. Try again for a new one.";

// A sentence of the task's own where it has one, else the one for every task (none). Every kind
// but those the model's state words has a row for every task.
struct MessageRow {
    Kind kind;
    std::optional<Task> task;
    const char* text;
};
const std::array kMessages{
    MessageRow{Kind::engineDown, std::nullopt, "The checker isn't running right now. Try again in a moment."},
    MessageRow{Kind::tooLong, Task::chatTurn, "This answer is too long for the AI model. Try a shorter one."},
    // A lesson's prompt is the app's own: too long for the model, it is a lesson the model could not write.
    MessageRow{Kind::tooLong, Task::lesson, kUnusableLesson},
    MessageRow{Kind::tooLong, std::nullopt, "This text is too long for the AI model. Try a shorter selection."},
    MessageRow{Kind::unusableAnswer, Task::chatTurn, "The coach's reply couldn't be read. Send the answer again."},
    MessageRow{Kind::unusableAnswer, Task::lesson, kUnusableLesson},
    MessageRow{Kind::unusableAnswer, Task::meaning, "Couldn't write an explanation for this one."},
    MessageRow{Kind::unusableAnswer, std::nullopt, "Couldn't rewrite this text. Try again."},
};

// The engine's sentences for the user begin with a capital and end like a sentence; its
// diagnostics are lower-case phrases.
bool readsAsASentence(const QString& text) {
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed.front().isUpper() && QString(".!?").contains(trimmed.back());
}

}  // namespace engine_failure_texts

EngineFailure::Kind EngineFailure::kindOf(const QString& engineText) {
    using namespace engine_failure_texts;
    for (const KindRow& row : kKinds)
        if (engineText.startsWith(QLatin1String(row.start))) return row.kind;
    return readsAsASentence(engineText) ? Kind::forTheUser : Kind::unusableAnswer;
}

QString EngineFailure::message(Task task, const QString& engineText) {
    using namespace engine_failure_texts;
    const Kind kind = kindOf(engineText);
    if (kind == Kind::forTheUser) return engineText;
    if (kind == Kind::noModel) return nomodel::kMessage;
    if (kind == Kind::modelLoading) return ModelState::sentence({ModelState::Case::loading});
    if (kind == Kind::modelNotRunning) return ModelState::sentence({ModelState::Case::failed});
    const MessageRow* found = nullptr;
    for (const MessageRow& row : kMessages)
        if (row.kind == kind && (row.task == task || (!row.task && !found))) found = &row;
    return QString::fromUtf8(found->text);
}

}  // namespace quillmore
