// The rows follow the store and the recorder as either announces a change.
#include "settings/ShortcutsSection.h"

#include "shortcuts/HotkeyStore.h"
#include "ui/Controls.h"
#include "ui/Painting.h"
#include "widgets/SettingsCaption.h"
#include "widgets/SettingsLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore {
namespace {

// Draws the shortcut rows and turns clicks into recordings, resets and restores. The rows keep no
// binding of their own: a click goes to the shared recorder or the store, their signals reach the
// section's refresh(), and each row then reads its label, note and buttons anew. One recorder
// serves the rows, so starting a recording in one ends it in another. The section stops it before
// restoring defaults, when hidden and when destroyed. This font serves both sizeHint() and
// paintEvent(), so the measured width fits the drawn text.
QFont fieldFont() { return Theme::roundedFont(12, Theme::Weight::heavy); }

}  // namespace

ShortcutField::ShortcutField(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString ShortcutField::shown(const std::optional<QString>& label, bool recording, const QString& live) {
    if (recording) return live.isEmpty() ? QString("Type keys\u2026") : live;
    return label.value_or("None");
}

void ShortcutField::setState(const std::optional<QString>& label, bool recording, const QString& live) {
    recording_ = recording;
    // paintEvent() softens "None" by this flag, not by comparing the text.
    empty_ = !label.has_value();
    setText(shown(label, recording, live));
    setToolTip(recording ? "Press the new shortcut" : "Click to change");
    // Assistive tools read what the field holds beside its name.
    setAccessibleDescription(recording ? QString("Recording") : label.value_or("None"));
    // sizeHint() depends on the text, so the layout has to ask again; update() alone would repaint
    // at the old width.
    updateGeometry();
    update();
}

QSize ShortcutField::sizeHint() const {
    const QFontMetricsF metrics(fieldFont());
    // The text gets at least 84, plus the 8 on each side that paintEvent() leaves: a text 60 wide
    // gives 100, one of 120.3 gives 136.3 and is rounded up to 137.
    const qreal width = std::max<qreal>(84, metrics.horizontalAdvance(text())) + 16;
    return QSize(int(std::ceil(width)), int(std::ceil(metrics.height() + 8)));
}

void ShortcutField::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ShortcutField::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ShortcutField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape(rect());
    painter.fillPath(Painting::rounded(shape, 7), (recording_ ? Theme::lilac.pastel : Theme::card).current());
    QColor border = recording_ ? Theme::lilac.strong.current() : Theme::ink.current();
    if (!recording_) border.setAlphaF(hovering_ ? 0.5 : 0.25);
    const qreal width = recording_ ? 2 : 1;
    painter.setPen(QPen(border, width));
    // The corner radius shrinks by half the pen's width, from 7 to 6 while recording and to 6.5
    // otherwise, so the stroke follows the fill's corner.
    painter.drawPath(Painting::rounded(Painting::inside(shape, width), 7 - width / 2));
    painter.setFont(fieldFont());
    painter.setPen((recording_ || empty_ ? Theme::inkSoft : Theme::ink).current());
    painter.drawText(shape.adjusted(8, 4, -8, -4), Qt::AlignCenter,
                     QFontMetricsF(fieldFont()).elidedText(text(), Qt::ElideRight, shape.width() - 16));
}

ShortcutRow::ShortcutRow(Hotkeys::Action action, HotkeyStore& store, ShortcutRecorder& recorder, QWidget* parent)
    : QWidget(parent), action_(action), store_(store), recorder_(recorder) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new SettingsLabel(ShortcutRecorder::title(action), ShortcutRecorder::caption(action), this), 1);
    row->addSpacing(8);
    reset_ = new QToolButton(this);
    reset_->setAutoRaise(true);
    reset_->setIcon(QIcon(Theme::symbol("arrow-back-up", Theme::ink.current(), 11 * 1.3, true, 2)));
    reset_->setToolTip("Use " + defaultLabel());
    reset_->setAccessibleName("Use the default, " + defaultLabel());
    row->addWidget(reset_, 0, Qt::AlignVCenter);
    field_ = new ShortcutField(this);
    field_->setAccessibleName(ShortcutRecorder::title(action) + " shortcut");
    row->addWidget(field_, 0, Qt::AlignVCenter);
    column->addLayout(row);
    note_ = new SettingsCaption(QString(), Theme::inkSoft, this);
    column->addWidget(note_);

    connect(reset_, &QToolButton::clicked, this, [this] {
        // Ended first, so a key still to come cannot replace the default just set. Going through
        // assign(), not straight to the store, lets a reset undo a taking.
        recorder_.stop();
        recorder_.assign(HotkeyStore::defaultShortcut(action_), action_);
    });
    connect(field_, &QAbstractButton::clicked, this, [this] {
        // action() is empty while idle and so equals no row's action: the click starts a
        // recording. With another row recording, it moves the recording here.
        if (recorder_.action() == action_)
            recorder_.stop();
        else
            recorder_.start(action_);
    });
    refresh();
}

