/*
 * Offers three lengths of pause as compact buttons under a title. A click works out the end time
 * and passes it to the model's pause(). refresh() decides whether the block is seen, from the
 * model's request for it and the paused setting.
 */
#include "panel/sections/PauseOptions.h"

#include "panel/MenuPanelModel.h"
#include "panel/MenuPanelRules.h"
#include "panel/sections/SectionParts.h"
#include "platform/Clock.h"
#include "preferences/Settings.h"
#include "ui/Controls.h"

namespace quillmore {

PauseOptions::PauseOptions(MenuPanelModel& model, Settings& settings, Clock& clock, SectionKit& kit, QWidget* parent)
    : QWidget(parent), model_(model), settings_(settings), clock_(clock), kit_(kit) {
    setObjectName("pauseOptions");
    auto* column = SectionParts::vbox(this, 6);
    auto* title = kit.label(this, 12, Theme::Weight::heavy, Theme::inkSoft);
    title->setText("Pause checking everywhere");
    column->addWidget(title);
    auto* choices = new QWidget(this);
    auto* row = SectionParts::hbox(choices, 6);
    // The end is a function rather than a time, because the buttons are made once and may be
    // clicked much later. It runs at the click, so one hour chosen at 14:20 ends at 15:20 however
    // long ago the panel was built.
    const auto option = [&](const QString& text, const QString& help, std::function<std::optional<QDateTime>()> end) {
        auto* button = new StickerButton(text, {.compact = true}, choices);
        button->setFocusPolicy(Qt::NoFocus);
        if (!help.isEmpty()) button->setToolTip(help);
        connect(button, &QAbstractButton::clicked, this, [this, end = std::move(end)] { model_.pause(end()); });
        row->addWidget(button);
    };
    option("1 hour", {}, [this] { return std::optional(clock_.now().addSecs(3600)); });
    option("Today", "Until 8:00 tomorrow", [this] { return std::optional(MenuPanelRules::tomorrowMorning(clock_.now())); });
    // An empty value means a pause without an end time.
    option("Until I resume", {}, [] { return std::optional<QDateTime>(); });
    row->addStretch();
    column->addWidget(choices);
}

// Both conditions are needed: once checking is paused the options go away even if the model still
// asks for them.
void PauseOptions::refresh() { kit_.reveal(this, model_.showPauseOptions() && !settings_.paused()); }

}  // namespace quillmore
