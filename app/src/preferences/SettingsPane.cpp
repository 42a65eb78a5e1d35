// The pane table.
#include "preferences/SettingsPane.h"


namespace quillmore::SettingsPanes {

// One table, built at first use, holds each pane's key, texts, icon and colour; info() reads it by
// the pane's numeric value, fromRaw() searches it by key, and groups() separately arranges the
// same panes under headings.
const std::array<Info, 8>& all() {
    static const std::array<Info, 8> panes = {{
        {SettingsPane::you, "you", "About you", "Suggestions and explanations are pitched to this.",
         "school", Theme::amber},
        {SettingsPane::checking, "checking", "Checking", "What Quillmore checks, and in which apps.",
         "circle-check", Theme::mint},
        {SettingsPane::words, "words", "Words and rules", "Words and suggestions Quillmore never flags.",
         "filled/book", Theme::blue},
        {SettingsPane::practice, "practice", "Practice", "Short exercises built from your own mistakes.",
         "filled/stack-2", Theme::amber},
        {SettingsPane::voice, "voice", "Voice and meetings", "How Quillmore reads aloud and listens in meetings.",
         "filled/microphone", Theme::pink},
        {SettingsPane::model, "model", "AI model",
         "The AI runs on this computer. Larger models catch more but answer more slowly.", "cpu",
         Theme::lilac},
        {SettingsPane::privacy, "privacy", "Privacy and data",
         "What Quillmore keeps on this computer, how to remove it, and what it sends.",
         "lock", Theme::mint},
        {SettingsPane::general, "general", "General", "Startup, updates, shortcuts and version.", "settings",
         Theme::blue},
    }};
    return panes;
}

// The enumerator's value is the row index, unchecked, so the table's rows must stand in the enum's
// order; a row moved alone would give panes each other's texts.
const Info& info(SettingsPane pane) { return all()[static_cast<std::size_t>(pane)]; }

// The match is exact, case included: "words" gives SettingsPane::words, while "Words" or an empty
// string gives none, leaving the fallback to the caller.
std::optional<SettingsPane> fromRaw(const QString& raw) {
    for (const Info& entry : all())
        if (raw == QLatin1String(entry.raw)) return entry.pane;
    return std::nullopt;
}

const QList<Group>& groups() {
    using P = SettingsPane;
    // Nothing ties this list to the table, so a new pane needs an entry in both.
    static const QList<Group> list = {
        {"WRITING", {P::you, P::checking, P::words}},
        {"LEARNING", {P::practice, P::voice}},
        {"THIS COMPUTER", {P::model, P::privacy, P::general}},
    };
    return list;
}

}  // namespace quillmore::SettingsPanes
