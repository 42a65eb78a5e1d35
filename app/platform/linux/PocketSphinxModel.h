// Where the PocketSphinx US English model is: a complete copy in the speech folder's
// "pocketsphinx-en-us" wins, else the one Debian's pocketsphinx-en-us installs. Nothing is ever
// downloaded. Meetings and live subtitles look it up the same way.
#pragma once

#include <QString>

#include <variant>

namespace quillmore {

struct PocketSphinxModel {
    QString acoustic;    // folder of the acoustic model (mdef, means, variances …)
    QString language;    // the language model (.lm.bin)
    QString dictionary;  // the pronunciation dictionary (.dict)
    bool operator==(const PocketSphinxModel&) const = default;
};

namespace PocketSphinxModels {

inline const QString notInstalled = "The speech model isn't installed (package pocketsphinx-en-us).";
inline const QString debianFolder = "/usr/share/pocketsphinx/model/en-us";

// The model laid out as Debian lays it out in `folder` (en-us/, en-us.lm.bin,
// cmudict-en-us.dict), when every file of it is there.
std::variant<PocketSphinxModel, QString> in(const QString& folder);
// The model to use: the speech folder's when complete, else `fallback`'s (Debian's).
std::variant<PocketSphinxModel, QString> find(const QString& speechFolder, const QString& fallback = debianFolder);

}  // namespace PocketSphinxModels

}  // namespace quillmore
