// The picker's selection is always the stored choice: a chosen device that is unplugged keeps
// its own "(not connected)" entry, so the selection never jumps to another device by itself.
#include "meetings/MicrophoneViews.h"

#include "meetings/Microphones.h"
#include "preferences/Theme.h"
#include "ui/PopupPalette.h"
#include "widgets/SettingsCaption.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quillmore {

// The order is Automatic, the divider, the listed devices, then the chosen device if it is
// missing. With a laptop mic listed and an unplugged "Desk mic" chosen, that makes four entries,
// the last reading "Desk mic (not connected)".
QList<MicrophoneChoice> microphoneChoices(const Microphones& mics) {
    QList<MicrophoneChoice> choices;
    // The name in brackets is what Automatic would pick now, even while a particular device is
    // chosen.
    const auto automatic = Microphones::automatic(mics.mics(), mics.defaultID());
    choices.append({"", automatic ? "Automatic (" + automatic->name + ")" : QString("Automatic")});
    // The divider has the same empty tag as Automatic, so callers must test `divider` before they
    // compare tags.
    choices.append({"", "", true});
    for (const Microphones::Mic& mic : mics.mics())
        choices.append({mic.uid, mic.bluetooth ? mic.name + " (lowers headphone sound)" : mic.name});
    // This entry carries the stored uid, so the pickers still have something to select while the
    // device is away.
    if (mics.chosenIsMissing())
        choices.append({mics.chosenUID(), (mics.chosenName().isEmpty() ? QString("Your mic") : mics.chosenName()) +
                                              " (not connected)"});
    return choices;
}

MicrophonePicker::MicrophonePicker(Microphones& mics, QWidget* parent)
    : QWidget(parent), mics_(mics), picker_(new QComboBox(this)), caption_(new SettingsCaption({}, Theme::inkSoft, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    auto* title = new QLabel("Microphone", this);
    title->setFont(Theme::roundedFont(13, Theme::Weight::bold));
    row->addWidget(title);
    row->addStretch();
    row->addWidget(picker_);
    column->addLayout(row);
    column->addWidget(caption_);
    picker_->setAccessibleName("Microphone");
    // activated() comes only from the user, not from setCurrentIndex(), so redrawing never stores
    // a choice. choose() emits changed() and so refills the picker while this handler is still
    // running; the uid is already a separate string by then.
    connect(picker_, &QComboBox::activated, this, [this](int index) { mics_.choose(picker_->itemData(index).toString()); });
    connect(&mics_, &Microphones::changed, this, &MicrophonePicker::redraw);
    redraw();
}

void MicrophonePicker::showEvent(QShowEvent* event) {
    // If the devices changed, this emits changed() and redraw() runs before the picker appears.
    mics_.refresh();
    QWidget::showEvent(event);
}

void MicrophonePicker::redraw() {
    // Clearing and refilling move the current index through passing values; without the blocker,
    // listeners to the combo box would hear each of them.
    const QSignalBlocker quiet(picker_);
    picker_->clear();
    int selected = -1;
    for (const MicrophoneChoice& choice : microphoneChoices(mics_)) {
        if (choice.divider) {
            // A separator takes up an index: Automatic is 0, the separator 1, the first device 2.
            // That is why the selected index is taken from the picker's count, not from a count of
            // devices.
            picker_->insertSeparator(picker_->count());
            continue;
        }
        // The first entry with the chosen uid is the selected one.
        if (selected < 0 && choice.tag == mics_.chosenUID()) selected = picker_->count();
        picker_->addItem(choice.text, choice.tag);
    }
    // Some entry always matches: an empty uid matches Automatic, a listed one its device, and a
    // missing one the extra entry at the end.
    picker_->setCurrentIndex(selected);
    caption_->setText(mics_.chosenIsMissing()
                          ? QString("It isn't connected, so recordings use Automatic until it is.")
                          : "Bluetooth headphones sound worse while their mic is on, so Automatic records with the "
                            "computer's own mic and leaves them playing in full quality.");
}

MeetingMicMenu::MeetingMicMenu(Microphones& mics, QWidget* parent)
    : QToolButton(parent), mics_(mics), menu_(new QMenu(this)) {
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setToolTip("The microphone that records you");
    setFont(Theme::roundedFont(11, Theme::Weight::bold));
    setMenu(menu_);
    // The menu isn't visible yet at this point, so the changed() handler below would update only
    // the label; the entries have to be filled here explicitly.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        PopupPalette::apply(*menu_);
        mics_.refresh();
        fillMenu();
    });
    connect(&mics_, &Microphones::changed, this, [this] {
        redrawLabel();
        // A closed menu can wait, as it is filled again just before it opens.
        if (menu_->isVisible()) fillMenu();
    });
    redrawLabel();
    fillMenu();
}

