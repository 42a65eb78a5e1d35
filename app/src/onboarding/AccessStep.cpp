// The Accessibility step's two pages.
#include "onboarding/AccessStep.h"

#include "onboarding/SetupParts.h"
#include "ui/DefaultAction.h"
#include "ui/Painting.h"
#include "ui/Spinner.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "widgets/AppChip.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmore {
namespace {

using Access = SetupModel::Access;

// Builds the Accessibility step's page afresh from the model's access state. build() picks between
// the page of reasons and the page for switching on, and the second page has a waiting and a
// granted form. The helpers above the class make unowned pieces that the two page methods add to
// page(). The buttons only call the model and change no widget themselves, so what is shown
// follows from the model's state. Each page also names its default button, or none, to
// defaultAction_.
struct Reason {
    const char* symbol;
    Hue hue;
    const char* title;
    const char* detail;
};

// The array's order is the order of the rows on the page, as showWhy() walks it from first to
// last.
const Reason kReasons[] = {
    {"filled/eye", Theme::pink, "Reads the text you type", "To find spelling and grammar mistakes."},
    {"focus-2", Theme::blue, "Sees where your words are", "To draw underlines right under each mistake."},
    {"lock", Theme::mint, "Keeps it on your computer",
     "Every check runs locally. Your text changes only when you pick a fix."},
};

// The returned layout has no parent yet. Adding it to another layout hands it over, and its chip
// and labels get their parent widget once that layout belongs to a page.
QLayout* reason(const Reason& r) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new IconChip(r.symbol, r.hue.pastel, 32), 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(plainLabel(r.title, 14, Theme::Weight::heavy, Theme::ink));
    text->addWidget(plainLabel(r.detail, 12, Theme::Weight::medium, Theme::inkSoft));
    // The stretch of 1 gives the text column the width left beside the chip, so long details have
    // room to wrap.
    row->addLayout(text, 1);
    return row;
}

// The switch of the settings picture, turned on.
class DrawnSwitch : public QWidget {
public:
    // The drawing's numbers rely on this size: the radius of 12 is half the height, which makes
    // both ends round, and the knob of 18 leaves 3 above and below.
    DrawnSwitch() { setFixedSize(40, 24); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF track(rect());
        p.fillPath(Painting::rounded(track, 12), Theme::mint.strong.current());
        p.setPen(QPen(Theme::ink.current(), 2));
        p.drawPath(Painting::rounded(Painting::inside(track, 2), 11));
        // The knob sits at the right end, for on: 40 - 3 - 18 = 19, so it runs from 19 to 37 and
        // leaves a gap of 3.
        const QRectF knob(track.right() - 3 - 18, 3, 18, 18);
        p.setBrush(Theme::card.current());
        p.setPen(QPen(Theme::ink.current(), 1.5));
        p.drawEllipse(Painting::inside(knob, 1.5));
    }
};

// A drawing of the settings row to switch on; one element for assistive tools.
QWidget* settingsRow() {
    auto* card = new Sticker(Theme::card, 14, 3, 2);
    card->setObjectName("settingsRow");
    card->setAccessibleName("In the accessibility settings, switch on assistive technologies");
    auto* row = new QHBoxLayout(card);
    // The extra 3 at the bottom matches the 3 passed to the Sticker above; change the two
    // together.
    row->setContentsMargins(12, 10, 12, 10 + 3);
    row->setSpacing(10);
    row->addWidget(new AppChip(28));
    // What the desktop's settings call the switch that lets Quillmore read other apps.
    row->addWidget(plainLabel("Assistive technologies", 14, Theme::Weight::bold, Theme::ink, false));
    row->addStretch(1);
    // Only a picture: nothing is connected to it, and a click on it changes no setting.
    row->addWidget(new DrawnSwitch);
    row->addWidget(symbolLabel("arrow-left", Theme::pink.strong, 14));
    return card;
}

// Takes any widget as its icon and forces it to 18 by 18, so the spinner made at 16 and the check
// mark made at 18 leave the text at the same place. The panel's layout takes the icon over.
QWidget* statusRow(Hue hue, QWidget* icon, const QString& text) {
    auto* panel = new SoftPanel(hue.pastel, 12);
    panel->setObjectName("accessStatus");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 9, 12, 9);
    row->setSpacing(8);
    icon->setFixedSize(18, 18);
    row->addWidget(icon);
    QLabel* label = plainLabel(text, 13, Theme::Weight::bold, Theme::ink);
    label->setObjectName("accessStatusText");
    row->addWidget(label, 1);
    return panel;
}

}  // namespace

