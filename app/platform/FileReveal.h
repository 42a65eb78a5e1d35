// Showing a file or folder in the desktop's file manager, selected in its parent folder.
#pragma once

#include <QString>

namespace quillmore {

class FileReveal {
public:
    virtual ~FileReveal() = default;
    // Opens a file manager window on the folder holding `path`, with `path` selected; where the
    // file manager cannot select, opens `path` itself when it is a folder, else its folder.
    virtual void reveal(const QString& path) = 0;
};

}  // namespace quillmore
