// The live card is drawn again at each change of the model, the requests card at each change of
// the log; the rows are rebuilt, the open rows and the copied key are the view's own.
#include "network/NetworkActivityView.h"

#include "base/ByteCount.h"
#include "base/LocaleFormat.h"
#include "engine/ModelState.h"
#include "network/CheckLabelStyle.h"
#include "network/LiveDot.h"
#include "platform/Clock.h"
#include "platform/FileReveal.h"
#include "platform/Pasteboard.h"
#include "platform/Scheduler.h"
#include "ui/Controls.h"
#include "ui/EqualDigits.h"
#include "ui/Spinner.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "ui/VerticalScroll.h"

#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimeZone>
#include <QTransform>
#include <QUrl>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// Lays out one page of five parts: a header, a note on what stays local, the live connections, the
// logged requests and a command for checking by hand. The builders run first and store the labels
// and layouts that showStaysNote(), showLive() and showRequests() later write into. After that
// each signal reruns one of these three, and the last two throw their rows away and build new
// ones. What must survive a rebuild, expanded_ and copied_, is therefore kept in the view. The
// static functions near the end only turn data into wording.
const QString kMiddleDot = QString::fromUtf8(" \u00B7 ");

// Only two weights come out of this: regular and medium give normal, anything heavier gives bold.
// setPixelSize() takes whole pixels, so 11.5 becomes 12 and 12.5 becomes 13.
QFont mono(qreal size, Theme::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(qRound(size));
    font.setWeight(weight == Theme::Weight::regular || weight == Theme::Weight::medium ? QFont::Normal : QFont::Bold);
    return font;
}

QLabel* monoLabel(const QString& text, qreal size, Theme::Weight weight, DynamicColor color, bool selectable) {
    QLabel* label = selectable ? selectableLabel(text, size, weight, color) : plainLabel(text, size, weight, color);
    // Set after the label is made, so that it replaces the font the helper chose.
    label->setFont(mono(size, weight));
    return label;
}

// Passing the owner to the constructor installs the layout on it, so the owner must not have a
// layout yet.
QVBoxLayout* column(QWidget* owner, int spacing, QMargins margins = {}) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

// Deletes what a rebuilt part showed before.
void clear(QLayout* layout) {
    // takeAt() hands the item over, so it has to be deleted here along with its widget. For a
    // nested layout, item and inner are the same object: it is emptied first and then deleted
    // once.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) delete widget;
        if (QLayout* inner = item->layout()) clear(inner);
        delete item;
    }
}

// The sticker card the three lower parts share: content 12 apart, 16 in from its edge.
std::pair<Sticker*, QVBoxLayout*> card() {
    auto* sticker = new Sticker(Theme::card, 20, 4, 2);
    QVBoxLayout* content = column(sticker, 12, {16, 16, 16, 16 + 4});
    return {sticker, content};
}

// A text on a soft panel, inset 12, as wide as the card.
SoftPanel* box(const QString& text, DynamicColor fill) {
    auto* panel = new SoftPanel(fill, 12);
    column(panel, 0, {12, 12, 12, 12})->addWidget(plainLabel(text, 13, Theme::Weight::semibold, Theme::ink));
    panel->setAccessibleName(text);
    return panel;
}

// A button without chrome whose whole rectangle is the request row's header.
class RowButton : public QAbstractButton {
public:
    explicit RowButton(QWidget* parent = nullptr) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }

protected:
    // QAbstractButton leaves paintEvent() pure virtual, so a body is required; what shows is
    // painted by the child widgets.
    void paintEvent(QPaintEvent*) override {}
};

// A connection's dot: mint while open, faint soft ink once closed.
class ConnectionDot : public QWidget {
public:
    explicit ConnectionDot(bool open) : open_(open) { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The colour is asked for at each paint rather than stored, so a repaint after a theme
        // change picks up the new one.
        QColor fill = open_ ? Theme::mint.strong.current() : Theme::inkSoft.current();
        if (!open_) fill.setAlphaF(0.35);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    bool open_;
};

}  // namespace

