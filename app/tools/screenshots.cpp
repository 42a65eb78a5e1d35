// Renders the styled controls, the menu panel in its main states, the reminder and read-aloud
// settings, the issue card, the explain card, the selection-check panel, the rewrite card, the
// model download's card in the panel, the AI model pane, the practice window's screens, the
// lesson window's screens, the progress window's two tabs, the chat window's screens, the
// vocabulary sections of the settings window (the personal dictionary and the muted rules, empty,
// with 9 and with 61 entries), the native-language picker on "Other…", the "Words you lean on"
// card, the "Network activity" page in its three live states and the settings window's eight
// panes offscreen, in the light and the dark appearance, to PNG files so that their look can be
// reviewed: quillmore-screenshots [output folder].
// The model download runs for real against a model service on 127.0.0.1, so each of its states
// is the one the app reaches.
// It also shows every floating window as the X server does without a compositing manager, over a
// light and a dark desktop, and fails when one would cover the desktop with a dark box.
#include "cards/CardItems.h"
#include "cards/CardList.h"
#include "widgets/CardPanel.h"
#include "widgets/CardParts.h"
#include "cards/ExplainButtonView.h"
#include "cards/SuggestionCardController.h"
#include "cards/CorrectionView.h"
#include "cards/ExplainCardView.h"
#include "cards/ExplainStore.h"
#include "widgets/NativeNoteLabel.h"
#include "cards/ReadAloudSettingsSection.h"
#include "cards/RewriteCardView.h"
#include "fields/AX.h"
#include "checking/AccessHint.h"
#include "checking/ActivityPanelWindow.h"
#include "checking/BadgePanel.h"
#include "checking/FixFlashPanel.h"
#include "shortcuts/HotkeyStore.h"
#include "checking/LanguageGate.h"
#include "checking/OverlayController.h"
#include "checking/SelectionCheck.h"
#include "ui/Controls.h"
#include "engine/EngineClient.h"
#include "engine/ModelState.h"
#include "preferences/Settings.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "preferences/Theme.h"
#include "ui/WindowShape.h"
#include "panel/MenuPanelController.h"
#include "network/LiveDot.h"
#include "network/NetworkActivityModel.h"
#include "network/NetworkActivityView.h"
#include "network/NetworkLog.h"
#include "onboarding/SetupView.h"
#include "panel/MenuPanelModel.h"
#include "panel/MenuPanelRules.h"
#include "panel/MenuPanelView.h"
#include "platform/Appearance.h"
#include "platform/Clock.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/fake/FakeCompositing.h"
#include "platform/fake/FakeConnectionSampler.h"
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/FakeFileReveal.h"
#include "platform/fake/FakeKeys.h"
#include "platform/fake/FakeLanguageRecognizer.h"
#include "platform/fake/FakeLoginItem.h"
#include "platform/fake/FakeNotifications.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeSpeechSynthesizer.h"
#include "platform/fake/ManualTime.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/linux/SystemTime.h"
#include "chat/ChatModel.h"
#include "chat/ChatView.h"
#include "lessons/LessonView.h"
#include "practice/PracticeView.h"
#include "progress/YourProgressView.h"
#include "reminders/ReminderSettingsSection.h"
#include "settings/ModelDownload.h"
#include "settings/ModelSettingsSection.h"
#include "settings/SettingsView.h"
#include "settings/SettingsWindowController.h"
#include "login/LaunchAtLogin.h"
#include "base/NotificationAccess.h"
#include "updates/Updater.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PanelStates.h"
#include "vocabulary/MutedSection.h"
#include "vocabulary/NativeLanguagePicker.h"
#include "learner/NativeNotes.h"
#include "vocabulary/PersonalDictionarySection.h"
#include "vocabulary/VocabInsightsSection.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QGridLayout>
#include <QJsonDocument>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QTimeZone>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <optional>

using namespace quillmore;

namespace {

// Draws widgets offscreen into PNG files in the light and dark appearance and turns every failed
// picture into the exit code. main installs this object in Theme and sets its scheme before each
// render function runs, so that function builds and paints in those colours. A render function
// builds a widget tree over fakes, temporary settings and scripted engine replies, lets the event
// loop run with settle, then takes the picture. Apart from renderUncomposited and
// renderSettingsPane, they end in saveShown, which deletes the tree while the caller's models,
// engines and settings, which the views refer to, are still alive. A check that fails makes its
// render function return false even when the picture was written.
class SheetAppearance final : public Appearance {
public:
    // Public and changed by main between pictures. Widgets ask Theme for a colour either when they
    // are built or when they paint, so it must hold the wanted value before a sheet is built and
    // may change only after that sheet has been saved.
    ColorScheme scheme = ColorScheme::light;
    ColorScheme colorScheme() override { return scheme; }
    // Answers like colorScheme, so code that asks for the desktop's colours instead of the
    // application's draws in the same appearance as the rest of the sheet.
    ColorScheme desktopColorScheme() override { return scheme; }
    // Animations therefore run. That is why the render functions wait up to several hundred
    // milliseconds before taking the picture: with a shorter wait a transition could be caught
    // half way.
    bool reduceMotion() override { return false; }
};

// A colour sample with its name below it. It keeps the DynamicColor itself and asks for current()
// while painting, so the sample shows the value for the appearance in force at that moment.
class Swatch : public QWidget {
public:
    Swatch(DynamicColor color, QString name) : color_(color), name_(std::move(name)) { setFixedSize(96, 58); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Theme::ink.current(), 2));
        p.setBrush(color_.current());
        // The pen is 2 wide and centred on the outline, so it reaches one unit beyond the
        // rectangle on each side: x from 0 to 96 and y from 0 to 36. That just fits the fixed
        // width of 96 and leaves 2 units before the name, which starts at 38. Change the size, the
        // rectangle and the text box together.
        p.drawRoundedRect(QRectF(1, 1, 94, 34), 10, 10);
        p.setFont(Theme::roundedFont(11, Theme::Weight::bold));
        p.setPen(Theme::inkSoft.current());
        p.drawText(QRectF(0, 38, 96, 18), Qt::AlignCenter, name_);
    }

private:
    DynamicColor color_;
    QString name_;
};

// The window that the parts of a picture are laid out on. Only its own background is painted here;
// parts without a background of their own show the paper colour. It owns the widgets put in its
// layout, so deleting the sheet deletes them too.
class Sheet : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::paper.current()); }
};

// A layout of that kind for the sheet, 24 points in from its edges and, where `spacing` is
// given, its parts that far apart.
template <class Layout>
Layout* sheetLayout(Sheet* sheet, std::optional<int> spacing = std::nullopt) {
    // Built with the sheet as parent, the layout is installed on it and owned by it, so callers
    // keep only a plain pointer. Without a given spacing the distance that the widget style
    // prescribes stays.
    auto* layout = new Layout(sheet);
    layout->setContentsMargins(24, 24, 24, 24);
    if (spacing) layout->setSpacing(*spacing);
    return layout;
}

// The colour is copied into the palette here and not looked up again at paint time, unlike in
// Swatch. A heading built before the scheme changes would keep the old colour, so the appearance
// has to be set before the sheet is built.
QLabel* heading(const QString& text) {
    auto* label = new QLabel(text);
    label->setFont(Theme::roundedFont(13, Theme::Weight::heavy));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Theme::inkSoft.current());
    label->setPalette(palette);
    return label;
}

// Puts widgets on one line at their own widths. The stretch at the end takes up the spare width;
// without it the row would spread the widgets over the whole sheet. The box becomes the parent of
// the widgets, so the caller has to place only the box.
QWidget* row(std::initializer_list<QWidget*> widgets) {
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget* w : widgets) layout->addWidget(w, 0, Qt::AlignVCenter);
    layout->addStretch();
    return box;
}

// Delivers an enter event straight to the widget, as there is no real pointer to move over it
// offscreen. The position is the middle of the widget, (50, 20) for one of 100 by 40, so call it
// after the sheet is shown and the widget has its final size.
void hover(QWidget* widget) {
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    QEnterEvent enter(centre, widget->mapToGlobal(centre), widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &enter);
}

// Runs the event loop for at least `ms` of real time, so that layouts, posted events, timers and
// animations go on. The short sleep keeps the loop from using a whole processor core. With 0 it
// returns without handling any event. A ManualTime does not move through this wait; that takes a
// call of its advance.
void settle(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

// Saves the picture of a sheet already shown and deletes it.
bool saveShown(QWidget* sheet, const QString& path) {
    // The picture has the widget's size times the scale factor: at the scale of 2 that main sets
    // by default, a sheet 960 wide becomes 1920 pixels. save reports false when the file cannot be
    // written, for instance because the folder does not exist.
    const bool saved = sheet->grab().save(path);
    // Deleted here and not by the caller, because the views on the sheet refer to models and
    // settings that are locals of the caller and end when it returns. The caller must not use the
    // sheet, or any widget on it, after this call.
    delete sheet;
    return saved;
}

// Shows the sheet and lets it draw for `ms` (animations included), then fits it to the size its
// content asks for, lets it draw for `fitted` ms, saves its picture and deletes it.
bool saveSheet(QWidget* sheet, const QString& path, int ms = 50, int fitted = 50) {
    sheet->show();
    settle(ms);
    // The size is asked for only once the sheet has been shown, when its parts have their fonts
    // and styles. The wait after it lets the layout pass and the repaint that the new size causes
    // happen before the picture is taken.
    sheet->adjustSize();
    settle(fitted);
    return saveShown(sheet, path);
}

// The controls sheet. Everything is built first and put into its special states only after the
// sheet is shown: hovering needs the final size of a widget, and the pressed look should be
// reached through the control's own transition.
bool render(const QString& path) {
    auto* sheet = new Sheet;
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(24, 20, 24, 24);
    layout->setSpacing(10);

    layout->addWidget(heading("Colours"));
    layout->addWidget(row({new Swatch(Theme::paper, "paper"), new Swatch(Theme::card, "card"),
                           new Swatch(Theme::ink, "ink"), new Swatch(Theme::inkSoft, "inkSoft"),
                           new Swatch(Theme::lift, "lift"), new Swatch(Theme::link, "link"),
                           new Swatch(Theme::hairline, "hairline"), new Swatch(Theme::butter, "butter")}));
    const std::pair<const char*, Hue> hues[] = {
        {"pink", Theme::pink}, {"blue", Theme::blue}, {"lilac", Theme::lilac}, {"amber", Theme::amber}, {"mint", Theme::mint}};
    auto* hueRow = new QWidget;
    auto* hueLayout = new QHBoxLayout(hueRow);
    hueLayout->setContentsMargins(0, 0, 0, 0);
    for (auto [name, hue] : hues) {
        // Each hue gives two samples, its strong and its pastel colour, so the five hues fill ten
        // places in the row.
        hueLayout->addWidget(new Swatch(hue.strong, QString(name) + " strong"));
        hueLayout->addWidget(new Swatch(hue.pastel, QString(name) + " pastel"));
    }
    hueLayout->addStretch();
    layout->addWidget(hueRow);

    layout->addWidget(heading("Issue kinds: chips and tags"));
    auto* kinds = new QWidget;
    auto* kindsLayout = new QHBoxLayout(kinds);
    kindsLayout->setContentsMargins(0, 0, 0, 0);
    kindsLayout->setSpacing(12);
    for (const char* kind : {"spelling", "grammar", "style", "logic", "other"}) {
        const Hue hue = Theme::hueForKind(kind);
        kindsLayout->addWidget(new IconChip(Theme::symbolForKind(kind), hue.pastel, 34));
        kindsLayout->addWidget(new Tag(Theme::labelForKind(kind).toUpper(), hue.pastel, Theme::ink));
    }
    kindsLayout->addStretch();
    layout->addWidget(kinds);

    layout->addWidget(heading("Sticker buttons: primary, with fill, ordinary, compact, disabled"));
    auto* disabled = new StickerButton("Disabled", {.primary = true});
    disabled->setEnabled(false);
    layout->addWidget(row({new StickerButton("Fix it", {.primary = true}),
                           new StickerButton("Practice now", {.primary = true, .fill = Theme::mint.pastel}),
                           new StickerButton("Dismiss", {}), new StickerButton("Never", {.compact = true}),
                           disabled}));

    layout->addWidget(heading("States: hovered primary, hovered ordinary, pressed primary, pressed ordinary"));
    auto* hoveredPrimary = new StickerButton("Hovered", {.primary = true});
    auto* hoveredPlain = new StickerButton("Hovered", {.compact = true});
    auto* pressedPrimary = new StickerButton("Pressed", {.primary = true});
    auto* pressedPlain = new StickerButton("Pressed", {.compact = true});
    layout->addWidget(row({hoveredPrimary, hoveredPlain, pressedPrimary, pressedPlain}));

    layout->addWidget(heading("A wrapping compact button"));
    auto* wrapping = new StickerButton("Use \"have\" after \"I\": the verb agrees with its subject, so it reads I have a cat.",
                                       {.compact = true, .wraps = true});
    // The height of a wrapping button follows from its width. heightForWidth must therefore be
    // asked for the same 300 that is set as the width; with another number the last line would be
    // cut or empty space would stay below the text.
    wrapping->setFixedWidth(300);
    wrapping->setFixedHeight(wrapping->heightForWidth(300));
    layout->addWidget(row({wrapping}));

    layout->addWidget(heading("Link actions: resting and hovered"));
    auto* hoveredLink = new LinkAction("Explain more");
    layout->addWidget(row({new LinkAction("Add to dictionary"), hoveredLink}));

    layout->addWidget(heading("Progress: 0.3, 1.4 (full) and -0.2 (empty)"));
    // Two of the values lie outside 0 to 1 on purpose and are handed over as they are, so the
    // picture shows how the bar itself treats them. Only the first pair spells out its type; the
    // other two are converted to that type.
    for (auto [value, fill] : {std::pair<qreal, DynamicColor>{0.3, Theme::mint.strong},
                               {1.4, Theme::pink.strong}, {-0.2, Theme::blue.strong}}) {
        auto* bar = new StickerProgress(value, fill);
        bar->setFixedWidth(320);
        layout->addWidget(row({bar}));
    }

    // At least 960 wide, at the height the content asks for: a hint of 800 by 900 becomes 960 by
    // 900, while one of 1100 by 900 stays as it is.
    sheet->resize(sheet->sizeHint().expandedTo(QSize(960, 0)));
    sheet->show();
    settle(50);
    hover(hoveredPrimary);
    hover(hoveredPlain);
    hover(hoveredLink);
    // setDown only changes the look of the button; it emits no click. The wait that follows is
    // long enough for the hover and press transitions to come to rest before the picture.
    pressedPrimary->setDown(true);
    pressedPlain->setDown(true);
    settle(700);
    return saveShown(sheet, path);
}

// A clock stopped at a weekday morning.
class StillClock final : public Clock {
public:
    // The dates in the panel states are chosen against this moment. The pause in the "paused"
    // state ends at 08:00 the next day, 21 and a half hours later, and its next exercise is due
    // one hour after that. Moving this clock changes what those states mean.
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 10), QTime(10, 30), QTimeZone("Europe/London")); }
    qint64 steadyMs() const override { return 0; }
    quint64 hostTicks() const override { return 0; }
};

