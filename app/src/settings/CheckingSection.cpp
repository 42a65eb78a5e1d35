// The switches are rows of one table.
#include "settings/CheckingSection.h"

#include "preferences/Settings.h"
#include "shortcuts/HotkeyStore.h"
#include "widgets/SettingsLabel.h"

#include <QCheckBox>

namespace quillmore {
namespace {

// Builds the switches from one table that pairs each setting's key with its getter and setter. The
// order of the entries matters: the first and the last are the ones whose captions change while
// the pane is open, with the model's state and with the explain shortcut. Both captions are set
// once at construction and again at each change signal, through the same static functions.
const struct {
    const char* title;
    const char* caption;
    const char* key;
    bool (Settings::*get)() const;
    void (Settings::*set)(bool);
} kSwitches[] = {
    {"AI checks",
     "Grammar, word choice and logic with the local model. Spelling and the built-in rules work without it.",
     "deepChecks", &Settings::deepChecks, &Settings::setDeepChecks},
    {"Only check English", "Skips paragraphs written in another language.", "englishOnly", &Settings::englishOnly,
     &Settings::setEnglishOnly},
    {"Show when the AI is checking", "A small spinner next to the text field.", "showActivity", &Settings::showActivity,
     &Settings::setShowActivity},
    {"Explain button on selected text", nullptr, "explainButton", &Settings::explainButton, &Settings::setExplainButton},
};

}  // namespace

QString CheckingSection::explainButtonCaption(const std::optional<QString>& shortcut) {
    QString caption = "Appears after you select text with the mouse.";
    // With the label "Ctrl+E" the caption goes on "Ctrl+E works either way."
    if (shortcut) caption += " " + *shortcut + " works either way.";
    return caption;
}

QString CheckingSection::aiChecksCaption(const ModelState::View& model) {
    // The base text is the table's first entry, so with another switch put first, this would
    // return that switch's words.
    QString caption = kSwitches[0].caption;
    if (!model.ready()) caption += " Until the AI model is ready they do not run. " + ModelState::sentence(model);
    return caption;
}

CheckingSection::CheckingSection(Settings& settings, HotkeyStore& hotkeys, ModelState& model, QWidget* parent)
    : SettingsSection(QString(), parent) {
    for (const auto& row : kSwitches) {
        // A null caption in the table becomes no caption; the explain switch gets its text further
        // down.
        auto* label = new SettingsLabel(row.title, row.caption ? std::optional<QString>(row.caption) : std::nullopt);
        QCheckBox* toggle = addToggle(label);
        bindToggle(toggle, settings, row.key, row.get, row.set);
        labels_.append(label);
        toggles_.append(toggle);
    }
    SettingsLabel* aiChecks = labels_.first();
    const auto showModel = [aiChecks, &model] { aiChecks->setCaption(aiChecksCaption(model.view())); };
    showModel();
    // With the section as context, the connection ends when the section is destroyed.
    connect(&model, &ModelState::changed, this, showModel);
    SettingsLabel* explain = labels_.last();
    const auto showShortcut = [explain, &hotkeys] {
        explain->setCaption(explainButtonCaption(hotkeys.shownLabel(Hotkeys::Action::explainSelection)));
    };
    showShortcut();
    connect(&hotkeys, &HotkeyStore::shortcutsChanged, this, showShortcut);
}

}  // namespace quillmore