// With scrolls off the page goes straight into the view at its full height, and the minimum size
// for the scroll area doesn't apply.
NetworkActivityView::NetworkActivityView(Services services, bool scrolls, QWidget* parent)
    : QWidget(parent), services_(services) {
    auto* page = new QWidget;
    QVBoxLayout* sections = column(page, 18, {20, 20, 20, 24});
    sections->addWidget(header());
    sections->addWidget(staysHere());
    sections->addWidget(liveCard());
    sections->addWidget(requestsCard());
    sections->addWidget(checkYourself());
    sections->addStretch(1);
    QVBoxLayout* outer = column(this, 0);
    if (scrolls) {
        // The page is as tall as its width needs: left to the minimum heights of its wrapped
        // texts, each counted at its narrowest, it scrolled a few hundred pixels past its last card.
        page->setMinimumHeight(1);
        QScrollArea* scroll = verticalScroll(page, Qt::ScrollBarAlwaysOn);
        scroll->setMinimumSize(560, 480);
        outer->addWidget(scroll);
    } else {
        outer->addWidget(page);
    }
    // The model emits seenChanged before stateChanged, so a snapshot that alters the list redraws
    // this card twice. Both draws agree, because the model assigns its watched processes and its
    // readable flag before either signal.
    connect(&services_.model, &NetworkActivityModel::seenChanged, this, &NetworkActivityView::showLive);
    connect(&services_.model, &NetworkActivityModel::stateChanged, this, &NetworkActivityView::showLive);
    connect(&services_.log, &NetworkLog::changed, this, &NetworkActivityView::showRequests);
    connect(&services_.modelState, &ModelState::changed, this, &NetworkActivityView::showStaysNote);
    // The signals report only later changes, so the present state is drawn once here. It has to
    // wait until all five parts exist: showRequests() ends in showCopied(), which sets the text of
    // a button made by checkYourself().
    showStaysNote();
    showLive();
    showRequests();
}

void NetworkActivityView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Theme::paper.current()); }

QWidget* NetworkActivityView::header() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new IconChip("shield-lock", Theme::mint.pastel, 46), 0, Qt::AlignVCenter);
    auto* titles = new QWidget;
    QVBoxLayout* lines = column(titles, 3);
    lines->addWidget(plainLabel("Network activity", 22, Theme::Weight::heavy, Theme::ink, false));
    lines->addWidget(plainLabel("Everything Quillmore sends over the internet, recorded as it happens.", 13,
                                Theme::Weight::semibold, Theme::inkSoft));
    row->addWidget(titles, 1, Qt::AlignVCenter);
    return header;
}

QWidget* NetworkActivityView::staysHere() {
    auto* panel = new SoftPanel(Theme::mint.pastel, 16);
    QVBoxLayout* lines = column(panel, 8, {14, 14, 14, 14});
    lines->addWidget(plainLabel("Never leaves this computer", 14, Theme::Weight::heavy, Theme::ink));
    for (const char* kept : {"What you type, in any app", "Suggestions, corrections and your mistake profile",
                             "Practice, saved sentences and your dictionary", "Meeting audio, transcripts and reports"})
        lines->addWidget(CheckLabelStyle::label(kept, "check", 13, Theme::Weight::semibold));
    lines->addSpacing(2);
    staysNote_ = plainLabel(QString(), 12, Theme::Weight::medium, Theme::inkSoft);
    lines->addWidget(staysNote_);
    return panel;
}

QString NetworkActivityView::staysNote() const { return staysNote_->text(); }

void NetworkActivityView::showStaysNote() {
    // The text depends on whether the model is ready, which can change while the window is open.
    // The closing sentence appears only if this build goes online for something, as otherwise
    // there would be no requests to point to.
    const GoesOnline::Uses uses = services_.uses;
    staysNote_->setText(GoesOnline::checks(services_.modelState.ready()) + " " + GoesOnline::sentence(uses) +
                        (uses.any() ? " Every one of those requests is listed below." : ""));
}

QWidget* NetworkActivityView::liveCard() {
    auto [sticker, content] = card();
    auto* title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(plainLabel("Connected right now", 16, Theme::Weight::heavy, Theme::ink, false), 0, Qt::AlignVCenter);
    // Starts out inactive; showLive() sets it from the rows before the constructor ends.
    liveDot_ = new LiveDot(false);
    title->addWidget(liveDot_, 0, Qt::AlignVCenter);
    title->addStretch(1);
    since_ = plainLabel(QString(), 11.5, Theme::Weight::semibold, Theme::inkSoft, false);
    title->addWidget(since_, 0, Qt::AlignVCenter);
    content->addLayout(title);
    auto* body = new QWidget;
    // The rows get a layout on a widget of their own, so clear() can empty it without touching the
    // title above or the note below.
    liveBody_ = column(body, 6);
    content->addWidget(body);
    watched_ = plainLabel(QString(), 11.5, Theme::Weight::medium, Theme::inkSoft);
    content->addWidget(watched_);
    return sticker;
}