// The skills add up to the total: 3 + 2 + 2 + 1 = 8. Keep them in step, and keep the total equal
// to `due` in focusedProfile, since several panel states show both.
PracticeMix dueMix() {
    PracticeMix mix;
    mix.total = 8;
    mix.minutes = 5;
    mix.skills = {{"verb_tense", 3}, {"articles", 2}, {"prepositions", 2}, {"word_choice", 1}};
    mix.reason = "Verb tenses keep coming back in your messages this week.";
    return mix;
}

// Goes together with dueMix: the same 8 exercises due, and the skill in focus is also the largest
// one in that mix, so a panel given both tells one consistent story.
Profile focusedProfile() {
    Profile profile;
    profile.due = 8;
    profile.focus = {{"verb_tense", 6, "up"}};
    return profile;
}

// The default bindings, as the app names them.
ShortcutLabels defaultShortcuts(Settings& settings) {
    // The store is needed only while the labels are read from it. They are handed over by
    // position, so their order here must follow the order of the fields in ShortcutLabels.
    const HotkeyStore store(settings);
    return {store.shownLabel(Hotkeys::Action::checkSelection), store.shownLabel(Hotkeys::Action::rewriteSelection),
            store.shownLabel(Hotkeys::Action::explainSelection), store.shownLabel(Hotkeys::Action::showAtCaret),
            store.shownLabel(Hotkeys::Action::acceptAtCaret)};
}

// One state of the panel: what the model and settings hold.
struct PanelState {
    // Becomes part of the file name, as in panel-ready-light.png. main also compares it with
    // "ready" and "settings-restored" to decide which states are drawn in the dark appearance too,
    // so renaming either of those needs a change there.
    const char* name;
    // Fills a new model, new settings and new labels. Whatever a state does not set stays as
    // constructed; most states leave the labels alone, so their panel is drawn with
    // default-constructed ones.
    std::function<void(MenuPanelModel&, Settings&, ShortcutLabels&)> apply;
    // The tallest the card may be (a short work area): its body scrolls beyond it.
    std::optional<int> heightLimit = std::nullopt;
};

// The first entry has to stay the "ready" state: renderUncomposited takes it by its index to fill
// the panel it shows.
const PanelState kPanelStates[] = {
    {"ready",
     [](MenuPanelModel& m, Settings& s, ShortcutLabels& keys) {
         m.setEngineReady(true);
         m.setLlmStatus("ready");
         m.setAiModel({ModelState::Case::ready});
         m.setAppID("org.gnome.TextEditor");
         m.setAppName("Text Editor");
         m.setHasField(true);
         m.setIssueCount(2);
         m.setProfile(focusedProfile());
         m.setMix(dueMix());
         m.setSubtitlesOn(false);
         keys = defaultShortcuts(s);
     }},
    {"paused",
     [](MenuPanelModel& m, Settings& s, ShortcutLabels&) {
         m.setEngineReady(true);
         m.setLlmStatus("ready");
         m.setAiModel({ModelState::Case::ready});
         m.setAppID("org.gnome.TextEditor");
         m.setAppName("Text Editor");
         m.setHasField(true);
         s.setPausedUntil(QDateTime(QDate(2026, 3, 11), QTime(8, 0), QTimeZone("Europe/London")));
         s.setPaused(true);
         PracticeMix caughtUp;
         // The next due time is given in seconds since the epoch, not as a QDateTime. The rest of
         // this mix stays as constructed, so there is nothing to practise now and only a time for
         // the next round.
         caughtUp.nextDue = QDateTime(QDate(2026, 3, 11), QTime(9, 0), QTimeZone("Europe/London")).toSecsSinceEpoch();
         m.setMix(caughtUp);
     }},
    {"no-model",
     [](MenuPanelModel& m, Settings&, ShortcutLabels&) {
         m.setEngineReady(true);
         m.setLlmStatus("no model configured");
         m.setAiModel({ModelState::Case::noAddress});
         m.setAppID("slack");
         m.setAppName("Slack");
         m.setAccess(TextAccess::noPositions);
         m.setHasField(true);
         m.setProfile(focusedProfile());
     }},
    {"due-items",
     [](MenuPanelModel& m, Settings& s, ShortcutLabels&) {
         m.setEngineReady(true);
         m.setLlmStatus("loading");
         m.setAiModel({ModelState::Case::loading});
         m.setAppID("thunderbird");
         m.setAppName("Thunderbird");
         m.setMix(dueMix());
         m.setProfile(focusedProfile());
         m.setMeetingAvailable(true);
         m.setHasLastReport(true);
         m.setMeetingStatus(MeetingStatus{"Analysing Tuesday's standup: 3 of 5 steps", true});
         m.setSubtitlesOn(true);
         // The list names the same id that setAppID was given above. With another id the panel
         // would show an application that is still switched on.
         s.setDisabledApps({"thunderbird"});
     }},
    {"engine-stopped",
     [](MenuPanelModel& m, Settings&, ShortcutLabels&) {
         m.setEngineReady(false);
         // With the engine not ready, the state sets nothing about a model, an application or a
         // profile, so the panel is drawn from what it knows without the engine.
         m.setEngineGaveUp(true);
     }},
    {"learner-data-not-kept",
     [](MenuPanelModel& m, Settings&, ShortcutLabels&) {
         m.setEngineReady(true);
         m.setLlmStatus("ready");
         m.setAiModel({ModelState::Case::ready});
         m.setAppID("org.gnome.TextEditor");
         m.setAppName("Text Editor");
         m.setUnsavedBecause(
             QString("the database ~/.local/share/Quillmore/quillmore.sqlite cannot be opened: unable to open database file"));
     }},
    {"settings-restored",
     [](MenuPanelModel& m, Settings&, ShortcutLabels&) {
         m.setEngineReady(true);
         m.setLlmStatus("ready");
         m.setAppID("org.gnome.TextEditor");
         m.setAppName("Text Editor");
         m.setSettingsNote(MenuPanelRules::settingsLine(
             {QDir::homePath() + "/.local/share/Quillmore/settings.json.unreadable", true, false, {}, false},
             QDir::homePath()));
     }},
    {"access-banner",
     [](MenuPanelModel& m, Settings&, ShortcutLabels&) {
         // The one state that takes away the access; the others rely on the value the model starts
         // with. Engine and model are ready here, so the missing access is the only thing left for
         // the panel to report.
         m.setAxTrusted(false);
         m.setEngineReady(true);
         m.setLlmStatus("ready");
         m.setAiModel({ModelState::Case::ready});
         m.setAppID("org.gnome.TextEditor");
         m.setAppName("Text Editor");
     }},
    {"short-screen",
     [](MenuPanelModel& m, Settings& s, ShortcutLabels& keys) {
         // The content comes from the helpers shared with the tests. Together with the limit of
         // 640 below it gives a card taller than the room it has. Because the limit is set, main
         // draws this state in the dark appearance as well.
         testing::tallestPanel(m);
         keys = defaultShortcuts(s);
     },
     640},
};

// Shows the sheet, lets each panel on it take the height its content needs, and saves it.
bool savePanels(QWidget* sheet, const QList<MenuPanelView*>& views, const QString& path) {
    sheet->show();
    settle(50);
    for (MenuPanelView* view : views) {
        // Refreshing, waiting and then measuring has to keep this order: the height is asked only
        // after the refreshed content has been through a layout pass, otherwise it would be the
        // height of the earlier content.
        view->refresh();
        settle(20);
        // The fixed height also becomes part of the sheet's minimum size. That matters because
        // adjustSize holds a window to a share of the screen, and the offscreen screen is small; a
        // minimum size keeps tall panels from being squeezed.
        view->setFixedHeight(view->fittingHeight());
    }
    sheet->adjustSize();
    settle(400);
    return saveShown(sheet, path);
}

// Each state gets its own temporary folder and settings file, so nothing carries over from one
// picture to the next and the user's real settings are not touched. Settings, clock and model are
// locals that outlive the view, as savePanels deletes the sheet before they end.
bool renderPanel(const PanelState& state, const QString& path) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    StillClock clock;
    MenuPanelModel model;
    ShortcutLabels keys;
    // Applied before the view is built, so the view starts from the finished state and no
    // transition from an empty panel shows in the picture.
    state.apply(model, settings, keys);
    auto* sheet = new Sheet;
    auto* layout = sheetLayout<QVBoxLayout>(sheet);
    auto* view = new MenuPanelView(model, settings, clock);
    view->setShortcuts(keys);
    // Set before savePanels measures the panel, because the height it asks for depends on this
    // limit. Without a limit the optional is empty and the card is as tall as its content.
    view->setHeightLimit(state.heightLimit);
    layout->addWidget(view);
    return savePanels(sheet, {view}, path);
}

// A model service on 127.0.0.1 with a catalog of three models and a downloader over a folder of
// its own, brought into one state of the download.
class ModelService {
public:
    enum class Reach { preparing, downloading, paused, failed };

