// The parts of the app that are not built yet, in one table: every action that would open one
// shows the same notice through it, and the README's "Not built yet" list names exactly these
// parts, in this order (a test compares the two).
#pragma once

#include <QString>

#include <array>

namespace quillmore {

enum class NotBuiltPart {};

// Each part's name as the notice and the README give it, in the order of the enum.
inline constexpr std::array<const char*, 0> kNotBuiltParts = {};

inline QString notBuiltName(NotBuiltPart part) { return kNotBuiltParts[static_cast<std::size_t>(part)]; }

// The notice an action of the part shows.
inline QString notBuiltNotice(NotBuiltPart part) {
    return notBuiltName(part) + " is not part of this build of Quillmore yet.";
}

}  // namespace quillmore
