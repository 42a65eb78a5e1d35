// The shortcuts step's page.
#include "onboarding/ShortcutsStep.h"

#include "engine/ModelState.h"
#include "login/LaunchAtLoginCheckbox.h"
#include "onboarding/Key.h"
#include "onboarding/MenuBarStrip.h"
#include "onboarding/SetupParts.h"
#include "shortcuts/HotkeyStore.h"
#include "ui/DefaultAction.h"
#include "ui/TextLabels.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace quillmore {
namespace {

using Action = Hotkeys::Action;

// Showing the fix at the caret is taught; accepting it is not.
const struct {
    Action action;
    const char* text;
    // True adds "(needs the AI model)" to the text while the model is not ready; the row is shown
    // either way.
    bool needsModel;
} kRows[] = {
    {Action::checkSelection, "Check it, even where nothing is underlined", false},
    {Action::rewriteSelection, "Rewrite it: natural, formal, friendly or shorter", true},
    {Action::explainSelection, "Explain a word or sentence, and hear it read aloud", true},
    {Action::showAtCaret, "Show the fix at the caret", false},
};

}  // namespace

// Builds the fixed parts of the page once. Only the shortcut grid changes afterwards, through
// refreshRows(), so the strip, the check box and the buttons stay the same widgets.
ShortcutsStep::ShortcutsStep(SetupModel& model, HotkeyStore& hotkeys, ModelState& modelState, LaunchAtLogin& login,
                             DefaultAction& defaultAction, std::optional<double> bobAt, QWidget* parent)
    : QWidget(parent), hotkeys_(hotkeys), modelState_(modelState), grid_(new QGridLayout) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(setupparts::title("Shortcuts and the tray"));
    page->addSpacing(6);
    page->addWidget(setupparts::explanation("Select text in any app, then press:"));
    page->addSpacing(12);
    grid_->setHorizontalSpacing(12);
    grid_->setVerticalSpacing(8);
    // The text column takes all the spare width, so the key column stays as narrow as its widest
    // key.
    grid_->setColumnStretch(1, 1);
    page->addLayout(grid_);
    page->addSpacing(16);
    page->addWidget(setupparts::explanation("Click the Quillmore icon in your panel\u2019s tray for practice, "
                                            "progress, pause and settings."));
    page->addSpacing(10);
    auto* strip = new MenuBarStrip(bobAt);
    strip->setObjectName("menuBarStrip");
    page->addWidget(strip);
    page->addSpacing(26);
    page->addWidget(new LaunchAtLoginCheckbox(login));
    page->addStretch(1);
    page->addSpacing(24);
    QHBoxLayout* buttons = setupparts::buttonRow();
    setupparts::addBack(buttons, model);
    StickerButton* menu = setupparts::button("Open menu", false);
    // Looks up showMenu in the model at the click, so an action installed after this page was made
    // is still the one that runs. The same holds for finish below.
    connect(menu, &QAbstractButton::clicked, this, [&model] { model.showMenu(); });
    buttons->addWidget(menu);
    StickerButton* start = setupparts::button("Start writing", true);
    connect(start, &QAbstractButton::clicked, this, [&model] { model.finish(); });
    buttons->addWidget(start);
    page->addLayout(buttons);
    defaultAction.setButton(start);

    // Both the labels and the model remark can change while the page is open, so either signal
    // rebuilds the rows.
    connect(&hotkeys_, &HotkeyStore::shortcutsChanged, this, &ShortcutsStep::refreshRows);
    connect(&modelState_, &ModelState::changed, this, &ShortcutsStep::refreshRows);
    refreshRows();
}

// Works from its arguments alone, so the rows can be had without a page. An action with no label
// is left out. With all four bound and the model not ready, the second and third rows carry the
// remark; once it is ready, none does.
QList<std::pair<QString, QString>> ShortcutsStep::rows(const HotkeyStore& hotkeys, bool modelReady) {
    QList<std::pair<QString, QString>> shown;
    for (const auto& row : kRows)
        if (const auto label = hotkeys.shownLabel(row.action))
            shown.append({*label, QString(row.text) + (row.needsModel && !modelReady ? " (needs the AI model)" : "")});
    return shown;
}

void ShortcutsStep::refreshRows() {
    setupparts::clear(grid_);
    int line = 0;
    for (const auto& [label, text] : rows(hotkeys_, modelState_.ready())) {
        auto* key = new Key(label);
        key->setObjectName("shortcutKey");
        grid_->addWidget(key, line, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid_->addWidget(plainLabel(text, 13, Theme::Weight::bold, Theme::ink), line, 1, Qt::AlignVCenter);
        ++line;
    }
}

}  // namespace quillmore