AccessStep::AccessStep(SetupModel& model, DefaultAction& defaultAction, bool canOpenSettings, QWidget* parent)
    : RebuiltPage(model, parent), defaultAction_(defaultAction), canOpenSettings_(canOpenSettings) {
    // The first build waits until here because the pages read both members, and a virtual call
    // during the base's constructor could not reach this class's build().
    refresh();
}

void AccessStep::build() {
    // Every state but `why` goes to the second page, and there everything but `granted` looks like
    // waiting. A new state would be shown as waiting unless it is handled here.
    if (model_.access() == Access::why)
        showWhy();
    else
        showSwitchOn();
}

void AccessStep::showWhy() {
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new AppChip(36));
    header->addWidget(setupparts::title("One permission to start"), 1);
    page()->addLayout(header);
    page()->addSpacing(10);
    page()->addWidget(setupparts::explanation("Quillmore checks what you write in other apps. To do that, the "
                                              "desktop\u2019s accessibility service must be on."));
    page()->addSpacing(16);
    auto* reasons = new QVBoxLayout;
    reasons->setSpacing(12);
    for (const Reason& r : kReasons) reasons->addLayout(reason(r));
    page()->addLayout(reasons);
    // The stretch takes the spare height and keeps the buttons at the bottom; the fixed 12 after
    // it remains as the smallest gap when no height is spare.
    page()->addStretch(1);
    page()->addSpacing(12);
    QHBoxLayout* buttons = setupparts::buttonRow();
    setupparts::addBack(buttons, model_);
    StickerButton* later = setupparts::button("Not now", false);
    // Moves on without asking for access, whereas Continue below asks the model for it.
    connect(later, &QAbstractButton::clicked, this, [this] { model_.advance(); });
    buttons->addWidget(later);
    StickerButton* next = setupparts::button("Continue", true);
    connect(next, &QAbstractButton::clicked, this, [this] { model_.requestAccess(); });
    buttons->addWidget(next);
    page()->addLayout(buttons);
    defaultAction_.setButton(next);
}

void AccessStep::showSwitchOn() {
    // Read once, so that the status row and the buttons of one build agree.
    const bool granted = model_.access() == Access::granted;
    page()->addWidget(setupparts::title("Switch on Quillmore"));
    page()->addSpacing(8);
    page()->addWidget(setupparts::explanation("Continue switches it on for this session. If it stays off, click Open "
                                              "Accessibility Settings and turn on assistive technologies."));
    page()->addSpacing(16);
    page()->addWidget(settingsRow());
    page()->addSpacing(14);
    if (granted) {
        page()->addWidget(statusRow(Theme::mint, symbolLabel("circle-check", Theme::mint.strong, 18),
                                   "All set. Checking is on."));
    } else {
        page()->addWidget(statusRow(Theme::amber, new Spinner(16), "Waiting for access. This moves on by itself."));
        page()->addSpacing(10);
        QLabel* hint = plainLabel("Still waiting with it on? Switch it off and on again. Some apps need a restart "
                                  "before their text can be read.", 12,
                                  Theme::Weight::medium, Theme::inkSoft);
        hint->setObjectName("accessHint");
        page()->addWidget(hint);
    }
    page()->addStretch(1);
    page()->addSpacing(12);
    QHBoxLayout* buttons = setupparts::buttonRow();
    if (granted) {
        buttons->addStretch(1);
        StickerButton* next = setupparts::button("Continue", true);
        connect(next, &QAbstractButton::clicked, this, [this] { model_.completeStep(); });
        buttons->addWidget(next);
        defaultAction_.setButton(next);
    } else {
        StickerButton* back = setupparts::button("Back", false);
        // Goes back to the reasons within this same step by setting the model's state, unlike the
        // first page's Back, which setupparts adds.
        connect(back, &QAbstractButton::clicked, this, [this] { model_.setAccess(Access::why); });
        buttons->addWidget(back);
        buttons->addStretch(1);
        if (canOpenSettings_) {
            StickerButton* open = setupparts::button("Open Accessibility Settings", true);
            connect(open, &QAbstractButton::clicked, this, [this] { model_.openSettings(); });
            buttons->addWidget(open);
        }
        // While waiting no button is the default. This also lets go of the Continue button that
        // showWhy() registered, which belongs to the page before.
        defaultAction_.setButton(nullptr);
    }
    page()->addLayout(buttons);
}

}  // namespace quillmore