void NetworkActivityView::showLive() {
    const NetworkActivityModel& model = services_.model;
    const auto& seen = model.seen();
    // One open row is enough to make the dot pulse; closed rows stay in the list but don't count.
    liveDot_->setActive(std::any_of(seen.cbegin(), seen.cend(), [](const auto& row) { return row.open; }));
    // The time zone is taken from the clock service's local time, the same source the rows below
    // use for their closing times.
    since_->setText("Watching since " +
                    LocaleFormat::time(model.since().toTimeZone(services_.clock.now().toLocalTime().timeZone()), true));
    watched_->setText(watchedText(model.watched()));
    clear(liveBody_);
    // An unreadable table wins over everything else: rows already seen are hidden behind the
    // message until a snapshot succeeds again. An empty liveBox_ means that rows are shown, and
    // connectionRows() relies on that.
    liveBox_ = !model.readable() ? "Couldn't read connections from the system's connection tables."
               : seen.isEmpty()  ? QString("No internet connections. Quillmore and its AI engine aren't talking to any server.")
                                 : QString();
    if (!liveBox_.isEmpty())
        liveBody_->addWidget(box(liveBox_, model.readable() ? Theme::paper : Theme::amber.pastel));
    else
        for (const auto& row : seen) liveBody_->addWidget(connectionRow(row));
}

QWidget* NetworkActivityView::connectionRow(const NetworkActivityModel::Seen& seen) {
    const QTimeZone zone = services_.clock.now().toLocalTime().timeZone();
    auto* panel = new SoftPanel(seen.open ? Theme::mint.pastel : Theme::paper, 12);
    // Only the coloured panel of an open connection is thinned; a closed one keeps the plain paper
    // fill at full strength.
    if (seen.open) panel->setOpacity(0.6);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(10, 7, 10, 7);
    row->setSpacing(10);
    const bool open = seen.open;
    row->addWidget(new ConnectionDot(open), 0, Qt::AlignVCenter);

    const QString name = seen.name.value_or("Unnamed server");
    auto* names = new QWidget;
    QVBoxLayout* lines = column(names, 1);
    lines->addWidget(new ElidedLabel(name, 13, Theme::Weight::bold, Theme::ink, Qt::ElideMiddle));
    QLabel* endpoint = monoLabel(endpointText(seen), 11, Theme::Weight::regular, Theme::inkSoft, true);
    // The address stays on one line, so rows keep the same height; a long name above it is
    // shortened in the middle instead.
    endpoint->setWordWrap(false);
    lines->addWidget(endpoint);
    row->addWidget(names, 1, Qt::AlignVCenter);
    row->addSpacing(8);

    auto* state = new QWidget;
    QVBoxLayout* right = column(state, 1);
    right->addWidget(plainLabel(stateText(seen, zone), 11.5, Theme::Weight::bold, open ? Theme::ink : Theme::inkSoft, false),
                     0, Qt::AlignRight);
    right->addWidget(new EqualDigitsLabel(traffic(seen), 11, Theme::Weight::semibold, Theme::inkSoft, Qt::AlignRight), 0,
                     Qt::AlignRight);
    row->addWidget(state, 0, Qt::AlignVCenter);
    // Gathers the row's separate labels into one spoken name. connectionRows() reads the same
    // string back, so a change to its order or separator shows there too.
    panel->setAccessibleName(QStringList{name, endpointText(seen), stateText(seen, zone), traffic(seen)}.join(", "));
    return panel;
}

