/*
 * Builds the application's card once and afterwards changes only what its widgets show. Each
 * `refresh` reads the model and the settings, sorts the application into never read, switched off
 * or checked, and shows the parts that belong to that state. The switch writes to the settings and
 * then tells the model, while the tone segments write to the settings by themselves. The card does
 * not listen for changes, so its owner has to call `refresh`, also once after construction to fill
 * in the name, icon and texts.
 */
#include "panel/sections/AppSection.h"

#include "fields/TextAccess.h"
#include "panel/MenuPanelModel.h"
#include "panel/MenuPanelRules.h"
#include "panel/ToneSegments.h"
#include "panel/sections/SectionParts.h"
#include "preferences/Settings.h"
#include "ui/Controls.h"

namespace quillmore {

using SectionParts::hbox;
using SectionParts::semibold;
using SectionParts::setSymbol;
using SectionParts::symbolLabel;
using SectionParts::vbox;

// The order of building is the order from top to bottom. The model, settings and kit are kept as
// references, which the click handlers use too, so they must outlive the card. The denied text
// never changes and is set here; `refresh` merely shows or hides it.
AppSection::AppSection(MenuPanelModel& model, Settings& settings, SectionKit& kit, QWidget* parent)
    : SectionCard(parent), model_(model), settings_(settings), kit_(kit) {
    setObjectName("appSection");
    auto* column = vbox(this, 10);
    buildAppRow(column);
    deniedText_ = kit.label(this, 12, Theme::Weight::medium, Theme::inkSoft);
    deniedText_->setObjectName("deniedText");
    deniedText_->setWordWrap(true);
    deniedText_->setText("Terminals and password managers are never read.");
    column->addWidget(deniedText_);
    buildCheckedBlock(column);
    notChecked_ = kit.label(this, 12, Theme::Weight::medium, Theme::inkSoft);
    notChecked_->setObjectName("notChecked");
    notChecked_->setWordWrap(true);
    column->addWidget(notChecked_);
}

void AppSection::buildAppRow(QVBoxLayout* column) {
    auto* appRow = new QWidget(this);
    auto* row = hbox(appRow, 8);
    appIcon_ = new QLabel(appRow);
    appIcon_->setFixedSize(20, 20);
    row->addWidget(appIcon_);
    // A name too long for the row ends in an ellipsis before the switch.
    appName_ = new ElidingLabel(appRow);
    appName_->setFont(Theme::roundedFont(14, Theme::Weight::heavy));
    kit_.tint(appName_, Theme::ink);
    appName_->setObjectName("appName");
    row->addWidget(appName_, 1);
    neverRead_ = new Tag("never read", Theme::lilac.pastel, Theme::ink, appRow);
    neverRead_->setObjectName("neverRead");
    row->addWidget(neverRead_);
    // The switch starts on and without a label; `refresh` gives it the real state and the
    // application's name.
    appSwitch_ = new StickerSwitch(true, {}, appRow);
    appSwitch_->setObjectName("appSwitch");
    appSwitch_->toggle = [this] {
        // The switch acts on what it showed when it was drawn.
        const bool wasOn = appSwitch_->isOn();
        // The whole set is read, changed by one entry and written back, so the choices for other
        // applications stay. The set lists what is switched off, hence turning the switch off
        // inserts. The ID is read at the click, not when the card was built.
        QSet<QString> apps = settings_.disabledApps();
        if (wasOn)
            apps.insert(model_.appID());
        else
            apps.remove(model_.appID());
        settings_.setDisabledApps(apps);
        // The model is told after the settings are stored, so that whatever it reads from them is
        // already the new choice.
        model_.settingsChanged();
    };
    row->addWidget(appSwitch_);
    column->addWidget(appRow);
}

// What shows while the application is checked: its tones, the access note and the issues row.
void AppSection::buildCheckedBlock(QVBoxLayout* column) {
    // The tones, the access note and the issues row share this parent, so hiding it hides them
    // all, whatever each row's own state is.
    checkedBlock_ = new QWidget(this);
    checkedBlock_->setObjectName("checkedBlock");
    auto* checked = vbox(checkedBlock_, 10);
    tones_ = new ToneSegments(settings_, model_.appID(), checkedBlock_);
    tones_->setObjectName("toneSegments");
    checked->addWidget(tones_);

    accessRow_ = new OutlinedPlate(10, [] { return Theme::amber.pastel.current(); }, nullptr, checkedBlock_);
    accessRow_->setObjectName("accessRow");
    auto* access = hbox(accessRow_, 8);
    access->setContentsMargins(8, 8, 8, 8);
    accessIcon_ = symbolLabel(accessRow_, "focus-2", Theme::amber.strong.current(), 13);
    // Aligned to the top, the icon stays beside the first line when the note wraps.
    access->addWidget(accessIcon_, 0, Qt::AlignTop);
    accessText_ = kit_.label(accessRow_, 12, semibold, Theme::ink);
    accessText_->setObjectName("accessText");
    accessText_->setWordWrap(true);
    access->addWidget(accessText_, 1);
    checked->addWidget(accessRow_);

    issuesRow_ = new QWidget(checkedBlock_);
    issuesRow_->setObjectName("issuesRow");
    auto* issues = hbox(issuesRow_, 8);
    issuesIcon_ = symbolLabel(issuesRow_, "circle-check", Theme::mint.strong.current(), 15);
    issues->addWidget(issuesIcon_);
    issuesText_ = kit_.label(issuesRow_, 13, Theme::Weight::bold, Theme::inkSoft);
    issuesText_->setObjectName("issuesText");
    issues->addWidget(issuesText_, 1);
    reviewLink_ = SectionParts::link(issuesRow_, "Review", {}, [this] { model_.reviewIssues(); });
    reviewLink_->setObjectName("reviewLink");
    issues->addWidget(reviewLink_);
    checked->addWidget(issuesRow_);
    column->addWidget(checkedBlock_);
}

void AppSection::refresh(const std::optional<QString>& checkSelectionKeys) {
    const QString& app = model_.appID();
    // Without `axTrusted` or an application the card is hidden. With no application the old
    // content stays untouched; when only the trust is missing, the content is still updated below.
    kit_.reveal(this, model_.axTrusted() && !app.isEmpty());
    if (app.isEmpty()) return;
    // The denylist comes before the user's choice: an application in both sets counts as denied
    // and shows the tag instead of the switch. One just switched off shows the switch and the "Not
    // checked in" line, and any other shows the checked block.
    const bool denied = Settings::defaultDenylist().contains(app);
    const bool checked = !denied && !settings_.disabledApps().contains(app);

    appIcon_->setVisible(!model_.appIcon().isNull());
    if (!model_.appIcon().isNull()) appIcon_->setPixmap(model_.appIcon().pixmap(20, 20));
    appName_->setText(model_.appName());
    neverRead_->setVisible(denied);
    appSwitch_->setVisible(!denied);
    appSwitch_->setOn(checked);
    appSwitch_->setLabel("Check in " + model_.appName());
    deniedText_->setVisible(denied);
    // Does nothing for the same application; a changed tone reaches the segments through the
    // settings' own signal.
    tones_->setApp(app);
    kit_.reveal(checkedBlock_, checked);
    notChecked_->setText("Not checked in " + model_.appName() + ".");
    kit_.reveal(notChecked_, !denied && !checked);
    refreshAccessRow(checkSelectionKeys);
    refreshIssuesRow();
}

void AppSection::refreshAccessRow(const std::optional<QString>& checkSelectionKeys) {
    const auto note = accessNote(model_.access(), model_.appName(), checkSelectionKeys);
    // Without a note, the row keeps its last text and icon and is just hidden.
    if (note) {
        accessText_->setText(*note);
        setSymbol(accessIcon_, model_.access() == TextAccess::unreadable ? "eye-off" : "focus-2",
                  Theme::amber.strong.current(), 13);
    }
    kit_.reveal(accessRow_, !settings_.paused() && note.has_value());
}

void AppSection::refreshIssuesRow() {
    // Below 1 the row shows a mint check mark, softer text and no link; with 3 issues it shows a
    // pink alert, ink text and "Review".
    const int count = model_.issueCount();
    issuesText_->setText(
        MenuPanelRules::issuesLine(count, !model_.aiModel().ready() || !settings_.deepChecks()));
    QPalette palette = issuesText_->palette();
    palette.setColor(QPalette::WindowText, (count < 1 ? Theme::inkSoft : Theme::ink).current());
    issuesText_->setPalette(palette);
    setSymbol(issuesIcon_, count < 1 ? "circle-check" : "alert-circle",
              (count < 1 ? Theme::mint : Theme::pink).strong.current(), 15);
    reviewLink_->setVisible(count >= 1);
    // Having no issues does not hide the row; being paused or having no field does.
    kit_.reveal(issuesRow_, !settings_.paused() && model_.hasField());
}

}  // namespace quillmore
