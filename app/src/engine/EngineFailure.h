// What the user reads when a model request to the engine fails. The engine writes the failures
// meant for the user as sentences ("Keep an answer under 600 characters.") and shows them as
// they are; its other texts ("local model unavailable: loading", "bad lesson JSON: ...") and the
// bridge's own ("engine not running") are for the log, and the user reads the app's sentence
// for their kind instead.
#pragma once

#include <QString>

namespace quillmore {

class EngineFailure {
public:
    // The request that failed, where the sentence differs between them.
    enum class Task { chatTurn, lesson, meaning, rewrite };
    enum class Kind {
        forTheUser,      // a sentence the engine wrote for the user
        noModel,         // no model set up, or its file is gone
        modelLoading,    // the model is still being loaded
        modelNotRunning, // it failed to load, or its worker stopped
        engineDown,      // no engine answered
        tooLong,         // the request is too long for the model's context
        unusableAnswer,  // the model answered something that could not be used
    };

    static Kind kindOf(const QString& engineText);
    // The sentence the user reads for `engineText`.
    static QString message(Task task, const QString& engineText);
};

}  // namespace quillmore
