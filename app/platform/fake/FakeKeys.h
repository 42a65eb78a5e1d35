// Synthetic keys and beeps a test counts; a key press can act on a fake field or clipboard.
#pragma once

#include "platform/Beep.h"
#include "platform/SyntheticKeys.h"

#include <QList>

#include <functional>

namespace quillmore {

class FakeKeys final : public SyntheticKeys {
public:
    struct Press {
        quint16 key;
        quint64 flags;
        bool operator==(const Press&) const = default;
    };
    QList<Press> presses;
    std::function<void(const Press&)> onPress = [](const Press&) {};
    void press(quint16 keyCode, quint64 flags) override {
        presses.append({keyCode, flags});
        onPress(presses.last());
    }
};

class FakeBeep final : public Beep {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

}  // namespace quillmore
