// The insights tab's items.
#include "progress/InsightsTab.h"

#include "base/Formatting.h"
#include "engine/ModelState.h"
#include "lessons/LessonWindowController.h"
#include "platform/Workspace.h"
#include "preferences/Settings.h"
#include "progress/ProgressCards.h"
#include "progress/ProgressModel.h"
#include "ui/Controls.h"
#include "ui/EqualDigits.h"
#include "ui/FlowLayout.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "widgets/CardParts.h"
#include "widgets/ModelNotice.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <array>

namespace quillmore::InsightsTab {
namespace {

// The 10-point dot in a category's strong colour at the start of a row.
class CategoryDot : public QWidget {
public:
    // Takes the colour pair, not a resolved colour, so the dot follows a change of the appearance
    // at its next paint.
    explicit CategoryDot(DynamicColor fill) : fill_(fill) { setFixedSize(10, 10); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill_.current());
        p.drawEllipse(QRectF(rect()));
    }

private:
    DynamicColor fill_;
};

// "Stop flagging" while the category is underlined, "Turn on" while it is muted; it follows the
// setting, so every row of the category changes together.
class MuteButton : public StickerButton {
public:
    // The base class is initialised before the members, so label() reads the category before it is
    // moved into category_. The settings are held by reference and must outlive the button.
    MuteButton(QString category, Settings& settings)
        : StickerButton(label(category, settings), StickerButtonStyle{.compact = true}),
          category_(std::move(category)),
          settings_(settings) {
        connect(&settings_, &Settings::changed, this, [this](const QString& key) {
            // The signal carries the key that changed, and other settings do not affect this
            // label.
            if (key != "mutedCategories") return;
            setText(label(category_, settings_));
            // The two texts differ in length, so the layout is told to ask for the size again.
            updateGeometry();
        });
        // A click only writes the setting. The text changes through the signal handler above, the
        // same way for this button as for others showing the category.
        connect(this, &QAbstractButton::clicked, this, [this] {
            // Reads the set afresh at each click, so categories muted elsewhere since the button
            // was built are kept when the whole set is written back.
            QSet<QString> muted = settings_.mutedCategories();
            // remove() returns true when the category was in the set, so one line toggles it: a
            // muted category is taken out, any other is put in.
            if (!muted.remove(category_)) muted.insert(category_);
            settings_.setMutedCategories(muted);
        });
    }

private:
    // Static because the constructor calls it for the base class's argument, when no member of
    // this class exists yet.
    static QString label(const QString& category, const Settings& settings) {
        return settings.mutedCategories().contains(category) ? "Turn on" : "Stop flagging";
    }
    QString category_;
    Settings& settings_;
};

// The button is also the connection's context, so the action is released with it. Whatever the
// action captures by reference must live as long as the button.
StickerButton* compactButton(const QString& text, std::function<void()> action) {
    auto* button = new StickerButton(text, StickerButtonStyle{.compact = true});
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

QLabel* soft(const QString& text, qreal size, Theme::Weight weight) {
    return plainLabel(text, size, weight, Theme::inkSoft, false);
}

// Any status other than these two, known or not, gets amber, so a new status still shows a
// readable tag.
DynamicColor statusFill(const QString& status) {
    if (status == "mastered") return Theme::mint.pastel;
    if (status == "new") return Theme::blue.pastel;
    return Theme::amber.pastel;
}

QString percentText(double fraction) { return Formatting::integer(Formatting::percent(fraction)) + "%"; }

QWidget* focusRow(const FocusArea& area, ProgressModel& model) {
    QHBoxLayout* row = cardparts::row(8);
    row->addWidget(new CategoryDot(Theme::hueForCategory(area.category).strong), 0, Qt::AlignVCenter);
    row->addWidget(plainLabel(Issue::title(area.category), 14, Theme::Weight::heavy, Theme::ink, false), 0,
                   Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(soft(Formatting::integer(area.recent) + " in the last 2 weeks", 12, Theme::Weight::semibold), 0,
                   Qt::AlignVCenter);
    row->addWidget(ProgressCards::trendBadge(area.trend), 0, Qt::AlignVCenter);
    // Logic is the one category without a lesson button. The button's action copies the category,
    // because the area belongs to a profile that may be replaced while the button still exists;
    // the model is captured by reference and must outlive the row.
    if (area.category != "logic")
        row->addWidget(compactButton("5-min lesson", [&model, category = area.category] {
                           model.lessons().show(category);
                       }),
                       0, Qt::AlignVCenter);
    return cardparts::holding(row);
}

// Shares the correction row with the history tab, but puts the count and the status at its end in
// place of the category's name.
QWidget* recurringRow(const RecurringMistake& mistake) {
    QHBoxLayout* trailing = cardparts::row(6);
    trailing->addWidget(new EqualDigitsLabel(Formatting::integer(mistake.count) + "×", 13, Theme::Weight::heavy,
                                             Theme::ink),
                        0, Qt::AlignVCenter);
    trailing->addWidget(new Tag(mistake.status, statusFill(mistake.status), Theme::ink), 0, Qt::AlignVCenter);
    return ProgressCards::correctionRow(mistake.original,
                                        mistake.replacement.isEmpty() ? QString("(remove)") : mistake.replacement,
                                        mistake.category, mistake.message, cardparts::holding(trailing));
}

QWidget* typeRow(const ProfileCategory& category) {
    QHBoxLayout* row = cardparts::row(8);
    row->addWidget(new CategoryDot(Theme::hueForCategory(category.category).strong), 0, Qt::AlignVCenter);
    QLabel* title = plainLabel(Issue::title(category.category), 14, Theme::Weight::bold, Theme::ink, false);
    // The fixed widths here and on the total make the columns line up, since each row is a layout
    // of its own and knows nothing of the others.
    title->setFixedWidth(130);
    row->addWidget(title, 0, Qt::AlignVCenter);
    auto* total = new EqualDigitsLabel(Formatting::integer(category.total) + " total", 13, Theme::Weight::semibold,
                                       Theme::inkSoft);
    total->setFixedWidth(70);
    row->addWidget(total, 0, Qt::AlignVCenter);
    // Tests whether there is an accuracy at all, not its value, so a measured 0 still gets its tag
    // and an unpractised category gets none.
    if (category.practiceAccuracy)
        row->addWidget(new Tag("practice " + percentText(*category.practiceAccuracy), Theme::mint.pastel, Theme::ink),
                       0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(ProgressCards::trendBadge(category.trend), 0, Qt::AlignVCenter);
    return cardparts::holding(row);
}

// The source only changes the wording: "llm" reads "AI" and every other source reads "rules". The
// button mutes the whole category, whichever source the row is about.
QWidget* rejectedRow(const RejectedKind& kind, Settings& settings) {
    QHBoxLayout* row = cardparts::row(8);
    row->addWidget(plainLabel(Issue::title(kind.category), 14, Theme::Weight::bold, Theme::ink, false), 0,
                   Qt::AlignVCenter);
    row->addWidget(soft(QString(kind.source == "llm" ? "AI" : "rules") + " · rejected " + percentText(kind.rejectedRate) +
                            " of " + Formatting::integer(kind.shown),
                        12, Theme::Weight::medium),
                   0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(new MuteButton(kind.category, settings), 0, Qt::AlignVCenter);
    return cardparts::holding(row);
}

}  // namespace

// Zero and negative counts give the plain title; 3 gives "Practice now · 3".
QString practiceTitle(qint64 due) { return due < 1 ? QString("Practice") : "Practice now · " + Formatting::integer(due); }

QString appName(const QString& identifier, Workspace& workspace) {
    // The identifier is only ever a key of the desktop's application list, never a path.
    const auto installed = workspace.installedApplication(identifier);
    // An application that is not installed, or has no name, is shown by its identifier, so the tag
    // is never left without a name for a known identifier.
    return installed && !installed->name.isEmpty() ? installed->name : identifier;
}

DynamicColor appFill(qsizetype position) {
    static const std::array<Hue, 5> hues{Theme::blue, Theme::amber, Theme::lilac, Theme::mint, Theme::pink};
    // The hues repeat after five, so position 5 is blue again like position 0. The position must
    // not be negative: the remainder would be negative too and turn into a huge index.
    return hues[static_cast<std::size_t>(position % 5)].pastel;
}

// Builds the tab from the current profile, skipping sections that have nothing to show. The model
// and the settings are kept by reference in the buttons, so both must outlive the tab; the
// workspace is used only during the call.
Built make(ProgressModel& model, Settings& settings, Workspace& workspace, QWidget* vocabulary) {
    auto* tab = new QWidget;
    QVBoxLayout* column = cardparts::column(tab, 18);
    column->setContentsMargins(0, 0, 0, 8);
    // A reference into the model, used only while the tab is built. The buttons' actions hold the
    // model instead, never this profile.
    const std::optional<Profile>& shown = model.profile();
    if (!shown) {
        column->addWidget(ProgressCards::emptyNote(emptyText));
        column->addStretch(1);
        // Without a profile the vocabulary widget is not touched and stays with the caller, and
        // there is no practice button, so callers must check the second value for null.
        return {tab, nullptr};
    }
    const Profile& profile = *shown;

    auto* header = new QHBoxLayout;
    header->addWidget(plainLabel(ProgressCards::weekLine(profile), 20, Theme::Weight::heavy, Theme::ink, false), 0,
                      Qt::AlignVCenter);
    header->addStretch(1);
    auto* practice = new StickerButton(practiceTitle(profile.due), StickerButtonStyle{.primary = true});
    QObject::connect(practice, &QAbstractButton::clicked, practice, [&model] { model.openPractice(); });
    header->addWidget(practice, 0, Qt::AlignVCenter);
    column->addLayout(header);

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(12);
    tiles->setContentsMargins(0, 0, 0, 4);
    // Each tile has the same stretch factor, so all of them share extra width evenly.
    tiles->addWidget(ProgressCards::tile(Formatting::integer(profile.due), "to practice", Theme::butter, Theme::onButter), 1);
    tiles->addWidget(ProgressCards::tile(Formatting::integer(profile.learning), "learning", Theme::blue.pastel, Theme::ink), 1);
    tiles->addWidget(ProgressCards::tile(Formatting::integer(profile.mastered), "mastered", Theme::mint.pastel, Theme::ink), 1);
    tiles->addWidget(ProgressCards::tile(Formatting::integer(profile.streakDays),
                                         Formatting::plural(profile.streakDays, "day streak", "days streak"),
                                         Theme::pink.pastel, Theme::ink),
                     1);
    column->addLayout(tiles);

    // A lesson kept from before opens without the model; a new one needs it, which one note says
    // before any lesson is asked for.
    if (!model.modelState().ready() && (!profile.focus.isEmpty() || profile.clarity))
        column->addWidget(new ModelNotice(model.modelState(), "A new 5-min lesson"));
    if (!profile.focus.isEmpty()) {
        // Each section collects its rows first and is added only when its list has entries, so no
        // heading stands over an empty card.
        QList<QWidget*> rows;
        for (const FocusArea& area : profile.focus) rows.append(focusRow(area, model));
        column->addWidget(ProgressCards::section("Focus on", nullptr, rows));
    }
    if (!profile.recurring.isEmpty()) {
        QList<QWidget*> rows;
        for (const RecurringMistake& mistake : profile.recurring) rows.append(recurringRow(mistake));
        column->addWidget(ProgressCards::section("Mistakes you repeat", nullptr, rows));
    }
    if (profile.clarity)
        column->addWidget(ProgressCards::claritySection(*profile.clarity, [&model] { model.lessons().show("clarity"); }));
    // The layout gives the widget to the tab as a child, so deleting the tab deletes it too. A
    // caller that wants to use it again in a rebuilt tab must take it out first. It must not be
    // null here.
    column->addWidget(vocabulary);
    // A widget that was explicitly hidden stays hidden when a layout takes it, so it is shown
    // again here.
    vocabulary->show();
    if (!profile.categories.isEmpty()) {
        QList<QWidget*> rows;
        for (const ProfileCategory& category : profile.categories) rows.append(typeRow(category));
        column->addWidget(ProgressCards::section("By type", nullptr, rows));
    }
    if (!profile.rejected.isEmpty()) {
        // The explanation is simply the first item of the list, so it sits inside the same section
        // above the rows.
        QList<QWidget*> rows{plainLabel("These are probably your style, not mistakes. Turn them off to see fewer "
                                        "underlines.",
                                        12, Theme::Weight::medium, Theme::inkSoft)};
        for (const RejectedKind& kind : profile.rejected) rows.append(rejectedRow(kind, settings));
        column->addWidget(ProgressCards::section("Suggestions you usually reject", nullptr, rows));
    }
    if (!profile.apps.isEmpty()) {
        auto* tags = new QWidget;
        auto* flow = new FlowLayout(6, tags);
        flow->setContentsMargins(0, 0, 0, 0);
        // Shows at most the first six applications in the profile's order; with eight, the last
        // two are left out. The index also picks the fill, so the sixth tag has the first one's
        // colour.
        for (qsizetype i = 0; i < std::min<qsizetype>(profile.apps.size(), 6); ++i) {
            const AppCount& app = profile.apps[i];
            flow->addWidget(new Tag(appName(app.app, workspace) + ' ' + Formatting::integer(app.count), appFill(i),
                                    Theme::ink));
        }
        column->addWidget(ProgressCards::section("Where you make them", nullptr, {tags}));
    }
    column->addStretch(1);
    // The button belongs to the tab, so this pointer is good only until the tab is deleted.
    return {tab, practice};
}

}  // namespace quillmore::InsightsTab
