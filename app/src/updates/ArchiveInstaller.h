// Installs a verified update: a tar archive (compressed or not) holding the app's folder as it is
// installed, with the Quillmore program at its top. The archive is unpacked next to the running
// app's folder, which it then replaces in two renames; the old folder is kept as
// ".<name>.previous" until the next update.
#pragma once

#include "updates/FeedUpdater.h"

namespace quillmore {

class ArchiveInstaller final : public UpdateInstaller {
public:
    // `installFolder` is the folder of the running app.
    explicit ArchiveInstaller(QString installFolder) : folder_(std::move(installFolder)) {}

    Result install(const QString& archive, const UpdateItem& item) override;

private:
    QString folder_;
};

}  // namespace quillmore