void MeetingMicMenu::redrawLabel() {
    const auto current = mics_.current();
    setText(current ? current->mic.name : QString("No microphone"));
    // paintEvent() draws its own pixmap; the icon set here tells it, textRect() and sizeHint()
    // whether to leave room for the microphone.
    setIcon(current ? QIcon(Theme::symbol("filled/microphone", Theme::ink.current(), 12, false, devicePixelRatioF())) : QIcon());
    updateGeometry();
    // updateGeometry() tells a surrounding layout about the new width, and adjustSize() resizes
    // the button itself to the new text.
    adjustSize();
}

namespace {

constexpr qreal kMicSize = 12;
constexpr qreal kCaretSize = 8;
constexpr qreal kMicGap = 4;
constexpr qreal kMicPad = 4;

}  // namespace

// The text starts 4 + 12 + 4 = 20 pixels in with an icon, and 4 without. It must use the same
// paddings as sizeHint(), or the caret would leave the button.
QRectF MeetingMicMenu::textRect() const {
    const QFontMetricsF metrics(font());
    const qreal lead = kMicPad + (icon().isNull() ? 0 : kMicSize + kMicGap);
    return {lead, (height() - metrics.height()) / 2, metrics.horizontalAdvance(text()), metrics.height()};
}

QRectF MeetingMicMenu::caretRect() const {
    const QFontMetricsF metrics(font());
    const QRectF words = textRect();
    // Centred on the lower case's middle: its bottom then sits on the baseline, as a letter's does.
    const qreal middle = words.top() + metrics.ascent() - metrics.xHeight() / 2;
    // With the text's top at 4, an ascent of 11 and an x-height of 6, the middle is 12 and the
    // caret spans 8 to 16.
    return {words.right() + kMicGap, middle - kCaretSize / 2, kCaretSize, kCaretSize};
}

// From left to right: padding, icon, gap, text, gap, caret, padding. A 60 pixel text gives 4 + 12
// + 4 + 60 + 4 + 8 + 4 = 96, or 80 without the icon. Fractions are rounded up so that the text
// isn't cut.
QSize MeetingMicMenu::sizeHint() const {
    const QFontMetricsF metrics(font());
    const qreal width = kMicPad + (icon().isNull() ? 0 : kMicSize + kMicGap) + metrics.horizontalAdvance(text()) + kMicGap +
                        kCaretSize + kMicPad;
    return {int(std::ceil(width)), int(std::ceil(std::max(metrics.height(), kMicSize) + 2 * kMicPad))};
}

void MeetingMicMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::paper.current());
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    const QColor ink = Theme::ink.current();
    const qreal ratio = devicePixelRatioF();
    // The empty source rectangle means the whole pixmap, fitted into the target whatever its pixel
    // ratio.
    if (!icon().isNull())
        painter.drawPixmap(QRectF(kMicPad, (height() - kMicSize) / 2, kMicSize, kMicSize),
                           Theme::symbol("filled/microphone", ink, kMicSize, false, ratio), QRectF());
    const QRectF words = textRect();
    painter.setFont(font());
    painter.setPen(ink);
    painter.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, text());
    painter.drawPixmap(caretRect(), Theme::symbol("chevron-down", ink, kCaretSize, true, ratio), QRectF());
}

// clear() deletes the menu's own actions and with them their connections, so an old entry can't
// choose a device any more. The group is exclusive, so one entry at most is ticked.
void MeetingMicMenu::fillMenu() {
    menu_->clear();
    auto* group = new QActionGroup(menu_);
    bool checked = false;
    for (const MicrophoneChoice& choice : microphoneChoices(mics_)) {
        if (choice.divider) {
            menu_->addSeparator();
            continue;
        }
        QAction* action = menu_->addAction(choice.text);
        action->setCheckable(true);
        action->setActionGroup(group);
        // The first entry with the chosen uid is the selected one.
        if (!checked && choice.tag == mics_.chosenUID()) {
            action->setChecked(true);
            checked = true;
        }
        // `choice` ends with the loop, so the handler gets its own copy of the uid.
        const QString tag = choice.tag;
        connect(action, &QAction::triggered, this, [this, tag] { mics_.choose(tag); });
    }
}

}  // namespace quillmore
