// The level table.
#include "learner/EnglishLevel.h"

namespace quillmore {

// Built on the first call and kept for the rest of the run, so the reference stays valid; the
// order here is the order callers see.
const QList<EnglishLevel>& EnglishLevel::all() {
    static const QList<EnglishLevel> levels = {
        {"A2", "Getting started", "Short, simple messages. I often look up words.", Theme::pink},
        {"B1", "Everyday", "Emails and chats, but I mix up tenses and words.", Theme::amber},
        {"B2", "Confident", "I write at work and want to sound natural.", Theme::blue},
        {"C1", "Advanced", "Mostly correct. I polish style and tone.", Theme::lilac},
        {"C2", "Near-native", "Only the subtle things, please.", Theme::mint},
    };
    return levels;
}

// The comparison is case-sensitive, so "b1" finds nothing, and a match comes back as a copy.
std::optional<EnglishLevel> EnglishLevel::of(const QString& code) {
    for (const EnglishLevel& level : all())
        if (level.code == code) return level;
    return std::nullopt;
}

// Goes through of(), so "b1" misses the table and comes back as typed.
QString EnglishLevel::label(const QString& code) {
    if (const auto level = of(code)) return level->code + " \u00B7 " + level->name;
    return code;
}

}  // namespace quillmore
