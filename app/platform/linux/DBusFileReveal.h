// The file manager's org.freedesktop.FileManager1 interface on the session bus (Nautilus,
// Nemo, Caja, Dolphin, Thunar and PCManFM answer it); without it, the folder is opened with
// the desktop's default application for folders.
#pragma once

#include "platform/FileReveal.h"

namespace quillmore {

class DBusFileReveal final : public FileReveal {
public:
    void reveal(const QString& path) override;
};

}  // namespace quillmore