QString ShortcutRow::defaultLabel() const {
    const Shortcut shortcut = HotkeyStore::defaultShortcut(action_);
    // A binding stores a key position; the store's layout lookup is what the key's name is made
    // with.
    return Shortcut::shownLabel(shortcut.modifiers, Shortcut::keyName(shortcut.keyCode, store_.layoutLookup()));
}

std::optional<ShortcutRow::Note> ShortcutRow::note(Hotkeys::Action action,
                                                   const std::optional<ShortcutRecorder::Note>& recorded,
                                                   bool recording, bool unavailable,
                                                   const std::optional<QString>& label) {
    // Comes before the recording test, so the warning about refused keys shows while the user
    // tries again.
    if (recorded && recorded->action == action) return Note{recorded->text, recorded->warning};
    if (recording) return std::nullopt;
    // An action without keys has no label, and nothing the desktop could have refused.
    if (unavailable && label) return Note{"Another app already uses " + *label + ". Pick other keys.", true};
    return std::nullopt;
}

void ShortcutRow::refresh() {
    const bool recording = recorder_.action() == action_;
    const std::optional<QString> label = store_.shownLabel(action_);
    field_->setState(label, recording, recorder_.liveModifiers());
    // An action turned off has no shortcut, which differs from the default too, so its reset
    // button shows.
    reset_->setVisible(!recording && store_.shortcut(action_) != HotkeyStore::defaultShortcut(action_));
    const auto shown = note(action_, recorder_.note(), recording, store_.unavailable().contains(action_), label);
    note_->setVisible(shown.has_value());
    if (shown) {
        note_->setText(shown->text);
        note_->setColor(shown->warning ? Theme::pink.strong : Theme::inkSoft);
    }
}

ShortcutsSection::ShortcutsSection(HotkeyStore& store, Beep& beep, QWidget* parent)
    : SettingsSection("Shortcuts", parent), store_(store), recorder_(std::make_unique<ShortcutRecorder>(store, beep)) {
    restore_ = new LinkAction("Restore Defaults");
    setAccessory(restore_);
    setFooter("They work in any app. Click a shortcut and press new keys: Delete turns it off, Esc cancels.");
    for (Hotkeys::Action action : Hotkeys::kActions) {
        auto* row = new ShortcutRow(action, store_, *recorder_);
        rows()->addWidget(row);
        rows_.append(row);
    }
    connect(restore_, &QAbstractButton::clicked, this, [this] {
        // Ended first for the same reason as in a row's reset. resetAll() does not pass through
        // assign(); the recorder drops an outdated taking when the store signals the change.
        recorder_->stop();
        store_.resetAll();
    });
    // The three signals share one signature, which lets a single loop connect them.
    for (auto signal : {&HotkeyStore::shortcutsChanged, &HotkeyStore::unavailableChanged, &HotkeyStore::recordingChanged})
        connect(&store_, signal, this, &ShortcutsSection::refresh);
    connect(recorder_.get(), &ShortcutRecorder::changed, this, &ShortcutsSection::refresh);
    refresh();
}

// rows_ is declared after recorder_ and so destroyed before it. Left to the recorder's own
// destructor, the stop would emit changed() and run refresh() over a list that is gone.
ShortcutsSection::~ShortcutsSection() { recorder_->stop(); }

ShortcutRow* ShortcutsSection::row(Hotkeys::Action action) const {
    for (ShortcutRow* row : rows_)
        if (row->action() == action) return row;
    return nullptr;
}

void ShortcutsSection::hideEvent(QHideEvent* event) {
    // Choosing another pane hides the rows without moving the focus to another window, so the
    // recorder would not notice. Keys would go on being taken and the global shortcuts would stay
    // let go.
    recorder_->stop();
    SettingsSection::hideEvent(event);
}

void ShortcutsSection::refresh() {
    restore_->setVisible(!store_.isDefault());
    for (ShortcutRow* row : rows_) row->refresh();
}

}  // namespace quillmore
