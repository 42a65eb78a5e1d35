// The desktop's alert sound, for an action that could not be done.
#pragma once

namespace quillmore {

class Beep {
public:
    virtual ~Beep() = default;
    virtual void beep() = 0;
};

}  // namespace quillmore