QWidget* NetworkActivityView::requestsCard() {
    auto [sticker, content] = card();
    auto* title = new QHBoxLayout;
    title->setSpacing(0);
    auto* titles = new QWidget;
    QVBoxLayout* lines = column(titles, 2);
    lines->addWidget(plainLabel("Every request", 16, Theme::Weight::heavy, Theme::ink, false));
    count_ = plainLabel(QString(), 11.5, Theme::Weight::semibold, Theme::inkSoft, false);
    lines->addWidget(count_);
    title->addWidget(titles, 0, Qt::AlignTop);
    title->addStretch(1);
    copyLog_ = new LinkAction("Copy as text");
    // The text is asked for at the click, so the copy includes requests logged since the card was
    // built.
    connect(copyLog_, &QAbstractButton::clicked, this, [this] { copy(services_.log.text(), kLogKey); });
    title->addWidget(copyLog_, 0, Qt::AlignTop);
    title->addSpacing(10);
    showFile_ = new LinkAction("Show file");
    connect(showFile_, &QAbstractButton::clicked, this, [this] {
        // The log may have no file, so the optional is tested again here before it is
        // dereferenced.
        if (services_.log.file()) services_.reveal.reveal(*services_.log.file());
    });
    title->addWidget(showFile_, 0, Qt::AlignTop);
    content->addLayout(title);
    auto* body = new QWidget;
    requestsBody_ = column(body, 6);
    content->addWidget(body);
    return sticker;
}

void NetworkActivityView::showRequests() {
    const NetworkLog& log = services_.log;
    const QList<NetworkLog::Entry>& entries = log.entries();
    count_->setText(countText(log, services_.clock.now().toLocalTime().timeZone()));
    copyLog_->setVisible(!entries.isEmpty());
    // Existence on disk is checked only when this card is redrawn, so a file that appears or goes
    // away later shows up at the next change of the log or toggle of a row.
    showFile_->setVisible(log.file() && QFile::exists(*log.file()));
    clear(requestsBody_);
    const auto hosts = log.hosts();
    if (!hosts.isEmpty()) {
        auto* tags = new QHBoxLayout;
        tags->setSpacing(6);
        // At most four hosts get a tag, in the order the log gives them. With six hosts the last
        // two are left out here, though their requests are still listed below.
        for (qsizetype i = 0; i < std::min<qsizetype>(4, hosts.size()); ++i)
            tags->addWidget(new Tag(hosts[i].first + kMiddleDot + QString::number(hosts[i].second), Theme::blue.pastel,
                                    Theme::ink));
        tags->addStretch(1);
        requestsBody_->addLayout(tags);
    }
    if (entries.isEmpty())
        requestsBody_->addWidget(
            box("Nothing yet. Quillmore hasn't made a request since this list started.", Theme::paper));
    // The log appends at the end, with its oldest entry at the front, so walking backwards puts
    // the newest request on top.
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry) requestsBody_->addWidget(requestRow(*entry));
    showCopied();
}

