// Folders of the user's own data, made so that nobody else can list or read them.
#pragma once

#include <QString>

namespace quillmore {

// Makes every missing folder of `path` with mode 0700, whatever the umask; folders that exist
// already keep their mode. False when the folder is not there afterwards.
bool makePrivateFolders(const QString& path);

}  // namespace quillmore