    // Answers from a local server, starts a download and does not return before the wanted state
    // is reached or 20 seconds have passed. The body has exactly the 1,500,000 bytes that the
    // catalog gives for the small model. At 150,000 bytes a second it would take 10 seconds, which
    // leaves time to stop at a chosen fraction.
    explicit ModelService(Reach reach) {
        const QByteArray body(1'500'000, 'm');
        const QByteArray catalog =
            R"({"models":[{"id":"small","file":"small.gguf","label":"Compact","bytes":1500000,"sha256":"00",)"
            R"("minMemoryGB":8,"ramGB":2.5},{"id":"mid","file":"mid.gguf","label":"Balanced","bytes":4700000000,)"
            R"("sha256":"00","minMemoryGB":16,"ramGB":5.5},{"id":"big","file":"big.gguf","label":"Thorough",)"
            R"("bytes":9100000000,"sha256":"00","minMemoryGB":32,"ramGB":10}]})";
        // While preparing, the catalog is still arriving (followed by a long run of spaces).
        testing::LocalHttpServer::Answer list{200, catalog};
        // Spaces after the closing brace leave the JSON valid but keep the reply from ending:
        // 100,000 more bytes at one byte a second take longer than a day. The downloader therefore
        // stays at waiting for the catalog for as long as the picture needs.
        if (reach == Reach::preparing) {
            list.body += QByteArray(100'000, ' ');
            list.bytesPerSecond = 1;
        }
        server.answer("/download/models/manifest.json", list);
        // In the failed case the server closes the connection after 300,000 bytes, a fifth of the
        // file and about two seconds in; -1 leaves the connection open to the end. Ranges and an
        // entity tag are offered, which is what a download needs to go on from where it stopped.
        server.answer("/download/models/small.gguf",
                      {.body = body, .etag = "\"1\"", .ranges = true,
                       .closeAfter = reach == Reach::failed ? 300'000 : -1, .bytesPerSecond = 150'000});
        // The variable belongs to the whole process, so the service built last decides its value.
        // It is set before the downloader is built and started, and the port in it is known only
        // now that the local server is running.
        qputenv("QUILLMORE_DOWNLOAD_BASE", server.url("/").toString().toUtf8());
        // A complete copy of the catalog lies in the downloader's folder before the downloader is
        // built. While preparing, it is the only complete one, as the copy from the server does
        // not finish arriving. If the file cannot be opened, the run goes on without it.
        QFile cache(dir.filePath("models-manifest.json"));
        if (cache.open(QIODevice::WriteOnly)) cache.write(catalog);
        cache.close();
        // The server has an answer only for the file of this model, so another choice would leave
        // the downloader without a file to fetch.
        settings.setModelChoice("small");
        download = std::make_unique<ModelDownload>(ModelDownload::Services{
            settings, log, clock, dir.path(), dir.filePath("models"), 16, [] { return std::nullopt; }});
        download->start();
        using State = ModelDownload::State;
        // Waits by running the event loop, since the server and the downloader need it to make
        // progress. After 20 seconds it gives up without a message; the picture then shows the
        // state reached by that time.
        const auto until = [&](const std::function<bool()>& done) {
            QElapsedTimer timer;
            timer.start();
            while (!done() && timer.elapsed() < 20'000) settle(20);
        };
        switch (reach) {
        case Reach::preparing: break;
        // Waits for an estimate of the remaining time as well as for the fraction, so the card has
        // both to show. A fraction of 0.3 is passed after about three seconds, with roughly seven
        // still to go.
        case Reach::downloading: until([&] { return download->secondsLeft().has_value() && download->fraction() > 0.3; }); break;
        case Reach::paused:
            until([&] { return download->fraction() > 0.4; });
            download->pause();
            // The state is awaited after pause() instead of being taken for granted, because
            // stopping a running transfer may need further turns of the event loop.
            until([&] { return download->state().is == State::paused; });
            break;
        case Reach::failed: until([&] { return download->state().is == State::failed; }); break;
        }
    }
    // Takes the address away again, so that a downloader built later does not pick up that of a
    // server that is gone.
    ~ModelService() { qunsetenv("QUILLMORE_DOWNLOAD_BASE"); }

    // The order of the members counts. They are destroyed from the last to the first, so the
    // downloader ends before the settings, log and clock it was given, before the folder it writes
    // to and before the server it reads from.
    testing::LocalHttpServer server;
    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    NetworkLog log{std::nullopt};
    SystemClock clock;
    std::unique_ptr<ModelDownload> download;
};

// Declared here because renderNoModel needs it; the definition stands further down beside the
// sheets that use it most.
EngineClient::Transport scripted(QHash<QString, QByteArray> replies);

// A plain build's downloader without a download address, after its one try at launch, and the
// model state that follows from it.
struct NoModel {
    // The variable is cleared before the downloader is built, because a ModelService from an
    // earlier sheet or the caller's environment may have set it. The engine status given to the
    // state has the same wording as the one the sheets hand to the panel and the model pane.
    NoModel() {
        qunsetenv("QUILLMORE_DOWNLOAD_BASE");
        download = std::make_unique<ModelDownload>(ModelDownload::Services{
            settings, log, clock, dir.path(), dir.filePath("models"), 16, [] { return std::nullopt; }});
        download->start();
        state.setEngineStatus("no model configured");
    }
    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    NetworkLog log{std::nullopt};
    SystemClock clock;
    std::unique_ptr<ModelDownload> download;
    ModelState state;
};

// What a plain build without a model shows where the model is needed: the panel with its one
// card of the missing model and its marked rows, the AI model pane, the chat picker, the lesson,
// the progress window's lessons, and the rewrite and explain cards opened by their hot keys.
bool renderNoModel(const QString& path) {
    // Declared before everything that refers to it, so that its settings, downloader and state
    // outlive the engine, the models and the views below.
    NoModel none;
    StillClock still;
    ManualTime time;
    auto* sheet = new Sheet;
    auto* grid = sheetLayout<QGridLayout>(sheet, 24);
    MenuPanelModel panel;
    panel.setEngineReady(true);
    panel.setLlmStatus("no model configured");
    panel.setAiModel(none.state.view());
    panel.setProfile(focusedProfile());
    panel.setMix(dueMix());
    auto* view = new MenuPanelView(panel, none.settings, still, nullptr, none.download.get());
    // The panel takes both rows of the first column and the two cards both rows of the last.
    // Between them are the model pane above the chat, and the lesson above the progress window.
    grid->addWidget(view, 0, 0, 2, 1, Qt::AlignTop);

    auto* pane = new ModelSettingsSection(none.settings, *none.download, "no model configured");
    pane->setFixedWidth(560);
    grid->addWidget(pane, 0, 1, Qt::AlignTop);

    EngineClient engine(none.settings, time, time);
    // The transport calls the completion from within the request, so a request needs no waiting
    // for a reply. A command missing from this table is not answered at all.
    engine.setTransport(scripted({{"chat_scenarios", R"({"ok":true,"scenarios":[]})"},
                                  {"lesson", R"({"ok":false,"error":"local model unavailable: no model configured"})"},
                                  {"profile", R"({"ok":true,"profile":{"due":3,"learning":2,"mastered":0,"streak_days":0,
                                   "week_mistakes":3,"prev_week_mistakes":0,"categories":[],"recurring":[],"rejected":[],
                                   "apps":[],"focus":[{"category":"verb_tense","recent":3,"trend":"worse"}]}})"}}));
    ChatModel chat(engine, none.settings);
    grid->addWidget(new ChatView(chat, none.state, [] {}), 1, 1, Qt::AlignTop);
    LessonModel lesson(engine, none.settings, time);
    grid->addWidget(new LessonView(lesson, none.state, time, time, [] {}), 0, 2, Qt::AlignTop);
    lesson.load("verb_tense", false, false);
    FakeWorkspace workspace;
    ProgressModel progress(engine, none.settings, none.state, time, time);
    grid->addWidget(new YourProgressView(progress, none.settings, workspace), 1, 2, Qt::AlignTop);
    progress.reload();

    auto* cards = new QWidget;
    auto* column = new QVBoxLayout(cards);
    column->setSpacing(24);
    auto rewrite = std::make_shared<RewriteModel>("I has a apple and I eats it every days.");
    // The text of the failure comes from ModelState and is not written out here, so the card shows
    // the wording the application uses for a missing model. The explain card below gets its text
    // in the same way.
    rewrite->setResult(RewriteStyle::natural, RewriteFailed{ModelState::needs("Rewrite", none.state.view()), true});
    auto* rewriteCard = new RewriteCardView(rewrite, {});
    rewriteCard->setFixedSize(rewriteCard->fittingSize());
    column->addWidget(rewriteCard);
    auto explain = std::make_shared<ExplainModel>("letter", "");
    explain->setMeaning(Meaning::Failed{ModelState::needs("Explain", none.state.view()), false, true});
    auto* explainCard = new ExplainCardView(explain, none.settings, QString("Ctrl+Alt+E"), {});
    explainCard->setFixedSize(explainCard->fittingSize());
    column->addWidget(explainCard);
    column->addStretch(1);
    grid->addWidget(cards, 0, 3, 2, 1, Qt::AlignTop);
    // The sheet is shown here already, because the panel's height can be measured only once it is
    // visible and laid out. saveSheet shows it again, which does nothing to a visible window.
    sheet->show();
    settle(50);
    view->refresh();
    settle(20);
    view->setFixedHeight(view->fittingHeight());
    sheet->adjustSize();
    return saveSheet(sheet, path, 400);
}

// The panel with the model download's card in each of its states, side by side.
bool renderPanelDownloads(const QString& path) {
    auto* sheet = new Sheet;
    auto* layout = sheetLayout<QHBoxLayout>(sheet, 24);
    // Held through pointers, so that the objects keep their addresses while the vectors grow. The
    // views refer to the models and to the downloaders inside the services.
    std::vector<std::unique_ptr<ModelService>> services;
    std::vector<std::unique_ptr<MenuPanelModel>> models;
    StillClock clock;
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    QList<MenuPanelView*> views;
    // Brought into their states one after the other, the download last, so that none has moved
    // on by the time the sheet is drawn.
    using Reach = ModelService::Reach;
    // The download comes last because it goes on while the sheet is drawn. It is taken at about
    // 0.3; the half second or so that savePanels waits adds some 80,000 of the 1,500,000 bytes,
    // about five hundredths, so it is far from its end.
    for (auto reach : {Reach::preparing, Reach::paused, Reach::failed, Reach::downloading})
        services.push_back(std::make_unique<ModelService>(reach));
    // Indices into the services in the order they were started: 0 preparing, 3 downloading, 1
    // paused, 2 failed. The panels thus stand in the order a user would meet the states, although
    // the services were built in another one.
    for (int shown : {0, 3, 1, 2}) {
        models.push_back(std::make_unique<MenuPanelModel>());
        models.back()->setEngineReady(true);
        models.back()->setLlmStatus("no model configured");
        models.back()->setAiModel({ModelState::Case::downloading});
        models.back()->setProfile(Profile{});
        auto* view = new MenuPanelView(*models.back(), settings, clock, nullptr, services[shown]->download.get());
        layout->addWidget(view, 0, Qt::AlignTop);
        views.append(view);
    }
    return savePanels(sheet, views, path);
}

// The AI model pane with three catalog models, the chosen one downloading.
bool renderModelPane(const QString& path) {
    ModelService service(ModelService::Reach::downloading);
    auto* sheet = new Sheet;
    auto* layout = sheetLayout<QVBoxLayout>(sheet);
    auto* section = new ModelSettingsSection(service.settings, *service.download, "no model configured");
    section->setFixedWidth(620);
    layout->addWidget(section);
    sheet->show();
    settle(50);
    // Switches on the first tool button found in the section, so the section must have one:
    // findChild gives null otherwise. It happens before adjustSize, so the sheet is measured with
    // the button on.
    section->findChild<QToolButton*>()->setChecked(true);
    sheet->adjustSize();
    settle(300);
    return saveShown(sheet, path);
}

// Builds an issue whose range always matches its words: `end` is the start plus the length in
// UTF-16 units, so "recieve" at 2 runs from 2 to 9. The diagnostics are not set; renderCards adds
// them to one issue itself.
Issue cardIssue(qint64 start, const QString& original, QStringList suggestions, const QString& kind,
               const QString& category, const QString& message, const QString& source) {
    Issue issue;
    issue.start = start;
    issue.end = start + original.size();
    issue.original = original;
    issue.suggestions = suggestions;
    issue.kind = kind;
    issue.category = category;
    issue.message = message;
    issue.source = source;
    return issue;
}

// The issue card: three issue rows (spelling, grammar, a model's logic finding with its
// timing), a card with a fixed row, and one row in each state of its explanation.
bool renderCards(const QString& path) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    // The third row carries an AIDiagnostic, and it is meant to be drawn with its timing, so the
    // setting that shows such diagnostics is turned on.
    settings.setShowAIDiagnostics(true);
    ExplainStore store;
    store.settings = &settings;
    // The completions are collected and not called, so the code below decides which request gets
    // an answer, which gets an error and which goes on waiting.
    QList<std::function<void(std::variant<Explanation, ExplainError>)>> answers;
    store.engine = [&answers](const Issue&, const std::optional<QString>&,
                              std::function<void(std::variant<Explanation, ExplainError>)> done) { answers << done; };
    Issue logic = cardIssue(40, "so", {}, "logic", "connector",
                            "This \"so\" joins two ideas that do not follow from each other.", "llm");
    logic.diag = AIDiagnostic{4200, 1300, false, "I was tired, so the train was late.", QDateTime::currentDateTime()};
    const QList<Issue> three{
        cardIssue(2, "recieve", {"receive"}, "spelling", "spelling", "Possible spelling mistake.", "rules"),
        cardIssue(20, "He go", {"He goes", "He went"}, "grammar", "subject_verb_agreement",
                  "The verb does not agree with \"He\".", "rules"),
        logic};
    const FixedRow fixed{QUuid::createUuid(), three[0], "receive", [] {}, nullptr};
    // One issue for each state of an explanation. The words are the same in all four and only the
    // message differs, so the message tells in the picture which state the row should be in.
    const QList<Issue> states{
        cardIssue(0, "teh", {"the"}, "spelling", "spelling", "Ask for an explanation.", "rules"),
        cardIssue(0, "teh", {"the"}, "spelling", "spelling", "Waiting for the local AI.", "rules"),
        cardIssue(0, "teh", {"the"}, "spelling", "spelling", "The model is not running.", "rules"),
        cardIssue(0, "teh", {"the"}, "spelling", "spelling", "An explanation arrived.", "rules")};
    // The first issue is not requested at all, and this one gets no answer, so it goes on waiting.
    // The indices into `answers` are therefore one behind those into `states`: the request for
    // states[1] filled answers[0], states[2] uses answers[1] and states[3] uses answers[2]. This
    // holds only as long as each request reaches the engine at once.
    store.request(states[1]);
    store.request(states[2]);
    answers[1](ExplainError{"local model unavailable"});
    store.request(states[3]);
    answers[2](Explanation{"\"teh\" is a common slip for \"the\": the h and the e are swapped.", "I read the letter."});

    auto* sheet = new Sheet;
    auto* layout = sheetLayout<QHBoxLayout>(sheet, 24);
    const auto card = [&](const QList<CardItem>& items) {
        auto* list = new CardList({}, settings, store);
        list->setRows(items);
        return list;
    };
    layout->addWidget(card(CardItem::build(three, {})), 0, Qt::AlignTop);
    layout->addWidget(card(CardItem::build({three[1]}, {fixed})), 0, Qt::AlignTop);
    layout->addWidget(card(CardItem::build(states, {})), 0, Qt::AlignTop);
    // Without the model "Explain more" leads to its setup.
    ModelState noModel;
    // A second store, because the model state is set per store: the cards above have none set, and
    // this one points to a ModelState that was told nothing about an engine. It needs no engine
    // function, as no explanation is asked for here.
    ExplainStore withoutModel;
    withoutModel.settings = &settings;
    withoutModel.model = &noModel;
    auto* unexplained = new CardList({}, settings, withoutModel);
    unexplained->setRows(CardItem::build({three[1]}, {}));
    layout->addWidget(unexplained, 0, Qt::AlignTop);
    sheet->show();
    settle(50);
    // Measured after the sheet has been shown for a moment. The search runs over the whole sheet,
    // so it also reaches the card that has a store of its own.
    for (CardList* list : sheet->findChildren<CardList*>()) list->setFixedHeight(list->sizeHint().height());
    sheet->adjustSize();
    settle(400);
    return saveShown(sheet, path);
}

// The selection-check result panel: a passage not checked, one with its corrections, one
// without mistakes, and the two checked by the rules alone.
bool renderCorrectionPanels(const QString& path) {
    FakePasteboard pasteboard;
    Issue verb = cardIssue(2, "has", {"have"}, "grammar", "subject_verb_agreement",
                           "The verb does not agree with \"I\".", "rules");
    Issue article = cardIssue(6, "a", {"an"}, "grammar", "articles", "Use \"an\" before a vowel sound.", "rules");
    // One empty suggestion means that the words are taken out. That is not the same as an empty
    // list, which would offer no correction at all.
    Issue filler = cardIssue(13, ", really", {""}, "style", "wordiness", "", "llm");
    auto* sheet = new Sheet;
    auto* layout = sheetLayout<QHBoxLayout>(sheet, 24);
    // Adds one panel to the row. `notice` and `rulesOnly` are separate optionals: a notice says
    // why the passage was not checked, while the other goes with a passage that was checked, but
    // by the rules alone.
    const auto panel = [&](const QString& original, const QString& corrected, const QList<Issue>& issues,
                           const std::optional<QString>& notice, const std::optional<QString>& rulesOnly = std::nullopt) {
        auto* view =
            new CorrectionView(original, corrected, issues, notice, rulesOnly, pasteboard, [](const QString&) {}, [] {});
        // As tall as its wrapped lines at its width, as the panel makes it.
        view->setFixedHeight(view->heightForWidth(CorrectionView::kWidth));
        layout->addWidget(view, 0, Qt::AlignTop);
    };
    panel("Je suis allé au marché.", "Je suis allé au marché.", {},
          QString("This looks like French, so it wasn't checked. Turn off \u201cOnly check English\u201d in "
                  "Settings to check it anyway."));
    panel("I has a apple, really.", "I have an apple.", {verb, article, filler}, std::nullopt);
    panel("I have an apple.", "I have an apple.", {}, std::nullopt);
    // Taken from SelectionCheck, so the picture shows the application's own words. It is used
    // twice, once with corrections and once with none, as the panel has to tell "no mistakes" from
    // "no mistakes found by the rules".
    const QString unavailable = SelectionCheck::rulesOnlyNote(SelectionCheck::RulesOnly::aiUnavailable);
    panel("I has a apple.", "I have an apple.", {verb, article}, std::nullopt, unavailable);
    panel("He said me the news.", "He said me the news.", {}, std::nullopt, unavailable);
    return saveSheet(sheet, path, 50, 400);
}

// The reminder settings with both reminders on, the streak nudge moved to 21:30, before the user
// was asked for permission.
bool renderReminderSettings(const QString& path) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    // The time is kept as minutes after midnight: 21 * 60 + 30 = 1290 stands for 21:30.
    settings.setStreakReminderMinutes(21 * 60 + 30);
    FakeNotifications notifications;
    NotificationAccess access(notifications);
    auto* sheet = new Sheet;
    auto* layout = sheetLayout<QVBoxLayout>(sheet);
    auto* section = new ReminderSettingsSection(settings, access);
    section->setFixedWidth(520);
    layout->addWidget(section);
    return saveSheet(sheet, path);
}

// Read aloud with only espeak's basic voices, the help opened.
bool renderReadAloudSettings(const QString& path) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    FakeLanguageRecognizer recognizer;
    CachedLanguageGate gate(recognizer);
    // The voice list is filled in before the pointer is moved into the Speaker, because this
    // function can no longer reach the synthesizer after that. The section takes over the Speaker.
    auto synthesizer = std::make_unique<FakeSpeechSynthesizer>();
    synthesizer->installed = {{"gmw/en-US", "English (America)", "en-US", 1, false}};
    auto* sheet = new Sheet;
    auto* layout = sheetLayout<QVBoxLayout>(sheet);
    auto* section = new ReadAloudSettingsSection(
        settings, std::make_unique<Speaker>(std::move(synthesizer), settings, gate));
    section->setFixedWidth(520);
    layout->addWidget(section);
    sheet->show();
    // Clicked once the sheet is visible, and the size is adjusted only after a wait, so the opened
    // help text counts in the height of the picture.
    section->helpToggle()->click();
    settle(50);
    sheet->adjustSize();
    settle(50);
    return saveShown(sheet, path);
}