QWidget* NetworkActivityView::requestRow(const NetworkLog::Entry& entry) {
    // Whether a row is open is looked up by id at each rebuild, so it stays open when new requests
    // push it down the list.
    const bool open = expanded_.contains(entry.id);
    auto* panel = new SoftPanel(open ? Theme::lilac.pastel : Theme::paper, 12);
    if (open) panel->setOpacity(0.45);
    QVBoxLayout* parts = column(panel, 10, {10, 8, 10, 8});

    auto* button = new RowButton;
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    QWidget* status;
    // A request under way is tested first, as success or failure means nothing until it has ended.
    if (entry.pending()) {
        status = new Spinner(16);
        status->setAccessibleName("Waiting");
    } else {
        status = entry.succeeded() ? symbolLabel("circle-check", Theme::mint.strong, 17)
                                   : symbolLabel("alert-circle", Theme::amber.strong, 17);
        status->setAccessibleName(entry.succeeded() ? "Done" : "Failed");
    }
    // The spinner is 16 wide and the symbols 17; one fixed box of 20 keeps the texts beside them
    // aligned when a request finishes.
    status->setFixedSize(20, 20);
    row->addWidget(status, 0, Qt::AlignVCenter);
    auto* left = new QWidget;
    QVBoxLayout* leftLines = column(left, 2);
    leftLines->addWidget(new ElidedLabel(entry.purpose, 13.5, Theme::Weight::bold, Theme::ink, Qt::ElideRight));
    // The address is shown shortened and elided here; the opened details give it in full.
    auto* address = new ElidedLabel(entry.method + " " + shortURL(entry.url), 11, Theme::Weight::regular, Theme::inkSoft,
                                    Qt::ElideMiddle);
    address->setFont(mono(11, Theme::Weight::regular));
    leftLines->addWidget(address);
    row->addWidget(left, 1, Qt::AlignVCenter);
    row->addSpacing(8);
    auto* right = new QWidget;
    QVBoxLayout* rightLines = column(right, 2);
    const QDateTime now = services_.clock.now().toLocalTime();
    QLabel* when = plainLabel(whenText(entry, now), 11.5, Theme::Weight::bold, Theme::ink, false);
    // Inside a button a label draws in the button's text colour unless told otherwise.
    when->setForegroundRole(QPalette::WindowText);
    rightLines->addWidget(when, 0, Qt::AlignRight);
    rightLines->addWidget(new EqualDigitsLabel(sizes(entry), 11, Theme::Weight::semibold, Theme::inkSoft, Qt::AlignRight),
                          0, Qt::AlignRight);
    row->addWidget(right, 0, Qt::AlignVCenter);
    auto* chevron = new QLabel;
    // The pixmap is made for this widget's pixel ratio, so it stays sharp on dense screens. A
    // quarter turn clockwise makes the right-pointing arrow point down for an open row.
    QPixmap arrow = Theme::symbol("chevron-right", Theme::inkSoft.current(), 11, true, devicePixelRatioF());
    chevron->setPixmap(open ? arrow.transformed(QTransform().rotate(90)) : arrow);
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    // The answer is part of the name, so the outcome is read out without opening the row; the icon
    // alone would tell only done, failed or waiting.
    button->setAccessibleName(entry.purpose + ", " + entry.method + " " + shortURL(entry.url) + ", " + answer(entry));
    button->setAccessibleDescription(open ? "Hides what was sent" : "Shows exactly what was sent");
    button->setToolTip(button->accessibleDescription());
    // The id is copied because the handler runs later, when the entry this reference points to may
    // have moved or gone from the log's list.
    const QUuid id = entry.id;
    connect(button, &QAbstractButton::clicked, this, [this, id] { toggle(id); });
    parts->addWidget(button);
    if (open) {
        auto* indented = new QHBoxLayout;
        // The 20 of the status box plus the row's spacing of 10 make 30, so the details start
        // exactly under the purpose text.
        indented->setContentsMargins(30, 0, 0, 0);
        indented->addWidget(details(entry));
        parts->addLayout(indented);
    }
    return panel;
}

QWidget* NetworkActivityView::details(const NetworkLog::Entry& entry) {
    auto* details = new QWidget;
    auto* grid = new QGridLayout(details);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->setColumnMinimumWidth(0, 58);
    grid->setColumnStretch(1, 1);
    int line = 0;
    // Puts a label in column 0 and its content in column 1 of the same grid line. The line number
    // goes up only with the second call, so the next detail, or the note at the end, lands one
    // line lower.
    const auto detail = [&](const char* label, QWidget* content) {
        grid->addWidget(plainLabel(label, 11.5, Theme::Weight::heavy, Theme::inkSoft, false), line, 0,
                        Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(content, line++, 1);
    };
    detail("Address", monoLabel(entry.url, 11.5, Theme::Weight::regular, Theme::ink, true));
    // A request without fields still gets its "Sent" line, so the reader is told that nothing was
    // sent rather than left to wonder.
    if (entry.sent.isEmpty()) {
        detail("Sent", plainLabel("Nothing besides the address above.", 12.5, Theme::Weight::semibold, Theme::ink));
    } else {
        auto* fields = new QWidget;
        QVBoxLayout* items = column(fields, 7);
        for (const NetworkLog::Field& field : entry.sent) {
            auto* item = new QWidget;
            QVBoxLayout* itemLines = column(item, 1);
            StyledText sent;
            sent.add({field.name, {}, Theme::Weight::bold}).add({"  " + field.value});
            auto* value = new StyledTextView(sent, 11.5, Theme::Weight::regular, Theme::ink);
            value->setFont(mono(11.5, Theme::Weight::regular));
            itemLines->addWidget(value);
            if (!field.why.isEmpty())
                itemLines->addWidget(plainLabel(field.why, 11.5, Theme::Weight::medium, Theme::inkSoft));
            items->addWidget(item);
        }
        // sentTotal() gives an empty text when no bytes were counted, and then no line is added.
        if (const QString total = sentTotal(entry); !total.isEmpty())
            items->addWidget(plainLabel(total, 11.5, Theme::Weight::medium, Theme::inkSoft));
        detail("Sent", fields);
    }
    detail("Answer", plainLabel(answer(entry), 12.5, Theme::Weight::semibold, Theme::ink));
    // The note has no label, so it spans both columns.
    if (entry.note)
        grid->addWidget(plainLabel(*entry.note, 11.5, Theme::Weight::medium, Theme::inkSoft), line++, 0, 1, 2);
    return details;
}

QWidget* NetworkActivityView::checkYourself() {
    auto [sticker, content] = card();
    content->addWidget(plainLabel("Check it yourself", 16, Theme::Weight::heavy, Theme::ink, false));
    content->addWidget(plainLabel("Linux can show Quillmore's traffic without our help."
                                      " Run the command below in a terminal while you use Quillmore (it only reads "
                                      "and needs no administrator rights), or use an application firewall such as "
                                      "OpenSnitch.",
                                  12.5, Theme::Weight::medium, Theme::inkSoft));
    auto* panel = new SoftPanel(Theme::paper, 10);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 9, 12, 9);
    // The shown text and the copied text both come from command(), so they can't drift apart. The
    // label is selectable too, for copying by hand.
    row->addWidget(monoLabel(command(), 12.5, Theme::Weight::semibold, Theme::ink, true), 1, Qt::AlignVCenter);
    copyCommand_ = new LinkAction("Copy");
    connect(copyCommand_, &QAbstractButton::clicked, this, [this] { copy(command(), kCommandKey); });
    row->addWidget(copyCommand_, 0, Qt::AlignVCenter);
    content->addWidget(panel);
    return sticker;
}

