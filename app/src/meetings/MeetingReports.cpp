// Only folders that pass the meeting store's check are opened or deleted, whoever names them.
#include "meetings/MeetingReports.h"

#include "core/Theme.h"
#include "meetings/MeetingStore.h"
#include "meetings/MeetingWindowView.h"
#include "shell/NotBuilt.h"

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// Until reports are built: the meeting's name, and that its report is not made in this build.
QWidget* meetingOnly(const MeetingList& list, const QString& folder, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName("meetingDetail");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    // Read afresh from the folder rather than looked up among the list's entries, so it also works
    // for a folder the list doesn't hold.
    const MeetingList::Entry entry = list.entry(folder);
    auto* name = new QLabel(MeetingList::name(entry), page);
    // The name can be a title taken from the report; as plain text, any markup in it is shown
    // literally instead of being rendered.
    name->setTextFormat(Qt::PlainText);
    name->setFont(Theme::roundedFont(18, Theme::Weight::heavy));
    auto* note = new QLabel(notBuiltNotice(NotBuiltPart::meetings), page);
    note->setTextFormat(Qt::PlainText);
    note->setFont(Theme::roundedFont(13, Theme::Weight::medium));
    note->setWordWrap(true);
    QPalette soft = note->palette();
    soft.setColor(QPalette::WindowText, Theme::inkSoft.current());
    note->setPalette(soft);
    column->addWidget(name);
    column->addWidget(note);
    column->addStretch();
    return page;
}

}  // namespace

// The list gets its own copy of the callback and reads the meetings folder at once, in its
// constructor.
MeetingReports::MeetingReports(MeetingList::RecordingFolder recordingFolder, QObject* parent)
    : QObject(parent), recordingFolder_(recordingFolder), list_(MeetingStore::meetingsFolder(), recordingFolder) {}

MeetingReports::~MeetingReports() = default;

void MeetingReports::open(std::optional<QString> folder) {
    if (!folder) folder = list_.current();
    if (!folder) folder = MeetingStore::lastReportFolder();
    // The check covers the fallbacks too, since the current folder may have been deleted since it
    // was shown. With no folder left, the window still opens and the current meeting stays as it
    // was.
    if (folder && !MeetingStore::isMeetingFolder(*folder)) folder.reset();
    if (!window_) {
        window_ = std::make_unique<QWidget>();
        window_->setWindowTitle("Meetings");
        window_->setObjectName("meetingsWindow");
        window_->resize(760, 520);
        auto* layout = new QVBoxLayout(window_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The view is a child of window_, which deletes it; view_ only points to it.
        view_ = new MeetingWindowView(
            list_, [this](const QString& f) { open(f); }, [this](const QString& f) { deleteMeeting(f); },
            [this](const QString& f, QWidget* parent) { return meetingOnly(list_, f, parent); }, window_.get());
        layout->addWidget(view_);
    }
    // Reloading comes first so that a newly made meeting is already among the entries when
    // currentChanged is emitted.
    list_.reload();
    if (folder) list_.setCurrent(QDir::cleanPath(*folder));
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void MeetingReports::deleteMeeting(const QString& folder) {
    // Worked out before the deletion. When another meeting is shown, the list is only reloaded and
    // the window is not brought to the front.
    const bool shown = list_.current() && QDir::cleanPath(*list_.current()) == QDir::cleanPath(folder);
    MeetingStore::deleteFolder(folder);
    list_.reload();
    if (!shown) return;
    if (list_.entries().isEmpty())
        list_.setCurrent(std::nullopt);
    else
        open(list_.entries().first().folder);
}

void MeetingReports::reloadList() { list_.reload(); }

// The folders come newest first, so everything from index 20 on is too old: of 23 folders, those
// at 20, 21 and 22 go. A folder being recorded is skipped but still counts towards the 20.
void MeetingReports::removeOldMeetings() {
    const QStringList folders = MeetingStore::folders(MeetingStore::meetingsFolder());
    const auto writing = recordingFolder_ ? recordingFolder_() : std::nullopt;
    for (qsizetype i = meetingsKept; i < folders.size(); ++i)
        if (!writing || QDir::cleanPath(*writing) != folders.at(i)) MeetingStore::deleteFolder(folders.at(i));
    list_.reload();
}

}  // namespace quillmore