// The explain card loading, with a word, with a sentence, failed and translated, side by side.
bool renderExplainCards(const QString& path) {
    QTemporaryDir dir;
    // One store per card: each card follows its store's native language.
    std::vector<std::unique_ptr<Settings>> stores;
    auto* sheet = new Sheet;
    auto* layout = sheetLayout<QGridLayout>(sheet, 24);
    std::vector<std::shared_ptr<ExplainModel>> models;
    // Adds one card to the grid. The models and settings are kept in the vectors outside, because
    // the view refers to them until saveSheet deletes the sheet.
    const auto add = [&](const QString& text, std::function<void(ExplainModel&)> state, bool language) {
        auto model = std::make_shared<ExplainModel>(text, "");
        models.push_back(model);
        // The size is read before the new entry is added, so the files are numbered
        // settings-0.json, settings-1.json and so on, and no two cards share one.
        stores.push_back(std::make_unique<Settings>(dir.filePath(QString("settings-%1.json").arg(stores.size()))));
        stores.back()->setNativeLanguage(language ? "French" : "");
        auto* view = new ExplainCardView(model, *stores.back(), QString("Ctrl+Alt+E"), {});
        // The state is set after the view exists, so the card takes it as a change of its model,
        // just as it does when an answer arrives in the application. The size is asked for after
        // that, otherwise every card would have the size of the loading one.
        state(*model);
        view->setFixedSize(view->fittingSize());
        // Counted before the card is added, so it is the card's own index. With three to a row,
        // the fifth card has index 4 and goes to row 1, column 1.
        const int index = layout->count();
        layout->addWidget(view, index / 3, index % 3, Qt::AlignTop);
    };
    add("letter", [](ExplainModel&) {}, true);
    add("letter", [](ExplainModel& m) {
        m.setMs(850);
        m.setMeaning(Meaning::Word{"noun", "A written message that you send to someone by post.",
                                   "She wrote a letter to her grandmother."});
    }, true);
    add("I'm running late, so go ahead without me.", [](ExplainModel& m) {
        m.setMs(1400);
        m.setMeaning(Meaning::Text{"The speaker will arrive later than planned and asks the others to start.",
                                   {{"running late", "behind schedule"}, {"go ahead", "start without waiting"}}});
    }, false);
    add("letter", [](ExplainModel& m) {
        m.setMeaning(Meaning::Failed{"The local AI model isn't ready yet (no model file)."});
    }, false);
    add("letter", [](ExplainModel& m) {
        m.setMs(850);
        m.setMeaning(Meaning::Word{"noun", "A written message that you send to someone by post.", ""});
        m.setTranslation(Translation::Done{"une lettre"});
    }, true);
    return saveSheet(sheet, path, 50, 400);
}

// The rewrite card loading, changed (with and without the removed words), unchanged and failed.
bool renderRewriteCards(const QString& path) {
    auto* sheet = new Sheet;
    auto* layout = sheetLayout<QGridLayout>(sheet, 24);
    std::vector<std::shared_ptr<RewriteModel>> models;
    // Each card gets its own model with the same input text, so the six cards differ only in what
    // `state` does. As with the explain cards, the state is set on a living view and the size
    // measured after it.
    const auto add = [&](std::function<void(RewriteModel&)> state) {
        auto model = std::make_shared<RewriteModel>("I has a apple and I eats it every days.");
        models.push_back(model);
        auto* view = new RewriteCardView(model, {});
        state(*model);
        view->setFixedSize(view->fittingSize());
        const int index = layout->count();
        layout->addWidget(view, index / 3, index % 3, Qt::AlignTop);
    };
    const QString rewrite = "I have an apple, and I eat one every day.";
    add([](RewriteModel&) {});
    add([&](RewriteModel& m) { m.setResult(RewriteStyle::natural, RewriteDone{rewrite, 1400, false}); });
    add([&](RewriteModel& m) {
        // A result belongs to one style, so the style shown and the style of the result must be
        // the same; otherwise the card would have nothing to show for the chosen style. The cards
        // that skip this call use natural, which they rely on being the style a new model starts
        // with.
        m.setStyle(RewriteStyle::formal);
        m.setResult(RewriteStyle::formal, RewriteDone{rewrite, 820, false});
        m.setShowRemoved(true);
        m.setCopied(true);
    });
    add([](RewriteModel& m) {
        m.setStyle(RewriteStyle::shorter);
        m.setResult(RewriteStyle::shorter, RewriteDone{"I has a apple and I eats it every days.", 640, true});
    });
    add([](RewriteModel& m) {
        m.setStyle(RewriteStyle::friendly);
        m.setResult(RewriteStyle::friendly, RewriteFailed{"The local AI model isn't ready yet (no model file)."});
    });
    add([](RewriteModel& m) {
        m.setResult(RewriteStyle::natural,
                    RewriteFailed{"This looks like French. Rewrite is made for English text, so it may translate it. "
                                  "Try again or pick a style to rewrite it anyway."});
    });
    return saveSheet(sheet, path, 50, 400);
}

// The access hint for a field without word positions and for one that cannot be read, the
// second with the check-selection shortcut turned off.
bool renderAccessHints(const QString& path) {
    auto* sheet = new Sheet;
    auto* layout = sheetLayout<QHBoxLayout>(sheet, 24);
    // The type of the list comes from the first pair alone, so that pair has to spell out
    // std::optional<QString>. The second is converted to it, and its empty optional stands for a
    // shortcut that is turned off.
    for (auto [access, shortcut] : {std::pair{TextAccess::noPositions, std::optional<QString>("Ctrl+Alt+G")},
                                    {TextAccess::unreadable, std::optional<QString>()}}) {
        auto* view = new AccessHintView(access, "Terminal", checkHint(shortcut), [] {});
        view->setFixedSize(view->sizeHint());
        layout->addWidget(view, 0, Qt::AlignTop);
    }
    return saveSheet(sheet, path);
}

// The practice window's screens, each over an engine that answers with the sheet's replies: an
// answered choose exercise (one wrong pick), a split previewed under the pointer, the summary with
// a miss to review, and the empty state.
bool renderPractice(const QString& path) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    ManualTime time;
    auto* sheet = new Sheet;
    auto* grid = sheetLayout<QGridLayout>(sheet, 24);
    std::vector<std::unique_ptr<EngineClient>> engines;
    std::vector<std::unique_ptr<PracticeModel>> models;
    // Builds an engine, a model and a view for one place in a grid of two columns: place 3 is row
    // 1, column 1. The reference it returns stays valid because the model lives on the heap;
    // moving its pointer into the vector does not move the model itself.
    const auto screen = [&](int at, const QHash<QString, QByteArray>& replies) -> PracticeModel& {
        auto engine = std::make_unique<EngineClient>(settings, time, time);
        // Each request is answered within the call, chosen by its "cmd". A command without a
        // scripted reply gets an empty object, so its completion runs but finds none of the
        // expected fields.
        engine->setTransport([replies](const QJsonObject& request, EngineClient::Completion done) {
            done(QJsonDocument::fromJson(replies.value(request.value("cmd").toString(), "{}")).object());
        });
        auto model = std::make_unique<PracticeModel>(*engine, settings);
        auto* view = new PracticeView(*model, [] {});
        grid->addWidget(view, at / 2, at % 2);
        PracticeModel& kept = *model;
        engines.push_back(std::move(engine));
        models.push_back(std::move(model));
        return kept;
    };
    // The result is dereferenced without a look at the error text, so a literal handed to this
    // helper has to be a complete and valid exercise.
    const auto exercise = [](const char* json) {
        QString error;
        return *Exercise::fromJson(QJsonDocument::fromJson(json).object(), "", &error);
    };
    const Exercise choose = exercise(R"({"id":"c1","pattern":"p","type":"choose","category":"verb_tense",
        "before":"Yesterday I ","after":" home after work.","wrong":"goed","options":["went","goed","gone","going"],
        "explanation":"The past of go is went.","source":"own","seen":3})");
    const Exercise split = exercise(R"({"id":"s1","pattern":"p","type":"split","category":"clarity",
        "before":"","after":"","wrong":"","options":[],"explanation":"One idea a sentence reads easier.",
        "source":"own","seen":2,"words":["We","finished","the","report","late","on","Friday,","and","then",
        "we","sent","it","to","every","team","before","the","weekend","started"]})");
    const Exercise fix = exercise(R"({"id":"f1","pattern":"p","type":"fix","category":"verb_tense",
        "before":"I ","after":" home.","wrong":"goed","options":[],"explanation":"The past of go is went.",
        "source":"own","seen":2})");

    PracticeModel& answered = screen(0, {{"practice_answer", R"({"ok":true,"grade":{"correct":false,
        "note":"“goed” → “went”","expected":"went","explanation":"The past of go is went."}})"}});
    answered.startWith({choose});
    // The grade comes from the scripted reply and not from the text submitted here. The two must
    // be chosen to fit each other: "goed" with a reply that says it is wrong and expects "went".
    answered.submit("goed");

    PracticeModel& preview = screen(1, {});
    preview.startWith({split});

    PracticeModel& summary = screen(2, {{"practice_answer", R"({"ok":true,"grade":{"correct":false,
        "note":"","expected":"I went home.","explanation":"The past of go is went."}})"}});
    // Two exercises, each submitted and then left with next(). The second next() finds no further
    // exercise and so leads to the summary. A third exercise here would need another pair of
    // calls.
    summary.startWith({fix, choose});
    summary.submit("I go home.");
    summary.next();
    summary.submit("went");
    summary.next();

    PracticeModel& empty = screen(3, {{"practice_session", R"({"ok":true,"exercises":[]})"},
        {"profile", R"({"ok":true,"profile":{"due":0,"learning":3,"mastered":1,"streak_days":0,
        "week_mistakes":0,"prev_week_mistakes":0,"categories":[],"recurring":[],"rejected":[],"apps":[],
        "focus":[]}})"}});
    // start(), unlike startWith, asks the engine for a session. The reply holds an empty list of
    // exercises, which gives the empty state, and the profile supplies the counts shown there.
    empty.start();

    sheet->show();
    settle(50);
    // The pointer rests on "Friday,": the preview ends the first sentence there.
    const QList<QAbstractButton*> words = grid->itemAtPosition(0, 1)->widget()->findChildren<QAbstractButton*>();
    if (words.size() > 6) hover(words[6]);
    sheet->adjustSize();
    settle(400);
    return saveShown(sheet, path);
}