void NetworkActivityView::toggle(const QUuid& entry) {
    // remove() reports whether the id was in the set, so one call both tests and closes an open
    // row; only if it was absent is it inserted. The redraw is needed because the set is read only
    // while rows are built.
    if (!expanded_.remove(entry)) expanded_.insert(entry);
    showRequests();
}

void NetworkActivityView::copy(const QString& text, const QString& key) {
    services_.pasteboard.setText(text);
    // Only one key is held at a time, so copying one text turns the other button's "Copied" back
    // at once.
    copied_ = key;
    showCopied();
    services_.scheduler.after(std::chrono::milliseconds(kCopiedMs), this, [this, key] {
        // A later copy of the other text leaves this timer outdated. If the log is copied and then
        // the command before the time is up, the log's timer finds the command's key and leaves
        // its "Copied" in place.
        if (copied_ != key) return;
        copied_.reset();
        showCopied();
    });
}

void NetworkActivityView::showCopied() {
    // An empty copied_ equals neither key, so both buttons show their resting text.
    copyLog_->setText(copied_ == kLogKey ? "Copied" : "Copy as text");
    copyCommand_->setText(copied_ == kCommandKey ? "Copied" : "Copy");
    // The two texts differ in width, so the layout is told to ask for the size again.
    copyLog_->updateGeometry();
    copyCommand_->updateGeometry();
}

QStringList NetworkActivityView::connectionRows() const {
    QStringList out;
    // The message box has an accessible name as well; without this check it would be returned as
    // if it were a connection.
    if (!liveBox_.isEmpty()) return out;
    for (int i = 0; i < liveBody_->count(); ++i)
        if (QWidget* row = liveBody_->itemAt(i)->widget()) out << row->accessibleName();
    return out;
}

QStringList NetworkActivityView::requestRows() const {
    QStringList out;
    for (const RowButton* button : requestsBody_->parentWidget()->findChildren<RowButton*>())
        out << button->accessibleName();
    return out;
}

// The options ask for TCP and UDP sockets, numeric addresses and the owning process. The process
// column is what the filter matches, in upper or lower case.
QString NetworkActivityView::command() { return "ss -tunp | grep -i quillmore"; }

// Before the first snapshot no process is known, so the app's name stands in for the list. Later
// it names each one with its pid, as in "quillmore (4711)". The wording "every second" has to be
// kept in step with kIntervalMs.
QString NetworkActivityView::watchedText(const QList<WatchedProcess>& watched, const QLocale& locale) {
    QStringList names;
    for (const WatchedProcess& process : watched) names << process.name + " (" + QString::number(process.pid) + ")";
    return "Read every second from the system's own connection tables for " +
           (names.isEmpty() ? QString("Quillmore") : LocaleFormat::list(names, locale)) +
           ", so it shows every connection, " +
           "including any the list below didn't record. Connections stay here while this window is open.";
}

