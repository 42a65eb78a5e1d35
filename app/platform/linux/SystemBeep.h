// The X server's bell, through Qt.
#pragma once

#include "platform/Beep.h"

namespace quillmore {

class SystemBeep final : public Beep {
public:
    void beep() override;
};

}  // namespace quillmore