// --- Without a compositing manager --------------------------------------------------------------

// What the X server shows of a shown `window` over a plain `desktop` when no compositing manager
// runs: within the window's shape (all of it when it has none) its pixels as they are, alpha
// ignored; the desktop elsewhere. `blended` gets what a compositing manager would show.
QImage uncomposited(QWidget& window, QColor desktop, QImage& blended) {
    const qreal ratio = window.devicePixelRatioF();
    const QImage drawn = WindowShape::drawn(window, ratio);
    // The mask is in logical coordinates, while the drawn image is in device pixels. An empty mask
    // means that the window has no shape, so its whole rectangle counts. A mask that reaches
    // beyond the window is cut to it.
    const QRegion shape = window.mask().isEmpty() ? QRegion(window.rect()) : window.mask() & window.rect();
    QImage shown(drawn.size(), QImage::Format_RGB32);
    blended = QImage(drawn.size(), QImage::Format_RGB32);
    const QRgb back = desktop.rgb();
    for (int y = 0; y < drawn.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));  // premultiplied
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb p = pixels[x];
            // The colours are already multiplied by their alpha, so only the desktop's part has to
            // be weighted and added. For example, black at alpha 128 over a desktop value of 216
            // keeps 127 of 255: (216 * 127 + 127) / 255 = 108. The added 127 rounds to the nearest
            // whole number.
            const int keep = 255 - qAlpha(p);
            const auto over = [&](int drawnPart, int backPart) { return drawnPart + (backPart * keep + 127) / 255; };
            blended.setPixel(x, y, qRgb(over(qRed(p), qRed(back)), over(qGreen(p), qGreen(back)), over(qBlue(p), qBlue(back))));
            // Back from device pixels to the logical units of the shape: at a ratio of 2, the
            // pixels 0 and 1 both belong to point 0.
            const QPoint point(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
            // Inside the shape the alpha is dropped and the premultiplied colour stands as it is,
            // so a fully transparent pixel comes out black. In the example above this gives 0
            // where blending gives 108, and that is the difference darkBoxes looks for.
            shown.setPixel(x, y, shape.contains(point) ? qRgb(qRed(p), qGreen(p), qBlue(p)) : back);
        }
    }
    return shown;
}

// How many 3-by-3 blocks of pixels are each more than a quarter of the range darker than
// blending would draw them: a dark box, not the one-pixel fringe of a soft edge.
int darkBoxes(const QImage& shown, const QImage& blended) {
    const auto luma = [](QRgb c) { return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c); };
    // Signed on purpose: only pixels darker than the blended ones count, not lighter ones. A
    // difference of 64 is still allowed and 65 is not, out of a range of 255.
    const auto dark = [&](int x, int y) { return luma(blended.pixel(x, y)) - luma(shown.pixel(x, y)) > 64; };
    int boxes = 0;
    // The loop runs over the top left corners at which a whole block still fits, so an image less
    // than 3 pixels wide or high has no block at all.
    for (int y = 0; y + 3 <= shown.height(); ++y)
        for (int x = 0; x + 3 <= shown.width(); ++x) {
            // Blocks overlap, so the result is a measure of size rather than a number of separate
            // boxes: a dark square of 3 by 3 counts as 1, one of 4 by 4 as 4, and a line two
            // pixels wide as 0.
            bool all = true;
            for (int dy = 0; dy < 3 && all; ++dy)
                for (int dx = 0; dx < 3 && all; ++dx) all = dark(x + dx, y + dy);
            boxes += all;
        }
    return boxes;
}

// Finds the position itself, so the words must occur in the text: indexOf gives -1 otherwise and
// the range would start before it. If they occur more than once, the first place is taken. The
// suggestion is a placeholder, as only the underlines are drawn from these issues.
Issue placedIssue(const QString& text, const QString& words, const QString& kind) {
    const qint64 at = text.indexOf(words);
    return cardIssue(at, words, {"x"}, kind, kind, "", "rules");
}

// Every floating window, shown while no compositing manager runs, over a light and a dark desktop.
bool renderUncomposited(const QString& path) {
    FakeCompositing none(false);
    // Installed before the first window is made, because it applies to the whole process and the
    // windows shape themselves by it. It has to be taken back before `none` ends.
    WindowShape::setCompositing(&none);
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    SystemClock clock;
    TimerScheduler scheduler;
    FakeInputMonitor input;
    // The same 800 as the height of the screen rectangle below; the windows are placed from both,
    // so they have to agree.
    const auto height = [] { return 800.0; };
    const QRectF screen(0, 0, 1280, 800);
    const QString text = "I recieve teh letter, and then I wil reply.";

    ManualTime time;
    FakeAccessibility service(&time);
    AX ax(service, time, height);
    FakeField fieldText;
    fieldText.text = text;
    fieldText.frame = QRectF(100, 100, 400, 60);
    const AccessibleElement field = service.addField(service.addApplication(700, ":1.700"), fieldText);
    BadgePanel badge(height, [screen](const QRectF&) { return std::optional<QRectF>(screen); });
    OverlayController overlay(ax, time, time, badge);
    // The ranges of the issues, the text of the fake field and the text passed at the end must all
    // come from the same string; otherwise the underlines would be looked up at other words.
    overlay.show({placedIssue(text, "recieve", "spelling"), placedIssue(text, "teh", "spelling"),
                  placedIssue(text, "and then", "logic"), placedIssue(text, "wil", "grammar")},
                 field, text);

    FixFlashPanel flash(scheduler, height);
    flash.play(QRectF(300, 600, 60, 16));
    ActivityPanelWindow activity({clock, scheduler, height, [](const QRectF&) { return std::optional<QRectF>(); }});
    // The function returns the rectangle that the window places itself by. The fixed one here
    // stands for a field that does not move while the window is open.
    activity.start("deep check", [] { return std::optional<QRectF>(QRectF(100, 400, 400, 200)); });

    ExplainStore store;
    store.settings = &settings;
    OpenCard openCard;
    SuggestionCardController card({settings, scheduler, input, store,
                                   [screen] { return QList<SuggestionCardController::Screen>{{screen, screen}}; }, height,
                                   openCard});
    card.show({cardIssue(2, "recieve", {"receive"}, "spelling", "spelling", "Possible spelling mistake.", "rules"),
               cardIssue(10, "teh", {"the"}, "spelling", "spelling", "Possible spelling mistake.", "rules")},
              QRectF(300, 500, 60, 16));

    std::unique_ptr<QWidget> explain = cardparts::floatingPanel("Explain card");
    auto meaning = std::make_shared<ExplainModel>("letter", "");
    meaning->setMs(850);
    meaning->setMeaning(Meaning::Word{"noun", "A written message that you send to someone by post.", ""});
    auto* explainView = new ExplainCardView(meaning, settings, QString("Ctrl+Alt+E"), {}, explain.get());
    // The panel has no layout here, so the view's geometry is set by hand and the panel is resized
    // to match it. The view is a child of the panel and is deleted with it.
    explainView->setGeometry(QRect(QPoint(), explainView->fittingSize()));
    explain->resize(explainView->size());

    std::unique_ptr<QWidget> button = cardparts::floatingPanel("Explain button");
    auto* buttonView = new ExplainButtonView([] {}, [](bool) {}, QString("Ctrl+Alt+E"), button.get());
    buttonView->setGeometry(QRect(QPoint(), buttonView->sizeHint()));
    button->resize(buttonView->size());

    // Here the panel takes its content through setContent, but its size still has to be set from
    // the size the view asks for. The access hint below is built in the same way.
    CardPanel rewrite;
    auto rewriting = std::make_shared<RewriteModel>("I has a apple.");
    rewriting->setResult(RewriteStyle::natural, RewriteDone{"I have an apple.", 900, false});
    auto* rewriteView = new RewriteCardView(rewriting, {});
    rewrite.setContent(rewriteView);
    rewrite.resize(rewriteView->fittingSize());

    CardPanel hint;
    auto* hintView = new AccessHintView(TextAccess::noPositions, "Terminal", checkHint(QString("Ctrl+Alt+G")), [] {});
    hint.setContent(hintView);
    hint.resize(hintView->sizeHint());

    MenuPanelModel model;
    // apply needs labels it can write to, but nothing reads them afterwards. The temporary object
    // lives until the end of this statement, which is long enough.
    kPanelStates[0].apply(model, settings, *std::make_unique<ShortcutLabels>());
    MenuPanelController menu(model, settings, clock, input);
    menu.show({QRect(600, 0, 22, 22), true});

    const std::pair<const char*, QWidget*> windows[] = {
        {"underlines", overlay.window()}, {"badge", &badge},        {"fix flash", &flash},
        {"activity", &activity},          {"issue card", &card.panel()}, {"explain card", explain.get()},
        {"explain button", button.get()}, {"rewrite card", &rewrite},    {"access hint", &hint},
        {"menu panel", menu.panel()}};
    // Some of these windows were already shown by the calls above; showing them again changes
    // nothing. The loop makes sure that each one is visible, as a hidden window would have nothing
    // to examine.
    for (auto [name, window] : windows) window->show();
    settle(400);

    constexpr int kGap = 24;
    QList<QList<QImage>> rows;
    bool clean = true;
    // The light desktop is the one that reveals a transparent area left unshaped. Such a pixel
    // turns black, and the light colour has a brightness of about 221, far over the limit of 64.
    // The dark one has only about 52, so there a difference can count only where the window itself
    // should look lighter.
    for (const QColor desktop : {QColor(0xD8DEE9), QColor(0x2E3440)}) {
        QList<QImage> row;
        for (auto [name, window] : windows) {
            // A window in motion is shaped before its next frame: that frame is the one looked at.
            QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
            QImage blended;
            row << uncomposited(*window, desktop, blended);
            // The message names the window and the desktop colour, and the loop goes on, so one
            // run reports every window concerned and the picture is still complete.
            if (const int boxes = darkBoxes(row.last(), blended); boxes > 0) {
                std::fprintf(stderr, "%s over %s: %d dark boxes without a compositing manager\n", name,
                             qPrintable(desktop.name()), boxes);
                clean = false;
            }
        }
        rows << row;
    }
    // Back to the normal detection before `none` goes out of scope; the pointer would otherwise be
    // left pointing to an ended object, and the sheets drawn later would also be shaped as if no
    // compositing manager ran.
    WindowShape::setCompositing(nullptr);

    // The first pass only measures. A row with images 100 and 50 wide needs 24 + 100 + 24 + 50 +
    // 24 = 222, and the widest row decides the width. These are device pixels, so at a scale of 2
    // the gap looks half as wide as the 24 units on the other sheets.
    int width = kGap, heightSum = kGap;
    for (const QList<QImage>& row : rows) {
        int w = kGap, h = 0;
        for (const QImage& image : row) {
            w += image.width() + kGap;
            h = std::max(h, image.height());
        }
        width = std::max(width, w);
        heightSum += h + kGap;
    }
    QImage sheet(width, heightSum, QImage::Format_RGB32);
    sheet.fill(QColor(0x808080));
    QPainter painter(&sheet);
    int y = kGap;
    // The second pass steps through the rows exactly as the first one did. A change of the spacing
    // in one of them has to be made in the other, or images would be drawn beyond the edge.
    for (const QList<QImage>& row : rows) {
        int x = kGap, h = 0;
        for (const QImage& image : row) {
            painter.drawImage(x, y, image);
            x += image.width() + kGap;
            h = std::max(h, image.height());
        }
        y += h + kGap;
    }
    painter.end();
    // The order matters: the picture is saved first, so a run that found dark boxes still leaves
    // the file in which they can be seen, and only then reports the failure.
    return sheet.save(path) && clean;
}

// An engine that answers each command at once with its reply in `replies` ("{}" otherwise).
std::unique_ptr<EngineClient> answeringEngine(Settings& settings, ManualTime& time,
                                              const QHash<QString, QJsonObject>& replies) {
    auto engine = std::make_unique<EngineClient>(settings, time, time);
    // The table is copied into the transport, so the caller may pass a temporary one. Every
    // command gets its completion called, unlike with scripted, which leaves an unknown command
    // waiting.
    engine->setTransport([replies](const QJsonObject& request, EngineClient::Completion done) {
        done(replies.value(request.value("cmd").toString()));
    });
    return engine;
}

QStringList sampleWords(int count) {
    static const QStringList stems{"kubectl", "quillmoring", "Bratislava", "okonomiyaki", "README", "grpc",
                                   "Nakamura", "hygge", "Oaxaca", "flexbox", "Zoltan", "teh"};
    QStringList out;
    // The first 12 words come from the list, in lower case; later ones are made from their index,
    // starting with "word12". All are different, so the section really gets `count` entries.
    for (int i = 0; i < count; ++i) out << (i < stems.size() ? stems[i].toLower() : QString("word%1").arg(i));
    return out;
}

// The entries are a kind and the words, parted by a bar; the ninth has no bar and shows how such
// an entry is drawn. As a set drops duplicates, the made-up ones carry their index: for 61 there
// are 9 from the list and 52 from "word9" to "word60".
QSet<QString> sampleRules(int count) {
    static const QStringList rules{"spelling|teh", "word_choice|make a photo", "verb_form|goed", "article|the life",
                                   "preposition|depend of", "grammar|informations", "capitalization|monday",
                                   "style|very very", "nobar"};
    QSet<QString> out;
    for (int i = 0; i < count; ++i) out << (i < rules.size() ? rules[i] : QString("spelling|word%1").arg(i));
    return out;
}