QString NetworkActivityView::countText(const NetworkLog& log, const QTimeZone& zone, const QLocale& locale) {
    // The 500 is plain text here and isn't read from the log, so a change of the log's limit must
    // be made here too.
    if (log.entries().isEmpty()) return "Kept on this computer, the last 500";
    const qint64 count = log.requestCount();
    return QString::number(count) + (count == 1 ? " request since " : " requests since ") +
           LocaleFormat::mediumDateShortTime(log.entries().front().date.toTimeZone(zone), locale) +
           ", kept on this computer";
}

QString NetworkActivityView::shortURL(const QString& url) {
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty()) return url;
    QString out = address.host() + address.path(QUrl::FullyDecoded);
    if (address.hasQuery()) out += "?" + address.query();
    return out;
}

QString NetworkActivityView::when(const QDateTime& date, const QDateTime& now, const QLocale& locale) {
    // Both dates must be in one zone before their days are compared. At 00:10 an entry from 23:55
    // gets its date as well as its time, although it is only 15 minutes old.
    const QDateTime at = date.toTimeZone(now.timeZone());
    if (at.date() == now.date()) return LocaleFormat::time(at, false, locale);
    return LocaleFormat::skeleton(at, "dMMMjmm", locale);
}

QString NetworkActivityView::whenText(const NetworkLog::Entry& entry, const QDateTime& now, const QLocale& locale) {
    // A range needs both the count and the last date; with either missing, the entry is shown as a
    // single request. Its end is always a bare time, even when the start carries a date.
    if (!entry.repeats || !entry.lastDate) return when(entry.date, now, locale);
    return QString::fromUtf8("\u00D7") + QString::number(*entry.repeats) + "  " + when(entry.date, now, locale) +
           QString::fromUtf8("\u2013") + LocaleFormat::time(entry.lastDate->toTimeZone(now.timeZone()), false, locale);
}

QString NetworkActivityView::sizes(const NetworkLog::Entry& entry) {
    QStringList parts;
    // Zero bytes sent are left out, but a received size is shown whenever it is known, so an empty
    // answer still reads as zero. With neither, the text is empty.
    if (entry.bytesSent >= 1) parts << QString::fromUtf8("\u2191 ") + ByteCount::file(entry.bytesSent);
    if (entry.bytesReceived) parts << QString::fromUtf8("\u2193 ") + ByteCount::file(*entry.bytesReceived);
    return parts.join("  ");
}

QString NetworkActivityView::answer(const NetworkLog::Entry& entry) {
    if (!entry.finished) return QString::fromUtf8("Waiting\u2026");
    // An error comes before a status, and a finished request with neither is just "Done". A status
    // of 200 repeated 3 times gives "HTTP 200", then the size if known, then " (each of the 3
    // times)".
    QString out = entry.error ? *entry.error : !entry.status ? QString("Done") : "HTTP " + QString::number(*entry.status);
    if (entry.bytesReceived) out += ", " + ByteCount::file(*entry.bytesReceived) + " back";
    if (entry.repeats) out += " (each of the " + QString::number(*entry.repeats) + " times)";
    return out;
}

QString NetworkActivityView::sentTotal(const NetworkLog::Entry& entry) {
    if (entry.sent.isEmpty() || entry.bytesSent < 1) return QString();
    return "Sent as JSON, " + ByteCount::file(entry.bytesSent) + " in all.";
}

QString NetworkActivityView::endpointText(const NetworkActivityModel::Seen& seen) {
    const auto& c = seen.connection;
    return c.address + " port " + QString::number(c.port) + kMiddleDot + c.proto + kMiddleDot + c.process;
}

QString NetworkActivityView::stateText(const NetworkActivityModel::Seen& seen, const QTimeZone& zone,
                                      const QLocale& locale) {
    // The closing time is that of the last snapshot that still found the connection open, so the
    // real end came somewhat later.
    return seen.open ? QString("Open") : "Closed " + LocaleFormat::time(seen.last.toTimeZone(zone), true, locale);
}

QString NetworkActivityView::traffic(const NetworkActivityModel::Seen& seen) {
    // Both directions are always given, even at zero, unlike in sizes(), since an open connection
    // may not have carried anything yet.
    return QString::fromUtf8("\u2191 ") + ByteCount::file(seen.bytesOut) + QString::fromUtf8("  \u2193 ") +
           ByteCount::file(seen.bytesIn);
}

}  // namespace quillmore
