// Global key combinations in memory: what is grabbed, combinations another client holds, the
// layout's characters, and presses a test makes.
#pragma once

#include "platform/GlobalHotkeys.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace quillmore {

class FakeGlobalHotkeys final : public GlobalHotkeys {
public:
    struct Grab {
        quint32 id;
        quint32 keyCode;
        quint32 modifiers;
        bool operator==(const Grab&) const = default;
    };
    // Held by another client: grab() answers BadAccess.
    QSet<QPair<quint32, quint32>> taken;
    static constexpr int kBadAccess = 10;
    QList<Grab> grabs;
    int grabCalls = 0;
    QHash<quint32, QString> layout;

    int grab(quint32 id, quint32 keyCode, quint32 modifiers) override {
        ++grabCalls;
        if (taken.contains({keyCode, modifiers})) return kBadAccess;
        grabs.append({id, keyCode, modifiers});
        return kGrabbed;
    }
    void ungrabAll() override { grabs.clear(); }
    std::optional<QString> layoutCharacter(quint32 keyCode) override {
        if (!layout.contains(keyCode)) return std::nullopt;
        return layout.value(keyCode);
    }
    // The user presses the combination: its id is reported when it is grabbed.
    bool press(quint32 keyCode, quint32 modifiers) {
        for (const Grab& g : grabs)
            if (g.keyCode == keyCode && g.modifiers == modifiers) {
                onPress(g.id);
                return true;
            }
        return false;
    }
};

}  // namespace quillmore
