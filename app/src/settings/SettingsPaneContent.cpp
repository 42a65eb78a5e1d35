// The routing table of the panes, and the pane's own rows.
#include "settings/SettingsPaneContent.h"

#include "cards/ReadAloudSettingsSection.h"
#include "cards/Speaker.h"
#include "engine/ModelState.h"
#include "login/LaunchAtLoginSection.h"
#include "meetings/MeetingVoiceSection.h"
#include "meetings/MyVoice.h"
#include "network/NetworkActivitySection.h"
#include "preferences/Settings.h"
#include "reminders/ReminderSettingsSection.h"
#include "settings/AboutSection.h"
#include "settings/AboutYouSections.h"
#include "settings/AppsSection.h"
#include "settings/CheckingSection.h"
#include "settings/ModelDownload.h"
#include "settings/ModelSettingsSection.h"
#include "settings/PrivacySection.h"
#include "settings/SettingsModel.h"
#include "settings/ShortcutsSection.h"
#include "ui/Controls.h"
#include "updates/UpdateSettingsSection.h"
#include "updates/Updater.h"
#include "vocabulary/MutedSection.h"
#include "vocabulary/PersonalDictionarySection.h"
#include "widgets/SettingsLabel.h"
#include "widgets/SettingsSection.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <map>
#include <vector>