// The "Words and rules" pane's two sections side by side for each list size: empty, 9 entries
// (the filter fields appear) and 61 (the lists are cut with the more-note).
bool renderVocabularySections(const QString& path) {
    QTemporaryDir dir;
    ManualTime time;
    std::vector<std::unique_ptr<Settings>> stores;
    std::vector<std::unique_ptr<EngineClient>> engines;
    auto* sheet = new Sheet;
    auto* grid = sheetLayout<QGridLayout>(sheet, 24);
    int column = 0;
    for (const int count : {0, 9, 61}) {
        // One settings file for each size, as the three columns are alive at the same time and
        // must not see each other's rules.
        stores.push_back(std::make_unique<Settings>(dir.filePath(QString("settings-%1.json").arg(count))));
        Settings& settings = *stores.back();
        settings.setIgnored(sampleRules(count));
        // Only the columns with entries get muted categories; with them, the column for 0 would no
        // longer show the section in its empty state.
        if (count > 0) settings.setMutedCategories({"word_order", "article"});
        engines.push_back(answeringEngine(
            settings, time, {{"list_words", {{"ok", true}, {"words", QJsonArray::fromStringList(sampleWords(count))}}}}));
        auto* pane = new QWidget;
        auto* layout = new QVBoxLayout(pane);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new PersonalDictionarySection(*engines.back()));
        layout->addWidget(new MutedSection(settings));
        layout->addStretch(1);
        pane->setFixedWidth(460);
        grid->addWidget(pane, 0, column++, Qt::AlignTop);
    }
    return saveSheet(sheet, path);
}

// The picker holding a name it has no notes for ("Other…"), a supported language, the rows of its menu,
// and two note labels.
bool renderLanguagePicker(const QString& path) {
    QTemporaryDir dir;
    Settings other(dir.filePath("other.json"));
    Settings chosen(dir.filePath("chosen.json"));
    chosen.setNativeLanguage("es");
    other.setNativeLanguage("Swahili");
    auto* sheet = new Sheet;
    auto* layout = sheetLayout<QVBoxLayout>(sheet, 16);
    auto* typed = new NativeLanguagePicker(other);
    layout->addWidget(typed);
    layout->addWidget(new NativeLanguagePicker(chosen));
    // The rows its menu offers, each language with its own name in its own script.
    auto* rows = new QListView;
    // The list view borrows the model of the picker, so its rows are those of the menu without
    // opening a popup window, which would not be part of the sheet.
    rows->setModel(typed->picker()->model());
    rows->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(rows);
    // The numbers count from one: 1 and 141 pick the entries 0 and 140 of the catalog. The catalog
    // must hold at least 141 entries.
    for (const int row : {1, 141}) layout->addWidget(new NativeNoteLabel(NativeNotes::catalog()[row - 1].note));
    sheet->setFixedWidth(420);
    sheet->show();
    settle(50);
    // Shown, the rows know their heights in the fonts that draw their scripts.
    int height = 2 * rows->frameWidth();
    // Added up row by row, since the scripts are drawn in different fonts and the rows need not be
    // equally high. The start value covers the frame above and below, so no row is cut and no
    // scrolling is needed.
    for (int row = 0; row < typed->picker()->count(); ++row) height += rows->visualRect(rows->model()->index(row, 0)).height();
    rows->setFixedHeight(height);
    // Lets the layout take in the new height of the list before the height of the whole sheet is
    // asked for below.
    settle(50);
    // Taller than adjustSize allows a window on the small offscreen screen.
    sheet->setFixedHeight(layout->hasHeightForWidth() ? layout->totalHeightForWidth(420) : layout->totalSizeHint().height());
    settle(50);
    return saveShown(sheet, path);
}

// The card with too few words, with no group above its rate, and with three groups (overused,
// in practice, each trend).
bool renderWordsCard(const QString& path) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    ManualTime time;
    // One group of the scripted profile. The ratio is worked out from the same baseline that is
    // sent with it, so the two agree: a rate of 6.4 against 1.2 gives about 5.3.
    const auto group = [](const char* key, double rate, const char* trend, bool overused, bool practicing,
                          QStringList swaps) {
        QJsonObject g{{"group", key},      {"label", key},        {"count", 9},          {"rate", rate},
                      {"baseline", 1.2},   {"ratio", rate / 1.2}, {"prev_count", 4},     {"prev_rate", 2.0},
                      {"trend", trend},    {"overused", overused}, {"swaps", QJsonArray::fromStringList(swaps)},
                      {"note", "A word that says little."}};
        // The field is left out when false, so the picture also covers groups whose reply does not
        // mention it.
        if (practicing) g.insert("practicing", true);
        return g;
    };
    // One profile for each state of the card. 150 words lie under the minimum of 200, so there is
    // too little to judge; 800 are enough but no group stands out; the third has one group for
    // each trend, the last of them without any words to use instead.
    const QList<QJsonObject> profiles{
        {{"words", 150}, {"prev_words", 0}, {"min_words", 200}, {"groups", QJsonArray{}}},
        {{"words", 800}, {"prev_words", 700}, {"min_words", 200}, {"groups", QJsonArray{}}},
        {{"words", 2400},
         {"prev_words", 1800},
         {"min_words", 200},
         {"groups", QJsonArray{group("very", 6.4, "worse", true, true, {"extremely", "truly", "deeply", "highly"}),
                               group("just", 3.46, "improving", false, false, {"only", "simply"}),
                               group("really", 2.1, "steady", false, false, {})}}},
    };
    std::vector<std::unique_ptr<EngineClient>> engines;
    auto* sheet = new Sheet;
    auto* layout = sheetLayout<QVBoxLayout>(sheet, 16);
    for (const QJsonObject& profile : profiles) {
        engines.push_back(answeringEngine(settings, time, {{"vocab_profile", {{"ok", true}, {"vocab", profile}}}}));
        layout->addWidget(new VocabInsightsSection(*engines.back()));
    }
    sheet->setFixedWidth(600);
    return saveSheet(sheet, path);
}

// The settings window as the app shows it, on a learner who set a level and a native language,
// changed two tones and wrote in two applications; the shortcut of Explain turned off.
class SettingsWindowSheet {
public:
    // The download is brought to a pause because this window is used for many pictures: a running
    // one would show other numbers in each of them and end before the last. Reaching the pause
    // takes about four seconds.
    SettingsWindowSheet() : model(ModelService::Reach::paused) {
        Settings& settings = model.settings;
        settings.setLevel("C1");
        settings.setNativeLanguage("espa\u00F1ol");
        settings.setAppTones({{"org.gnome.TextEditor", "formal"}, {"thunderbird", "casual"}});
        settings.setDisabledApps({"org.gnome.gedit"});
        workspace.installed = {{"thunderbird", {"Thunderbird Mail", "thunderbird"}},
                               {"org.gnome.TextEditor", {"Text Editor", "org.gnome.TextEditor"}}};
        // Setting no key for the action is how a shortcut is turned off. It goes through the store
        // and so into the settings that the window shows.
        hotkeys.set(std::nullopt, Hotkeys::Action::explainSelection);
        // Only "status" has its own reply; every other command gets the profile, whatever it asked
        // for. A pane that starts to use a new command needs a reply of its own here.
        engine.setTransport([](const QJsonObject& request, EngineClient::Completion done) {
            const QString cmd = request.value("cmd").toString();
            if (cmd == "status") return done({{"ok", true}, {"llm", "ready"}});
            done(QJsonDocument::fromJson(R"({"ok":true,"profile":{"due":0,"learning":0,"mastered":0,
                "streak_days":0,"week_mistakes":0,"prev_week_mistakes":0,"categories":[],"recurring":[],
                "rejected":[],"apps":[{"app":"org.gnome.TextEditor","count":12},{"app":"slack","count":3}],
                "focus":[]}})").object());
        });
        // A function and not a finished Speaker, so a new one can be made each time it is asked
        // for. It captures `this`, so the object must stay where it was built; renderSettingsPane
        // keeps it on the heap.
        synthesizer = [this] {
            auto voices = std::make_unique<FakeSpeechSynthesizer>();
            voices->installed = {{"gmw/en-US", "English (America)", "en-US", 1, false}};
            return std::make_unique<Speaker>(std::move(voices), model.settings, gate);
        };
        // Built last, as it refers to nearly all the members and needs the function assigned just
        // above. It is also the last member, so it would be destroyed before the things it refers
        // to.
        controller = std::make_unique<SettingsWindowController>(
            engine, SettingsServices{settings, workspace, hotkeys, access, login, updater, reveal, beep, synthesizer,
                                     modelState, model.download.get()},
            [] {});
    }

    // Must stay the first member: the shortcuts, the login item and the engine below are
    // initialised from its settings, and members are initialised in the order they are declared.
    ModelService model;
    FakeWorkspace workspace;
    HotkeyStore hotkeys{model.settings};
    FakeNotifications notifications;
    NotificationAccess access{notifications};
    FakeLoginItem loginItem;
    LaunchAtLogin login{loginItem, model.settings};
    Updater updater{nullptr, nullptr};
    FakeFileReveal reveal;
    FakeBeep beep;
    FakeLanguageRecognizer recognizer;
    CachedLanguageGate gate{recognizer};
    ModelState modelState;
    SystemClock clock;
    TimerScheduler scheduler;
    EngineClient engine{model.settings, scheduler, clock};
    std::function<std::unique_ptr<Speaker>()> synthesizer;
    std::unique_ptr<SettingsWindowController> controller;
};

bool renderSettingsPane(SettingsPane pane, const QString& path) {
    // Built at the first call and then kept for the rest of the run, so all panes and both
    // appearances are pictures of one window. Switching to the dark appearance thus happens under
    // a living window, which has to follow it.
    static SettingsWindowSheet* sheet = nullptr;
    if (!sheet) sheet = new SettingsWindowSheet;
    sheet->controller->show(pane);
    settle(350);
    // The window is only pictured here and not deleted, unlike in saveShown, because the next call
    // shows another pane in it.
    return sheet->controller->window()->grab().save(path);
}

// The engine's replies of a screen, by command.
EngineClient::Transport scripted(QHash<QString, QByteArray> replies) {
    // A command that is not in the table gets no call of its completion, so its model goes on
    // waiting. renderLessons uses this with an empty table to get the loading screen.
    return [replies = std::move(replies)](const QJsonObject& request, EngineClient::Completion done) {
        const QString cmd = request.value("cmd").toString();
        if (replies.contains(cmd)) done(QJsonDocument::fromJson(replies.value(cmd)).object());
    };
}

// The lesson has two exercises, a choice and a gap to fill in, and renderLessons submits exactly
// two answers to reach the summary. One of its mistakes has no replacement, which shows how such a
// line is drawn.
const QByteArray kLesson = R"({"ok":true,"lesson":{"category":"article","title":"A or an: the sound decides",
    "explanation":"Use an before a vowel sound and a before a consonant sound: an apple, an hour, a university.",
    "tips":["Say the next word aloud: the sound, not the letter, decides.","Hour and honest start with a vowel sound."],
    "mistakes":[{"original":"a apple","replacement":"an apple","message":""},{"original":"a the","replacement":"","message":""}],
    "exercises":[{"id":"l1-0","pattern":"lesson|article","type":"choose","category":"article","before":"I ate ",
    "after":" apple.","wrong":"a","options":["an","a","the"],"explanation":"A vowel sound.","source":"lesson","seen":0},
    {"id":"l1-1","pattern":"lesson|article","type":"fill","category":"article","before":"She is ","after":" engineer.",
    "wrong":"a","options":[],"explanation":"A vowel sound.","source":"lesson","seen":0}],
    "cached":true,"created":1699827200}})";

// The lesson window's screens: loading after 10 seconds, the failure, the stored lesson, and the
// summary with one exercise to review.
bool renderLessons(const QString& path) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    ManualTime time;
    auto* sheet = new Sheet;
    auto* grid = sheetLayout<QGridLayout>(sheet, 24);
    std::vector<std::unique_ptr<EngineClient>> engines;
    std::vector<std::unique_ptr<LessonModel>> models;
    ModelState ready;
    ready.setEngineStatus("ready");
    // One lesson window over its own engine, so that each place can have other replies to the same
    // command. All of them share `time`, so moving it moves every screen.
    const auto screen = [&](int at, QHash<QString, QByteArray> replies) -> LessonModel& {
        auto engine = std::make_unique<EngineClient>(settings, time, time);
        engine->setTransport(scripted(std::move(replies)));
        auto model = std::make_unique<LessonModel>(*engine, settings, time);
        grid->addWidget(new LessonView(*model, ready, time, time, [] {}), at / 2, at % 2);
        LessonModel& kept = *model;
        engines.push_back(std::move(engine));
        models.push_back(std::move(model));
        return kept;
    };
    // With no replies the request stays open, and this screen is still loading when the time is
    // moved forward at the end.
    screen(0, {}).load("article", false, false);
    screen(1, {{"lesson", R"({"ok":false,"error":"local model unavailable: no model configured"})"}})
        .load("article", false, false);
    screen(2, {{"lesson", kLesson}}).load("article", false, false);
    LessonModel& summary = screen(3, {{"lesson", kLesson},
                                      {"practice_answer", R"({"ok":true,"grade":{"correct":false,"note":"",
                                       "expected":"an","explanation":"An before a vowel sound."}})"}});
    // The third argument is true only here; the exercises can then be answered right away through
    // practice(). Two rounds of submit and next go through both exercises and end at the summary.
    summary.load("article", false, true);
    summary.practice().submit("a");
    summary.practice().next();
    summary.practice().submit("a");
    summary.practice().next();
    // Moved only after all four loads. The other three had their replies at once and are finished,
    // so the ten seconds count only for the screen that still waits.
    time.advance(10'000);
    return saveSheet(sheet, path, 1200);  // the loading bar's second of motion
}

