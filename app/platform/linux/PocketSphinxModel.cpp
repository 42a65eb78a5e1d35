// A model is complete when the files the decoder opens are all there and not empty.
#include "platform/linux/PocketSphinxModel.h"

#include <QDir>
#include <QFileInfo>

namespace quillmore::PocketSphinxModels {
namespace {

// Judges a model by the files on disk alone, without opening them: in() checks one folder, and
// find() runs it on the speech folder's copy first and then on the fallback.
bool present(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

}  // namespace

std::variant<PocketSphinxModel, QString> in(const QString& folder) {
    const QDir dir(folder);
    const PocketSphinxModel model{dir.filePath("en-us"), dir.filePath("en-us.lm.bin"), dir.filePath("cmudict-en-us.dict")};
    const QDir acoustic(model.acoustic);
    for (const char* file : {"mdef", "means", "variances", "transition_matrices", "feat.params", "noisedict"})
        if (!present(acoustic.filePath(file))) return notInstalled;
    if (!present(model.language) || !present(model.dictionary)) return notInstalled;
    return model;
}

std::variant<PocketSphinxModel, QString> find(const QString& speechFolder, const QString& fallback) {
    // A copy with one file absent or empty, say a half-finished means, is passed over without a
    // message; what the caller then gets is the fallback folder's result.
    if (auto own = in(QDir(speechFolder).filePath("pocketsphinx-en-us")); std::holds_alternative<PocketSphinxModel>(own)) return own;
    return in(fallback);
}

}  // namespace quillmore::PocketSphinxModels
