// The preview of the next practice session: its size, length, skills and one line on why.
#include "learning/session.h"

#include "store/store.h"

#include <algorithm>
#include <cmath>

namespace quillmore_engine::practice {
namespace {

// Plans a trial session and condenses it into the numbers and the one line of text shown before
// practice starts. preview calls plan with a counter of its own, then counts the exercises per
// skill and adds up their estimated seconds from a table. The largest skill supplies the reason
// line, and the store is asked for the next due time only when the plan is empty.
struct Seconds {
    std::string_view type;
    int seconds;
};
// A type not listed takes kOtherSeconds, so a "fix" exercise counts 30 seconds.
constexpr Seconds kSeconds[] = {{"choose", 8}, {"find", 10}, {"split", 12}, {"fill", 15}};
constexpr int kOtherSeconds = 30;

struct Label {
    std::string_view skill;
    std::string_view label;
};
constexpr Label kLabels[] = {
    {"vocab", "stronger words"}, {"capitalization", "capital letters"}, {"article", "articles"},
    {"verb_form", "verb forms"}, {"verb_tense", "verb tenses"},         {"preposition", "prepositions"},
    {"collocation", "collocations"},
};

int seconds_of(std::string_view type) {
    for (const Seconds& s : kSeconds) {
        if (s.type == type) return s.seconds;
    }
    return kOtherSeconds;
}

// A skill outside the table shows its own name with blanks for underscores, so "word_order" reads
// "word order".
std::string label_of(std::string_view skill) {
    for (const Label& l : kLabels) {
        if (l.skill == skill) return std::string(l.label);
    }
    std::string label(skill);
    std::replace(label.begin(), label.end(), '_', ' ');
    return label;
}

}  // namespace

Result<nlohmann::json> preview(store::Store& store, std::int64_t now, std::size_t limit,
                               const NoMistake& no_mistake) {
    std::uint64_t counter = 0;  // the engine's counter is not touched
    // No skill filter is passed. As plan really builds the exercises, the total leaves out due
    // items that give none.
    auto planned = plan(store, now, limit, std::nullopt, counter, no_mistake);
    if (!planned) return planned.error();

    struct Skill {
        std::string name;
        std::int64_t count;
    };
    std::vector<Skill> skills;
    int seconds = 0;
    for (const Planned& p : *planned) {
        const std::string skill = skill_of(p.exercise.category);
        auto it = std::find_if(skills.begin(), skills.end(), [&](const Skill& s) { return s.name == skill; });
        if (it == skills.end()) {
            skills.push_back(Skill{skill, 1});
        } else {
            ++it->count;
        }
        seconds += seconds_of(p.exercise.type);
    }
    // Skills with equal counts keep the order of their first exercise in the plan, which decides
    // the one named in the reason.
    std::stable_sort(skills.begin(), skills.end(), [](const Skill& a, const Skill& b) { return a.count > b.count; });

    std::string reason;
    // One exercise of a single skill gives no reason, since "most" would say nothing. Two skills
    // with one exercise each do give one.
    if (!skills.empty() && (skills.size() > 1 || skills.front().count >= 2)) {
        const Skill& first = skills.front();
        reason = store.skill_rising(first.name, now)
                     ? "Most from " + label_of(first.name) + ": you've made more of these this week."
                     : "Most from " + label_of(first.name) + ": " + std::to_string(first.count) + " due for review.";
    }
    // Stays null when there is something to practise now, and also when the store gives no next
    // time.
    nlohmann::json next_due = nullptr;
    if (planned->empty()) {
        if (auto due = store.next_due(now)) next_due = *due;
    }
    nlohmann::json skill_list = nlohmann::json::array();
    for (const Skill& s : skills) skill_list.push_back({{"skill", s.name}, {"count", s.count}});
    // Three "choose" and two "fill" exercises take 24 + 30 = 54 seconds, which rounds to 1 minute;
    // 90 seconds round up to 2. A single "choose" rounds to 0 and is raised to 1 below, as is an
    // empty plan.
    const auto minutes = static_cast<std::int64_t>(std::round(static_cast<double>(seconds) / 60.0));
    return nlohmann::json{{"total", planned->size()},
                          {"minutes", std::max<std::int64_t>(minutes, 1)},
                          {"skills", std::move(skill_list)},
                          {"reason", std::move(reason)},
                          {"next_due", std::move(next_due)}};
}

}  // namespace quillmore_engine::practice
