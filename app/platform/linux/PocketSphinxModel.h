// Where the US English model of PocketSphinx is: the acoustic model folder, the language model
// and the pronouncing dictionary, together in one folder. Shared by every recognizer of the app.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillmore {

struct PocketSphinxModel {
    QString acoustic;    // a folder
    QString language;    // a binary n-gram model
    QString dictionary;  // words and their phones

    // The first complete model among `folders`: each may hold "en-us" (the acoustic model),
    // "en-us.lm.bin" and "cmudict-en-us.dict"; none when no folder holds all three.
    static std::optional<PocketSphinxModel> in(const QStringList& folders);
    // The model in `speechFolder`/en-us when one was put there, else the one Debian installs.
    static std::optional<PocketSphinxModel> find(const QString& speechFolder);
    // Where Debian's package puts it.
    static constexpr const char* systemFolder = "/usr/share/pocketsphinx/model/en-us";
};

}  // namespace quillmore
