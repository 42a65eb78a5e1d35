#include "platform/linux/PocketSphinxModel.h"

#include <QDir>
#include <QFileInfo>

namespace quillmore {

std::optional<PocketSphinxModel> PocketSphinxModel::in(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QDir dir(folder);
        PocketSphinxModel model{dir.filePath("en-us"), dir.filePath("en-us.lm.bin"), dir.filePath("cmudict-en-us.dict")};
        if (QFileInfo(model.acoustic).isDir() && QFileInfo(model.language).isFile() &&
            QFileInfo(model.dictionary).isFile())
            return model;
    }
    return std::nullopt;
}

std::optional<PocketSphinxModel> PocketSphinxModel::find(const QString& speechFolder) {
    return in({QDir(speechFolder).filePath("en-us"), systemFolder});
}

}  // namespace quillmore