// The chat window's screens: the picker with a record, a conversation with a marked answer and
// its notes, a retry in the gym with the stronger version, and the summary; then an answer the
// model neither checked nor answered, and the summary of that chat.
bool renderChat(const QString& path) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    // The record is filed under "interview", the id of the first scenario in the reply below. With
    // another id the picker would have no scenario to show it on.
    settings.setChatRecords({{"interview", QJsonObject{{"best", 82}, {"last", 64}, {"chats", 3}}}});
    ManualTime time;
    auto* sheet = new Sheet;
    auto* grid = sheetLayout<QGridLayout>(sheet, 24);
    const QByteArray scenarios = R"({"ok":true,"scenarios":[
        {"id":"interview","title":"Job interview","role":"Interviewer","tone":"neutral","hint":"Tell real stories: the situation, what you did and the result.","opener":"Thanks for joining today. Could you tell me a little about yourself?"},
        {"id":"standup","title":"Standup update","role":"Team lead","tone":"neutral","hint":"Short and specific: done, next, and anything blocking you.","opener":"Morning!"},
        {"id":"small_talk","title":"Small talk","role":"Colleague","tone":"casual","hint":"Keep it going: answer, add a detail, ask something back.","opener":"Hi!"},
        {"id":"client","title":"Unhappy client","role":"Client","tone":"formal","hint":"Apologise, explain, and commit to a next step and a date.","opener":"Hello."}]})";
    const QByteArray issues = R"({"ok":true,"issues":[{"start":2,"end":5,"original":"has","suggestions":["have"],
        "kind":"grammar","category":"agreement","message":"With I, the verb is have.","source":"rules","severity":"error"},
        {"start":6,"end":7,"original":"a","suggestions":["an"],"kind":"grammar","category":"article",
        "message":"Use an before a vowel sound.","source":"rules","severity":"error"}]})";
    const QByteArray coaching = R"({"ok":true,"better":"I have an apple and I work as a developer.","unchanged":false,
        "natural":6,"clear":7,"complete":5,"tip":"Say what you build.","praise":"You answered at once.",
        "reply":"Nice. What do you like most about your work?"})";
    std::vector<std::unique_ptr<EngineClient>> engines;
    std::vector<std::unique_ptr<ChatModel>> models;
    ModelState ready;
    ready.setEngineStatus("ready");
    const auto screen = [&](int at, const QHash<QString, QByteArray>& instead = {}) -> ChatModel& {
        auto engine = std::make_unique<EngineClient>(settings, time, time);
        QHash<QString, QByteArray> replies{{"chat_scenarios", scenarios}, {"check_fast", issues},
                                           {"check_deep", R"({"ok":true,"issues":[]})"}, {"chat_turn", coaching},
                                           {"vocab_scan", R"({"ok":true,"counts":{"really":3,"very":2}})"}};
        // Replies in `instead` replace the usual ones with the same command and the others stay,
        // so a screen has to name only what differs.
        replies.insert(instead);
        engine->setTransport(scripted(replies));
        auto model = std::make_unique<ChatModel>(*engine, settings);
        grid->addWidget(new ChatView(*model, ready, [] {}), at / 2, at % 2);
        ChatModel& kept = *model;
        engines.push_back(std::move(engine));
        models.push_back(std::move(model));
        return kept;
    };
    // send() takes what stands in the draft, so the draft is set first. The replies come within
    // the call, and after it the model has its check and its coaching for this answer.
    const auto answer = [](ChatModel& model, const QString& text) {
        model.setDraft(text);
        model.send();
    };
    screen(0).loadScenarios();
    ChatModel& talking = screen(1);
    talking.loadScenarios();
    // Works only because loadScenarios was answered before it returned; first() needs a list that
    // is not empty.
    talking.start(talking.scenarios().first());
    answer(talking, "I has a apple and I work as developer.");
    ChatModel& gym = screen(2);
    gym.loadScenarios();
    gym.start(gym.scenarios().first());
    answer(gym, "I has a apple and I work as developer.");
    // retry() follows a finished answer and opens a new attempt at it, so the answer sent next is
    // taken as the second try and not as the next turn of the conversation.
    gym.retry();
    answer(gym, "I has an apple and I work as a developer.");
    ChatModel& summary = screen(3);
    summary.loadScenarios();
    summary.start(summary.scenarios().first());
    for (int i = 0; i < 3; ++i) answer(summary, "I has a apple and I work as developer.");
    summary.finish();
    // The deep check succeeds but names a missing model, the turn fails with broken JSON, and the
    // word count is empty. The quick rules keep their usual reply, so the first of the two screens
    // still has marks from them.
    const QHash<QString, QByteArray> failing{
        {"check_deep", R"({"ok":true,"issues":[],"llm":"no model configured"})"},
        {"chat_turn", R"({"ok":false,"error":"bad chat JSON (EOF while parsing a string): {\"reply\":\"Nice"})"},
        {"vocab_scan", R"({"ok":true,"counts":{}})"}};
    ChatModel& failed = screen(4, failing);
    failed.loadScenarios();
    failed.start(failed.scenarios().first());
    answer(failed, "I has a apple and I work as developer.");
    QHash<QString, QByteArray> clean = failing;
    // Now the rules find nothing either. The chat ends with an answer that no model looked at, and
    // its summary must not be confused with one of a fully checked chat.
    clean.insert("check_fast", R"({"ok":true,"issues":[]})");
    ChatModel& rulesOnly = screen(5, clean);
    rulesOnly.loadScenarios();
    rulesOnly.start(rulesOnly.scenarios().first());
    answer(rulesOnly, "I have an apple and I work as a developer.");
    rulesOnly.finish();
    return saveSheet(sheet, path, 400);
}

// The progress window on each tab, over a learner with something in every card.
bool renderProgress(const QString& path) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    // The same category is in the "rejected" list of the reply, so that card shows an entry that
    // is already muted beside one that is not.
    settings.setMutedCategories({"passive_voice"});
    ManualTime time;
    FakeWorkspace workspace;
    // Only one of the two applications in the reply is known to the workspace. The other has
    // nothing but its id, so the picture shows both ways of naming one.
    workspace.installed.insert("org.gnome.TextEditor", {"Text Editor"});
    EngineClient engine(settings, time, time);
    // One engine serves both tabs, since its replies do not depend on the tab. A category without
    // practice has a null accuracy beside its 0 attempts, which is not the same as an accuracy of
    // 0.
    engine.setTransport(scripted({
        {"profile", R"({"ok":true,"profile":{"due":3,"learning":5,"mastered":2,"streak_days":1,"week_mistakes":6,
            "prev_week_mistakes":8,
            "focus":[{"category":"article","recent":4,"trend":"worse"},{"category":"logic","recent":1,"trend":"steady"}],
            "recurring":[{"pattern":"p1","category":"article","original":"a apple","replacement":"an apple",
              "message":"Use an before a vowel sound.","count":3,"last_seen":1,"status":"learning"},
              {"pattern":"p2","category":"redundancy","original":"very very","replacement":"","message":"","count":2,
              "last_seen":1,"status":"mastered"}],
            "clarity":{"recent":5,"previous":2,"words":1600,"per_1k":3.14159,"trend":"improving",
              "types":[{"category":"connector","count":2},{"category":"long_sentence","count":3}],
              "tip":"Make each sentence say one thing.","practice_attempts":4,"practice_accuracy":0.835},
            "categories":[{"category":"article","total":12,"recent":4,"previous":3,"trend":"worse","practice_attempts":4,
              "practice_accuracy":1.0},{"category":"spelling","total":5,"recent":1,"previous":2,"trend":"improving",
              "practice_attempts":0,"practice_accuracy":null}],
            "rejected":[{"category":"passive_voice","source":"rules","shown":7,"rejected_rate":0.426},
              {"category":"comma","source":"llm","shown":8,"rejected_rate":0.125}],
            "apps":[{"app":"org.gnome.TextEditor","count":9},{"app":"org.example.Mail","count":2}]}})"},
        {"stats", R"({"ok":true,"stats":{"total":30,"by_category":[
            {"category":"word_choice","count":10,"accepted":8,"last7days":3},
            {"category":"article","count":5,"accepted":5,"last7days":1},
            {"category":"spelling","count":1,"accepted":1,"last7days":0}],
            "recent":[{"ts":1,"category":"word_choice","original":"affect","replacement":"effect",
              "message":"Affect is the verb.","outcome":"accepted"},
              {"ts":2,"category":"article","original":"a apple","replacement":"an apple","message":"","outcome":"accepted"},
              {"ts":3,"category":"spelling","original":"very unique","replacement":"","message":"","outcome":"accepted"}]}})"},
    }));
    auto* sheet = new Sheet;
    auto* row = sheetLayout<QHBoxLayout>(sheet, 24);
    std::vector<std::unique_ptr<ProgressModel>> models;
    ModelState ready;
    ready.setEngineStatus("ready");
    for (ProgressTab tab : {ProgressTab::insights, ProgressTab::history}) {
        auto model = std::make_unique<ProgressModel>(engine, settings, ready, time, time);
        // The tab is chosen before the view is built and the data is loaded after it, so each view
        // opens on its own tab and then takes the reply as a change of its model.
        model->setTab(tab);
        row->addWidget(new YourProgressView(*model, settings, workspace));
        model->reload();
        models.push_back(std::move(model));
    }
    return saveSheet(sheet, path, 400);
}

}  // namespace

