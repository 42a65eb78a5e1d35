// Records what the app asked the file manager to show.
#pragma once

#include "platform/FileReveal.h"

#include <QStringList>

namespace quillmore {

class FakeFileReveal final : public FileReveal {
public:
    QStringList revealed;
    void reveal(const QString& path) override { revealed << path; }
};

}  // namespace quillmore
