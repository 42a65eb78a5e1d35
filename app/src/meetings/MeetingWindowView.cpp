// Rows are made again whenever the list publishes a change; the report view on the right is made
// again only when another meeting is shown.
#include "meetings/MeetingWindowView.h"

#include "preferences/Theme.h"
#include "ui/PopupPalette.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// Plain text is forced because meeting names pass through here, and QLabel would otherwise guess:
// a name such as "<b>Plan</b>" would lose its tags. The colour is fixed when the label is made, so
// it doesn't follow a later theme change by itself.
QLabel* themedLabel(const QString& value, qreal size, Theme::Weight weight, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(Theme::roundedFont(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    // Inside a row, a button, a label would take the button's text colour.
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

QColor faded(QColor color, qreal opacity) {
    color.setAlphaF(opacity);
    return color;
}

const char* const kInsideRows = "meetingRowLines";

}  // namespace

// `entry` is moved into `entry_` before the body runs, so the body must read `entry_` only. The
// label colours are settled here from `selected`, which is why a change of selection needs a new
// row.
MeetingRow::MeetingRow(MeetingList::Entry entry, bool selected, QWidget* parent)
    : QAbstractButton(parent), entry_(std::move(entry)), selected_(selected) {
    const QColor ink = (selected ? Theme::onButter : Theme::ink).current();
    const QColor soft = selected ? faded(Theme::onButter.current(), 0.75) : Theme::inkSoft.current();
    const QColor statusColor =
        selected ? faded(Theme::onButter.current(), 0.75) : MeetingList::status(entry_).color.current();
    auto* lines = new QVBoxLayout(this);
    lines->setObjectName(kInsideRows);
    lines->setContentsMargins(10, 8, 10, 8);
    lines->setSpacing(3);
    auto* title = themedLabel(MeetingList::name(entry_), 13, Theme::Weight::heavy, ink, this);
    title->setObjectName("meetingName");
    title->setWordWrap(true);
    // Room for two lines, so a longer name is cut instead of stretching the row. With a line
    // spacing of 17.5 the limit is 35 + 1 = 36 pixels.
    title->setMaximumHeight(qCeil(QFontMetricsF(title->font()).lineSpacing() * 2) + 1);
    auto* when = themedLabel(MeetingList::when(entry_), 11, Theme::Weight::bold, soft, this);
    when->setObjectName("meetingWhen");
    auto* status = themedLabel(MeetingList::status(entry_).text, 11, Theme::Weight::bold, statusColor, this);
    status->setObjectName("meetingStatus");
    for (QLabel* line : {title, when, status}) {
        // The labels cover much of the row; being transparent to the mouse, they leave clicks and
        // right-clicks to the button beneath.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        lines->addWidget(line);
    }
    setAccessibleName(MeetingList::name(entry_));
    // A disabled button emits no clicked(), so the meeting being recorded can't be opened from its
    // row.
    setEnabled(!entry_.recording);
    setToolTip(entry_.recording ? "Its report is made when you stop recording" : QString());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The three labels plus two gaps of 3 and margins of 8 above and below: 22 pixels more than the
// labels alone.
QSize MeetingRow::sizeHint() const { return layout()->sizeHint(); }

void MeetingRow::paintEvent(QPaintEvent*) {
    // An unselected row paints nothing and lets the window's paper show through. The labels are
    // child widgets and draw themselves on top either way.
    if (!selected_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath face;
    face.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(face, Theme::butter.current());
}

void MeetingRow::contextMenuEvent(QContextMenuEvent* event) {
    // `onDelete` is filled in after construction, so it can still be empty here.
    if (entry_.recording || !onDelete) return;
    QMenu menu(this);
    PopupPalette::apply(menu);
    QAction* remove = menu.addAction("Delete\u2026");
    // exec() waits for the menu to close and returns null when it is dismissed, which never equals
    // `remove`.
    if (menu.exec(event->globalPos()) == remove) onDelete();
}

// `list` is kept by reference and must outlive the view. The three callbacks are owned by the
// view, and `reportView` may be empty.
MeetingWindowView::MeetingWindowView(MeetingList& list, FolderAction open, FolderAction remove, ReportView reportView,
                                     QWidget* parent)
    : QWidget(parent),
      list_(list),
      open_(std::move(open)),
      delete_(std::move(remove)),
      reportView_(std::move(reportView)) {
    auto* whole = new QHBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(0);

    auto* sidebar = new QWidget(this);
    sidebar->setObjectName("meetingsSidebar");
    sidebar->setFixedWidth(sidebarWidth);
    auto* column = new QVBoxLayout(sidebar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = themedLabel("Meetings", 15, Theme::Weight::heavy, Theme::ink.current(), sidebar);
    header->setContentsMargins(16, 18, 16, 10);
    column->addWidget(header);
    auto* scroll = new QScrollArea(sidebar);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    rows_ = new QVBoxLayout(holder);
    rows_->setContentsMargins(8, 0, 8, 0);
    rows_->setSpacing(4);
    // The stretch must stay the last item: showRows() inserts from index 0, ahead of it, and it
    // pushes a short list to the top.
    rows_->addStretch();
    scroll->setWidget(holder);
    // The list lies on the window's paper, like the header and footer around it.
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() turns this property on, so it has to be switched off after that
    // call, not before.
    holder->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    // Both numbers are only words here; changing them alters no rule about what is kept.
    auto* footer = themedLabel(QString("The last %1 meetings are kept. Recordings are deleted after %2 days.").arg(20).arg(7), 11,
                        Theme::Weight::regular, Theme::inkSoft.current(), sidebar);
    footer->setObjectName("meetingsFooter");
    footer->setWordWrap(true);
    footer->setContentsMargins(14, 14, 14, 14);
    column->addWidget(footer);
    whole->addWidget(sidebar);

    auto* rule = new QWidget(this);
    rule->setObjectName("meetingsRule");
    rule->setFixedWidth(1);
    rule->setAutoFillBackground(true);
    QPalette hairline = rule->palette();
    hairline.setColor(QPalette::Window, Theme::hairline.current());
    rule->setPalette(hairline);
    whole->addWidget(rule);

    detailHolder_ = new QWidget(this);
    auto* detailLayout = new QVBoxLayout(detailHolder_);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(detailHolder_, 1);

    connect(&list_, &MeetingList::entriesChanged, this, &MeetingWindowView::showRows);
    // The highlight is fixed when a row is made, so another current meeting needs new rows as well
    // as a new report. A change of entries alone leaves the report widget in place.
    connect(&list_, &MeetingList::currentChanged, this, [this] {
        showRows();
        showDetail();
    });
    // The signals tell only of later changes, so the first fill is made by hand.
    showRows();
    showDetail();
}

// The layout is the only record of the rows. The stretch item has no widget, so the cast gives
// null and it is passed over; a row taken out of the layout is gone from this list at once, even
// before it is destroyed.
QList<MeetingRow*> MeetingWindowView::rows() const {
    QList<MeetingRow*> out;
    for (int i = 0; i < rows_->count(); ++i)
        if (auto* row = qobject_cast<MeetingRow*>(rows_->itemAt(i)->widget())) out.append(row);
    return out;
}

void MeetingWindowView::showRows() {
    // rows() returns a list of its own, so taking widgets out of the layout doesn't disturb the
    // loop.
    for (MeetingRow* row : rows()) {
        rows_->removeWidget(row);
        // Deferred, because a rebuild can start inside this row's own click, if opening the
        // meeting changes the list at once.
        row->deleteLater();
    }
    // Both paths are cleaned before they are compared, so "/m/a/" and "/m//a" name the same
    // meeting.
    const auto shown = list_.current() ? std::optional(QDir::cleanPath(*list_.current())) : std::nullopt;
    int at = 0;
    for (const MeetingList::Entry& entry : list_.entries()) {
        const bool selected = shown && *shown == QDir::cleanPath(entry.folder);
        auto* row = new MeetingRow(entry, selected);
        row->setObjectName("meetingRow");
        // The entry is captured by value, since the loop's reference doesn't last until the click.
        connect(row, &QAbstractButton::clicked, this, [this, entry] {
            if (!entry.recording) open_(entry.folder);
        });
        row->onDelete = [this, entry] { askToDelete(entry); };
        // The row was made without a parent; inserting it hands it to the scroll area's holder,
        // which then owns it.
        rows_->insertWidget(at++, row);
    }
}

// Forgetting the folder makes the comparison in showDetail() fail, so the same meeting is built
// anew. With no meeting shown both sides are empty, and the "No meetings yet" label stays.
void MeetingWindowView::showReportAgain() {
    detailFolder_.reset();
    showDetail();
}

void MeetingWindowView::showDetail() {
    const std::optional<QString> folder = list_.current();
    // An unchanged folder keeps the existing widget and whatever state it holds. When the last
    // build gave no widget, `detail_` is null and each call tries again.
    if (detail_ && folder == detailFolder_) return;
    if (detail_) {
        detailHolder_->layout()->removeWidget(detail_);
        detail_->deleteLater();
        detail_ = nullptr;
    }
    detailFolder_ = folder;
    // A missing or null-returning factory leaves `detail_` null, and the right side stays blank.
    if (folder) detail_ = reportView_ ? reportView_(*folder, detailHolder_) : nullptr;
    if (!folder) {
        auto* empty = themedLabel("No meetings yet", 14, Theme::Weight::bold, Theme::inkSoft.current(), detailHolder_);
        empty->setObjectName("noMeetings");
        empty->setAlignment(Qt::AlignCenter);
        detail_ = empty;
    }
    if (detail_) detailHolder_->layout()->addWidget(detail_);
}

void MeetingWindowView::askToDelete(const MeetingList::Entry& entry) {
    deleting_ = entry;
    if (dialog_) dialog_->deleteLater();
    dialog_ = new QMessageBox(QMessageBox::NoIcon, "Delete this meeting?", "Delete this meeting?", QMessageBox::Cancel,
                              this);
    dialog_->setTextFormat(Qt::PlainText);
    PopupPalette::apply(*dialog_);
    dialog_->setInformativeText(QString("%1 \u2014 its report and recording will be removed from this computer. "
                                        "Mistakes you added to Practice stay.")
                                    .arg(MeetingList::name(entry)));
    dialog_->setWindowModality(Qt::WindowModal);
    // As wide as an alert, so that the window manager shows the title whole and the message
    // wraps into a few lines, not into a column.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog_->layout()))
        grid->addItem(new QSpacerItem(360, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    QPushButton* confirm = dialog_->addButton("Delete", QMessageBox::DestructiveRole);
    // Enter cancels, so deleting takes a deliberate choice of the other button.
    dialog_->setDefaultButton(QMessageBox::Cancel);
    // open() below returns at once, so the answer arrives after `entry` may have gone; the handler
    // keeps its own copy of the folder.
    const QString folder = entry.folder;
    connect(dialog_, &QMessageBox::finished, this, [this, confirm, folder] {
        // The clicked button is read before the dialog is released. Escape or closing the window
        // doesn't yield `confirm`, so nothing is deleted. The pending entry is cleared before
        // `delete_` runs, so the callback already finds deleting() empty.
        const bool confirmed = dialog_ && dialog_->clickedButton() == confirm;
        deleting_.reset();
        if (dialog_) dialog_->deleteLater();
        if (confirmed) delete_(folder);
    });
    dialog_->open();
}

void MeetingWindowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Theme::paper.current());
}

}  // namespace quillmore