// The "Network activity" page at the window's width in its three live states: no connections
// and an empty log; connections open and closed beside a log with a request opened and the list
// just copied; and the tables unreadable. Fails when the unreadable box is not amber, the dot
// not lit while a row is open, the open rows not first, or a one-line text cut.
bool renderNetworkActivity(const QString& path) {
    struct State {
        const char* name;
        // Three cases in one value: an empty optional means that the connections could not be
        // read, an empty string that they were read and there are none, and any other text holds
        // the rows.
        std::optional<QString> reading;
        bool requests;
    };
    // A row with a program's name and process id comes first, and the rows of its connections
    // follow it. The ids 812 and 813 have to match the processes the sampler is told to watch
    // further down.
    const QString rows = "1,Quillmore.812,,,0,0,\n"
                         "1,tcp4 192.168.1.5.51000<->203.0.113.7.443,,,48213,1820,\n"
                         "1,quillmore-engine.813,,,0,0,\n"
                         "1,tcp6 fd00::5.51002<->2001:db8::44.443,,,512,300,\n";
    const State states[] = {
        {"none", QString(), false},
        {"live", rows, true},
        {"unreadable", std::nullopt, true},
    };
    ManualTime time(QDateTime::currentDateTime());
    FakePasteboard pasteboard;
    FakeFileReveal reveal;
    // A plain build: no model and neither address.
    ModelState noModel;
    auto* sheet = new Sheet;
    auto* line = new QHBoxLayout(sheet);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(24);
    std::vector<std::unique_ptr<FakeConnectionSampler>> samplers;
    std::vector<std::unique_ptr<NetworkLog>> logs;
    std::vector<std::unique_ptr<NetworkActivityModel>> models;
    QList<NetworkActivityView*> views;
    bool ok = true;
    // Reports a broken expectation and remembers it, but goes on, so one run lists all of them and
    // the picture is still drawn.
    const auto check = [&](bool holds, const char* what) {
        if (!holds) std::fprintf(stderr, "network activity: %s\n", what);
        ok = ok && holds;
    };
    for (const State& state : states) {
        auto& sampler = samplers.emplace_back(std::make_unique<FakeConnectionSampler>());
        sampler->watched = {{812, "Quillmore"}, {813, "quillmore-engine"}};
        sampler->reverse = {{"2001:db8::44", "edge-44.cdn.example"}};
        // The live state first saw a connection that has closed since; the unreadable one had rows.
        if (!state.reading)
            sampler->script({rows, std::nullopt});
        else if (state.reading->isEmpty())
            sampler->script({QString()});
        else
            sampler->script({rows + "1,tcp4 192.168.1.5.50990<->198.51.100.2.443,,,9000,700,\n", *state.reading});
        auto& log = logs.emplace_back(std::make_unique<NetworkLog>(std::nullopt));
        auto& model = models.emplace_back(std::make_unique<NetworkActivityModel>(
            *sampler, *log, time, time, [] { return std::optional(QUrl("https://models.example/download")); }));
        auto* view = new NetworkActivityView({*model, *log, pasteboard, time, time, reveal, noModel, {}}, false);
        view->setFixedWidth(660);
        views << view;
        line->addWidget(view, 0, Qt::AlignTop);
        model->start();
        // Sampling ends in a later turn of the event loop, so the wait runs the loop until the
        // model is done. It gives up after 400 rounds of 5 ms, about two seconds.
        const auto settled = [&] {
            for (int i = 0; i < 400 && model->isSampling(); ++i) settle(5);
        };
        settled();
        // The first reading was taken at the start; moving the time by one interval brings the
        // second. In the live state the second lacks a connection that the first had, which
        // becomes the closed row; in the unreadable one it is the failed reading after a good one.
        time.advance(NetworkActivityModel::kIntervalMs);
        settled();
        // The state without connections also keeps its log empty; the others get six requests, the
        // last of which is never finished.
        if (!state.requests) continue;
        const QList<NetworkLog::Field> sent{{"version", "57", "To tell whether a newer version exists"},
                                            {"os", "debian-12", "To offer the download that fits this computer"}};
        for (int i = 0; i < 3; ++i)
            log->finish(log->begin("Got the list of AI models", "GET", QUrl("https://models.example/download/manifest.json"),
                                   {}, 0, QString("A plain file download. Nothing about you or your writing is sent.")),
                        200, 512, std::nullopt);
        // The id is kept because the entry is opened further down. It is the one request with a
        // list of the fields sent, so opening it shows the most detail.
        const QUuid update = log->begin("Checked for updates", "POST", QUrl("https://updates.example/check"), sent, 86,
                                       QString("Nothing else is sent."));
        log->finish(update, 200, 1204, std::nullopt);
        log->finish(log->begin("Downloaded the AI model (Balanced, 4.7 GB)", "GET",
                               QUrl("https://models.example/download/models/mid.gguf"), {}, 0, std::nullopt),
                    std::nullopt, 1'200'000'000, QString("The connection was lost"));
        // Begun but not finished, so the log also holds a request that is still running. The same
        // download just above ended without a status and with an error text, as a lost connection
        // does.
        log->begin("Downloaded the AI model (Balanced, 4.7 GB)", "GET",
                   QUrl("https://models.example/download/models/mid.gguf"), {}, 0, std::nullopt);
        view->toggle(update);
        // Copies under the key of the log, so that it is the log's own copy button that changes to
        // "Copied"; this is checked below.
        view->copy(log->text(), NetworkActivityView::kLogKey);
    }
    sheet->show();
    settle(300);
    sheet->adjustSize();
    settle(100);
    // The views stand in the order of the states: 0 without connections, 1 live, 2 unreadable. The
    // checks come after the sheet has been fitted, since whether a text is cut depends on the
    // final widths.
    check(views[0]->liveBox().startsWith("No internet connections."), "no box without connections");
    check(!views[0]->liveDot()->isActive(), "the dot is lit without connections");
    // Three rows: the two connections of the last reading, which are open, and the one that only
    // the first reading had.
    check(views[1]->liveBox().isEmpty() && views[1]->connectionRows().size() == 3, "the live rows are missing");
    check(views[1]->liveDot()->isActive(), "the dot is not lit while a row is open");
    check(views[1]->connectionRows().value(2).contains("Closed"), "the closed row is not last");
    check(views[1]->copyLogButton()->text() == "Copied", "the copy button does not read Copied");
    check(views[2]->liveBox().startsWith("Couldn't read connections"), "no unreadable box");
    for (SoftPanel* panel : views[2]->findChildren<SoftPanel*>())
        if (panel->accessibleName() == views[2]->liveBox()) {
            const QImage image = panel->grab().toImage();
            // A point close to the right edge at half the height, where the panel's own background
            // shows and no text. The three colour differences are added up and must stay under 12,
            // so a rounding error of 3 in each channel passes and 4 in each does not.
            const QColor seen = image.pixelColor(image.width() - 4, image.height() / 2);
            const QColor amber = Theme::amber.pastel.current();
            check(std::abs(seen.red() - amber.red()) + std::abs(seen.green() - amber.green()) +
                          std::abs(seen.blue() - amber.blue()) < 12,
                  "the unreadable box is not amber");
        }
    for (const NetworkActivityView* view : views)
        for (const ElidedLabel* label : view->findChildren<ElidedLabel*>())
            check(label->shownText() == label->text(), "a one-line text is cut");
    // Saved first and judged after it, so a failed check still leaves the picture, and the sheet
    // is deleted in either case.
    return saveShown(sheet, path) && ok;
}

// The setup window's pages, each in the state its name says.
struct SetupPage {
    const char* name;
    // Runs when the view is already shown, so it can hover and click as well as change the model.
    std::function<void(SetupModel&, SetupView&)> prepare;
    // Drawn without a language model and without a download address.
    bool noModel = false;
};

// Finds the words by their object name, in the order in which the view made them. An index beyond
// the last word does nothing, and the page is then drawn without the hover.
void hoverWord(SetupView& view, int index) {
    const QList<QAbstractButton*> words = view.findChildren<QAbstractButton*>("practiceWord");
    if (index < words.size()) hover(words[index]);
}

// Clicks the first visible button with exactly this text; buttons on hidden pages are passed over.
// It returns right after the click, because the click may rebuild the page and delete buttons that
// are still in the list.
void pressButton(SetupView& view, const QString& text) {
    for (QAbstractButton* button : view.findChildren<QAbstractButton*>())
        if (button->text() == text && button->isVisible()) return button->click();
}

// The first entry prepares nothing: what renderSetupPage sets up for every page is already the
// language page. A new entry needs only a name of its own, as the name becomes the file name, and
// a function that leads on from there.
const SetupPage kSetupPages[] = {
    {"language", [](SetupModel&, SetupView&) {}},
    {"language-no-model", [](SetupModel&, SetupView&) {}, true},
    {"language-typed",
     [](SetupModel& model, SetupView& view) {
         model.setLanguage("Swahili");
         // The text typed in the search field differs from the language already chosen, so the
         // page shows both at once: a chosen name and a search for another.
         view.findChild<QLineEdit*>("languageSearch")->setText("Zulu");
     }},
    {"level", [](SetupModel& model, SetupView&) { model.go(SetupModel::Step::level); }},
    {"level-language-skipped",
     [](SetupModel& model, SetupView&) {
         model.setLanguage("");
         model.markDone(SetupModel::Step::language);
         model.go(SetupModel::Step::level);
     }},
    {"level-check",
     [](SetupModel& model, SetupView&) {
         model.go(SetupModel::Step::level);
         LevelCheck check;
         // In the middle of the check: index 2 with the two questions before it answered
         // correctly, and an option picked for this one but not yet left.
         check.index = 2;
         check.right = 2;
         check.pick(1);
         model.setLevelCheck(check);
     }},
    {"level-result",
     [](SetupModel& model, SetupView&) {
         model.go(SetupModel::Step::level);
         // The fields are given by position: the index, no picked option, and the number of right
         // answers. Four right ones lead to a result between the extremes.
         model.setLevelCheck(LevelCheck{6, std::nullopt, 4});
     }},
    {"access-why", [](SetupModel& model, SetupView&) { model.go(SetupModel::Step::access); }},
    {"access-waiting",
     [](SetupModel& model, SetupView&) {
         model.go(SetupModel::Step::access);
         model.setAccess(SetupModel::Access::switchOn);
     }},
    {"access-granted",
     [](SetupModel& model, SetupView&) {
         model.go(SetupModel::Step::access);
         model.setAccess(SetupModel::Access::granted);
         // Set apart from the access state: the page shows that access is granted, and the step
         // also counts as done in the overview of the steps.
         model.markDone(SetupModel::Step::access);
     }},
    {"try-it-card",
     [](SetupModel& model, SetupView& view) {
         model.markDone(SetupModel::Step::access);
         model.go(SetupModel::Step::tryIt);
         hoverWord(view, 0);
     }},
    {"try-it-done",
     [](SetupModel& model, SetupView& view) {
         model.markDone(SetupModel::Step::access);
         model.go(SetupModel::Step::tryIt);
         hoverWord(view, 0);
         // Each call searches the buttons afresh, so the second one presses the button that is
         // there after the first has taken effect, not the old one again.
         pressButton(view, "Fix");
         pressButton(view, "Fix");
     }},
    {"shortcuts",
     [](SetupModel& model, SetupView&) {
         model.setDone({SetupModel::Step::language, SetupModel::Step::level, SetupModel::Step::access,
                        SetupModel::Step::tryIt});
         model.go(SetupModel::Step::shortcuts);
     }},
    {"shortcuts-no-model",
     [](SetupModel& model, SetupView&) {
         model.setDone({SetupModel::Step::language, SetupModel::Step::level, SetupModel::Step::access,
                        SetupModel::Step::tryIt});
         model.go(SetupModel::Step::shortcuts);
     },
     true},
};

bool renderSetupPage(const SetupPage& page, const QString& path) {
    // Kept for the whole run, so all pages share one settings file. That is why the level and the
    // native language are set again below: an earlier page may have left other values, such as a
    // language it had chosen.
    static QTemporaryDir folder;
    Settings settings(folder.filePath("setup.json"));
    settings.setLevel("B2");
    settings.setNativeLanguage("");
    HotkeyStore hotkeys(settings);
    FakeLoginItem loginItem;
    LaunchAtLogin login(loginItem, settings);
    ManualTime time;
    SetupModel model(settings, {"pt-BR", "en-US"});
    model.reset(SetupModel::kAllSteps, false);
    // Comes after the reset, which puts all the steps back to the start. With the language step
    // done, the other pages can be opened as they are once the user has passed it.
    model.markDone(SetupModel::Step::language);
    ModelState modelState;
    // Built for every page, because the view may refer to it, but used only by the pages drawn
    // without a model. Both choices below pick an existing state object, so the view refers to
    // that object and not to a copy.
    NoModel none;
    if (!page.noModel) modelState.setEngineStatus("ready");
    auto* view = new SetupView(model, SetupServices{hotkeys, login, time, page.noModel ? none.state : modelState,
                                                    page.noModel ? none.download.get() : nullptr});
    view->show();
    settle(30);
    // The hover and the click need visible buttons of a known size, so this comes after the view
    // has been shown and has had time to lay itself out.
    page.prepare(model, *view);
    settle(80);
    // The view is its own window here and not a part on a sheet, so the picture has the size the
    // view gives itself.
    return saveShown(view, path);
}

int main(int argc, char** argv) {
    // Qt reads this variable and the scale factor when the QApplication is built, so both are set
    // before it. No display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drawn at twice the size unless the caller names a scale.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("screenshots");
    // The result is not looked at: if the folder cannot be made, every save into it fails and is
    // counted, which ends in the exit code.
    QDir().mkpath(folder);
    SheetAppearance appearance;
    // Theme keeps the pointer and asks through it on every colour, so a change of
    // `appearance.scheme` below is all it takes to switch. This must come before the first widget
    // is built.
    Theme::setAppearance(&appearance);
    Theme::useRoundedFontForStandardControls();
    int failures = 0;
    // Prints the path of each picture that succeeded; a failed one is only counted here. A path
    // missing from the output therefore marks the failure, even if its file exists because only a
    // check in it went wrong.
    const auto saved = [&](const QString& path, bool ok) {
        if (ok)
            std::printf("%s\n", qPrintable(path));
        else
            ++failures;
    };
    // Inside main this name hides the widget class of the same name. An entry ties a file name to
    // a render function, so a new sheet needs only a function with this signature and one line in
    // a list below.
    struct Sheet {
        const char* name;
        bool (*render)(const QString& path);
        bool dark;  // also drawn in the dark appearance
    };
    const auto sheets = [&](std::initializer_list<Sheet> list) {
        for (const Sheet& sheet : list) {
            for (auto [scheme, suffix] : {std::pair{ColorScheme::light, "light"}, {ColorScheme::dark, "dark"}}) {
                if (scheme == ColorScheme::dark && !sheet.dark) continue;
                // Set before the render function is called, because headings and other parts take
                // their colours while they are being built.
                appearance.scheme = scheme;
                const QString path = QDir(folder).filePath(QString("%1-%2.png").arg(sheet.name, suffix));
                saved(path, sheet.render(path));
            }
        }
    };
    sheets({{"controls", render, true}});
    for (auto [scheme, suffix] : {std::pair{ColorScheme::light, "light"}, {ColorScheme::dark, "dark"}}) {
        appearance.scheme = scheme;
        for (const PanelState& state : kPanelStates) {
            // In the dark appearance only "ready", "settings-restored" and the states with a
            // height limit are drawn. With the nine states above this makes nine light pictures
            // and three dark ones.
            if (scheme == ColorScheme::dark && QString(state.name) != "ready" &&
                QString(state.name) != "settings-restored" && !state.heightLimit)
                continue;
            const QString path = QDir(folder).filePath(QString("panel-%1-%2.png").arg(state.name, suffix));
            saved(path, renderPanel(state, path));
        }
    }
    sheets({
        {"cards", renderCards, true},
        {"correction-panels", renderCorrectionPanels, true},
        {"reminder-settings", renderReminderSettings, false},
        {"read-aloud-settings", renderReadAloudSettings, false},
        {"explain-cards", renderExplainCards, true},
        {"rewrite-cards", renderRewriteCards, true},
        {"access-hints", renderAccessHints, true},
        {"uncomposited", renderUncomposited, true},
        {"panel-model-download", renderPanelDownloads, true},
        {"no-model", renderNoModel, true},
        {"model-pane", renderModelPane, false},
        {"practice", renderPractice, true},
        {"vocabulary-sections", renderVocabularySections, false},
        {"language-picker", renderLanguagePicker, false},
        {"words-card", renderWordsCard, true},
        {"lessons", renderLessons, true},
        {"progress", renderProgress, true},
        {"chat", renderChat, true},
        {"network-activity", renderNetworkActivity, true},
    });
    // The scheme is the outer loop here, so all light pages come before the dark ones; each page
    // still gets a new model and a new view.
    for (auto [scheme, suffix] : {std::pair{ColorScheme::light, "light"}, {ColorScheme::dark, "dark"}}) {
        appearance.scheme = scheme;
        for (const SetupPage& page : kSetupPages) {
            const QString path = QDir(folder).filePath(QString("setup-%1-%2.png").arg(page.name, suffix));
            saved(path, renderSetupPage(page, path));
        }
    }
    // The settings window is built in the first round of this loop and stays alive to the end, so
    // the light pictures come from a new window and the dark ones from the same window after the
    // change of appearance.
    for (auto [scheme, suffix] : {std::pair{ColorScheme::light, "light"}, {ColorScheme::dark, "dark"}}) {
        appearance.scheme = scheme;
        for (const SettingsPanes::Info& pane : SettingsPanes::all()) {
            const QString path = QDir(folder).filePath(QString("settings-%1-%2.png").arg(pane.raw, suffix));
            saved(path, renderSettingsPane(pane.pane, path));
        }
    }
    // One failed picture or check is enough for an exit code of 1, however many others succeeded.
    return failures == 0 ? 0 : 1;
}