namespace quillmore::SettingsPaneContent {
namespace {

// Builds a pane's form by looking the pane up in a table of section-making functions and running
// them in order. make() creates the form and its column, then hands each function the model, the
// services and the form in one Context; a null result is skipped. Sections that show changing
// values connect to Settings or SettingsModel with a widget of the form as the receiver, so those
// connections end with the form. The Context lives only as long as the make() call, so lambdas
// that run later capture the object they need and not the Context.
struct Context {
    SettingsModel& model;
    const SettingsServices& services;
    QWidget* form;
};

using Part = std::function<QWidget*(const Context&)>;

QWidget* practiceSection(const Context& c) {
    Settings& settings = c.services.settings;
    auto* section = new SettingsSection("Practice", c.form);
    auto* label = new SettingsLabel(QString(), QString("Mistakes that are due come first, then ones you're still learning."));
    auto* stepper = new QSpinBox;
    stepper->setRange(5, 30);
    // A step adds to the present value and does not snap to multiples of five: 12 goes to 17, and
    // 28 stops at 30.
    stepper->setSingleStep(5);
    // A stepper: the value moves by its arrows only, and the label says what is stored.
    stepper->findChild<QLineEdit*>()->setReadOnly(true);
    stepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    stepper->setAccessibleName("Exercises per session");
    section->addRow(label, stepper);
    // Capturing the local reference by reference binds to the Settings object itself, so the
    // copies of this lambda stay valid after the function returns.
    const auto show = [label, stepper, &settings] {
        // Without the blocker, loading a value would count as an edit and be written back. A
        // stored 40 puts 30 in the stepper, while the title still says 40 and the setting keeps it
        // until an arrow is pressed.
        const QSignalBlocker quiet(stepper);
        label->setTitle("Exercises per session: " + QString::number(settings.practiceLength()));
        // Clamped as a 64-bit number first, so the narrowing to int cannot overflow.
        stepper->setValue(int(std::clamp<qint64>(settings.practiceLength(), 5, 30)));
    };
    show();
    QObject::connect(stepper, &QSpinBox::valueChanged, stepper, [&settings](int value) { settings.setPracticeLength(value); });
    // The title is redrawn from here and not from valueChanged: an arrow press only stores the
    // number, and a change to this key made elsewhere takes the same path.
    QObject::connect(&settings, &Settings::changed, stepper, [show](const QString& key) {
        if (key == "practiceLength") show();
    });
    return section;
}

QWidget* helpSection(const Context& c) {
    auto* section = new SettingsSection("Help", c.form);
    auto* button = new StickerButton("Show Setup Again", StickerButtonStyle{.compact = true});
    section->addRow(new SettingsLabel("Setup checklist", QString("Your level, native language, Accessibility and a fix to try.")),
                    button);
    SettingsModel* model = &c.model;
    // showSetup is looked up at the click, so an owner may set it after this pane was built; until
    // then the click runs the model's empty default.
    QObject::connect(button, &QAbstractButton::clicked, button, [model] { model->showSetup(); });
    return section;
}

QWidget* advancedSection(const Context& c) {
    auto* section = new SettingsSection("Advanced", c.form);
    QCheckBox* toggle = section->addToggle(new SettingsLabel(
        "Show AI diagnostics in suggestions",
        QString("Timing and the analyzed text under AI suggestions, for reporting problems.")));
    bindToggle(toggle, c.services.settings, "showAIDiagnostics", &Settings::showAIDiagnostics,
               &Settings::setShowAIDiagnostics);
    return section;
}

QWidget* appsSection(const Context& c) {
    // The section starts with the names known now. The engine may answer reload() after the pane
    // is built, so the connection below passes on the later list.
    auto* section = new AppsSection(c.services.settings, c.services.workspace, c.model.recentApps(), c.form);
    SettingsModel* model = &c.model;
    QObject::connect(model, &SettingsModel::recentAppsChanged, section,
                     [section, model] { section->setRecent(model->recentApps()); });
    return section;
}

QWidget* modelSection(const Context& c) {
    // A null section is passed over by make(), which leaves this pane with an empty form.
    if (!c.services.modelDownload) return nullptr;
    auto* section = new ModelSettingsSection(c.services.settings, *c.services.modelDownload, c.model.llmStatus(), c.form);
    SettingsModel* model = &c.model;
    QObject::connect(model, &SettingsModel::llmStatusChanged, section,
                     [section, model] { section->setStatus(model->llmStatus()); });
    return section;
}

QWidget* networkSection(const Context& c) {
    if (!c.services.networkLog) return nullptr;
    // Both values are read when the section is made, and nothing here refreshes them afterwards;
    // they are read again when the pane is next built.
    const GoesOnline::Uses uses{c.services.model.inputs().canDownload, c.services.updater.isConfigured()};
    return new NetworkActivitySection(*c.services.networkLog, uses, c.services.showNetworkActivity, c.form);
}

// The table is built on the first call and shared by every form after that. Its functions capture
// nothing and take all they need from the Context, so no widget or service is kept in it. The
// order within a pane's list is the order on screen.
const std::map<SettingsPane, std::vector<Part>>& table() {
    using P = SettingsPane;
    static const std::map<SettingsPane, std::vector<Part>> parts = {
        {P::you, {[](const Context& c) { return new AboutYouSections(c.services.settings, c.form); }}},
        {P::checking,
         {[](const Context& c) { return new CheckingSection(c.services.settings, c.services.hotkeys, c.services.model, c.form); },
          appsSection}},
        {P::words,
         {[](const Context& c) { return new PersonalDictionarySection(c.model.engine(), c.form); },
          [](const Context& c) { return new MutedSection(c.services.settings, c.form); }}},
        {P::practice,
         {practiceSection,
          [](const Context& c) {
              return new ReminderSettingsSection(c.services.settings, c.services.notificationAccess, {}, c.form);
          }}},
        {P::voice,
         {[](const Context& c) {
              // The factory is called for each new form, so every section gets a speaker of its
              // own and owns it. It must be set, since calling an empty std::function throws.
              return new ReadAloudSettingsSection(c.services.settings, c.services.sampleSpeaker(), c.form);
          },
          [](const Context& c) { return new MeetingVoiceSection(c.services.microphones, MyVoice::defaultFile(), c.form); }}},
        {P::model, {modelSection}},
        {P::privacy,
         {[](const Context& c) {
              // The same file is given to the voice pane's meeting section, so the two panes work
              // on one file.
              return new PrivacySection(c.services.settings, c.model.engine(), c.services.fileReveal,
                                        MyVoice::defaultFile(), c.form);
          },
          networkSection}},
        {P::general,
         {[](const Context& c) { return new LaunchAtLoginSection(c.services.launchAtLogin, c.form); },
          [](const Context& c) { return new UpdateSettingsSection(c.services.updater, c.form); },
          [](const Context& c) { return new ShortcutsSection(c.services.hotkeys, c.services.beep, c.form); },
          helpSection, advancedSection,
          [](const Context& c) { return new AboutSection(AboutSection::Links::ofThisBuild(), c.form); }}},
    };
    return parts;
}

}  // namespace

// The form is returned without a parent, so the caller has to take ownership. The model and the
// services' objects must outlive it, because its sections keep references and pointers to them.
QWidget* make(SettingsPane pane, SettingsModel& model, const SettingsServices& services) {
    auto* form = new QWidget;
    form->setObjectName("settingsForm");
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(18);
    const Context context{model, services, form};
    // at() throws for a pane that has no entry, so a new SettingsPane value needs a row in the
    // table before it can be shown.
    for (const Part& part : table().at(pane))
        if (QWidget* section = part(context)) column->addWidget(section);
    // Takes up the spare height, so a short pane keeps its sections at the top.
    column->addStretch(1);
    return form;
}

}  // namespace quillmore::SettingsPaneContent
