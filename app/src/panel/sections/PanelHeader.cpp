/*
 * Builds the panel's top row and keeps it in step with the model and settings. The constructor
 * nests a title row and a status row in a column beside the app chip, then adds the button group
 * to the end of the title row. refresh() gathers one StatusInputs value and derives the status
 * text, tooltip, dot colour and pulse from it through MenuPanelRules. The buttons only call the
 * model; what they change is seen here at the next refresh().
 */
#include "panel/sections/PanelHeader.h"

#include "base/AppVersion.h"
#include "panel/MenuPanelModel.h"
#include "panel/PanelBlocks.h"
#include "panel/sections/SectionParts.h"
#include "preferences/Settings.h"
#include "ui/Painting.h"
#include "widgets/AppChip.h"

#include <limits>

namespace quillmore {

using SectionParts::hbox;
using SectionParts::vbox;

// The rows are made by the build functions, which also set the member pointers that refresh() uses
// without a check. A row left out here would leave its pointer null.
PanelHeader::PanelHeader(MenuPanelModel& model, Settings& settings, SectionKit& kit, QWidget* parent)
    : QWidget(parent), model_(model), settings_(settings) {
    setObjectName("header");
    auto* row = hbox(this, 10);
    row->setContentsMargins(0, 0, SectionParts::kPadding, 2);
    row->addWidget(new AppChip(36, this), 0, Qt::AlignVCenter);
    // The buttons share the title's line, so the status line below has the column's whole width:
    // the longest status text fits on one line in the typeface's widths.
    auto* text = new QWidget(this);
    auto* lines = vbox(text, 3);
    QWidget* titleRow = buildTitleRow(text, kit);
    lines->addWidget(titleRow);
    lines->addWidget(buildStatusRow(text, kit));
    row->addWidget(text, 1);
    // The group is made as a child of the header, and adding it to the title row's layout moves it
    // under that row. The cast holds because buildTitleRow() gives the row a horizontal layout.
    static_cast<QHBoxLayout*>(titleRow->layout())->addWidget(buildButtons(), 0, Qt::AlignVCenter);
}

QWidget* PanelHeader::buildTitleRow(QWidget* parent, SectionKit& kit) {
    auto* titleRow = new QWidget(parent);
    auto* titleLine = hbox(titleRow, 5);
    auto* title = kit.label(titleRow, 15, Theme::Weight::heavy, Theme::ink);
    title->setText("Quillmore");
    titleLine->addWidget(title, 0, Qt::AlignBaseline);
    auto* version = kit.label(titleRow, 10, SectionParts::semibold, Theme::inkSoft);
    version->setObjectName("version");
    version->setText(AppVersion::shortVersion());
    version->setToolTip(AppVersion::full());
    titleLine->addWidget(version, 0, Qt::AlignBaseline);
    // The stretch takes the spare width, so the buttons added later stand at the right edge, and
    // the spacing keeps at least 6 between them and the version.
    titleLine->addStretch();
    titleLine->addSpacing(6);
    return titleRow;
}

QWidget* PanelHeader::buildStatusRow(QWidget* parent, SectionKit& kit) {
    statusRow_ = new QWidget(parent);
    statusRow_->setObjectName("statusRow");
    auto* status = hbox(statusRow_, 6);
    statusDot_ = new StatusDot(statusRow_);
    statusDot_->setObjectName("statusDot");
    status->addWidget(statusDot_, 0, Qt::AlignVCenter);
    // A long status ends in an ellipsis rather than running under the buttons.
    statusLine_ = new ElidingLabel(statusRow_);
    // The label is made directly rather than by kit.label(), because it must elide, so its font
    // and tint are set here by hand.
    statusLine_->setFont(Theme::roundedFont(11, Theme::Weight::bold));
    kit.tint(statusLine_, Theme::inkSoft);
    statusLine_->setObjectName("statusLine");
    status->addWidget(statusLine_);
    status->addStretch();
    return statusRow_;
}

QWidget* PanelHeader::buildButtons() {
    auto* group = new OutlinedPlate(
        std::numeric_limits<qreal>::infinity(), [] { return Theme::card.current(); },
        [] { return Painting::withAlpha(Theme::ink.current(), 0.15); }, this);
    auto* buttons = hbox(group, 2);
    buttons->setContentsMargins(3, 3, 3, 3);
    pauseButton_ = new IconCircleButton("filled/player-pause", "Pause checking", Theme::amber.pastel, group);
    pauseButton_->setObjectName("pauseButton");
    // The state is read at the click. While checking is paused, one click resumes it; otherwise
    // the click only opens or closes the pause options, and the pause itself starts from one of
    // those.
    connect(pauseButton_, &QAbstractButton::clicked, this, [this] {
        if (settings_.paused())
            model_.resume();
        else
            model_.setShowPauseOptions(!model_.showPauseOptions());
    });
    auto* gear = new IconCircleButton("settings", "Settings", Theme::lilac.pastel, group);
    gear->setObjectName("settingsButton");
    connect(gear, &QAbstractButton::clicked, this, [this] { model_.settings(); });
    auto* power = new IconCircleButton("power", "Quit Quillmore", Theme::pink.pastel, group);
    power->setObjectName("quitButton");
    connect(power, &QAbstractButton::clicked, this, [this] { model_.quit(); });
    buttons->addWidget(pauseButton_);
    buttons->addWidget(gear);
    buttons->addWidget(power);
    return group;
}

MenuPanelRules::StatusInputs PanelHeader::statusInputs() const {
    // The values are matched by position, so their order must follow StatusInputs. Several are
    // plain yes or no answers, and two of them swapped could still compile.
    return {model_.axTrusted(), model_.engineReady(), settings_.paused(), std::nullopt, model_.llmStatus(),
            model_.engineGaveUp()};
}

void PanelHeader::refresh() {
    // One snapshot feeds the text, tooltip, colour and pulse, so they describe the same state.
    const MenuPanelRules::StatusInputs in = statusInputs();
    statusLine_->setText(MenuPanelRules::statusLine(in));
    statusRow_->setToolTip(MenuPanelRules::statusHelp(in));
    statusDot_->setColor(MenuPanelRules::statusHue(in).strong);
    statusDot_->setPulsing(MenuPanelRules::isLoading(in));
    // The dot is hidden while a meeting is being recorded, whatever the status is; its colour and
    // pulse are still set, so it is right when it comes back.
    statusDot_->setVisible(!model_.meetingStarted());
    // The symbol and help name what the next click does, not the present state: play and resume
    // while paused. The click handler tests the same setting, so the two must change together.
    const bool paused = settings_.paused();
    pauseButton_->setSymbol(paused ? "filled/player-play" : "filled/player-pause");
    pauseButton_->setHelp(paused ? "Resume checking" : "Pause checking");
}

}  // namespace quillmore
