// Every folder is checked before anything is done with it: process and open take only a folder
// directly inside the meetings folder (links resolved), and deleting or pruning removes only a
// real folder there that looks like a meeting. A model that is let go is cancelled and loses its
// watch at once, so it neither writes nor notifies again; the report view drawn from it keeps it
// until the view itself is gone.
#include "meetings/reports/MeetingReports.h"

#include "base/Log.h"
#include "base/NotificationAccess.h"
#include "meetings/MeetingStore.h"
#include "meetings/MeetingWindowView.h"
#include "meetings/analysis/MeetingAnalyzer.h"
#include "meetings/reports/MeetingNotices.h"
#include "meetings/reports/MeetingReportView.h"
#include "preferences/Theme.h"
#include "ui/Motion.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmore {

// The entry for one folder, keyed by its cleaned path. It shares ownership of the model, so a
// model can live on here after both current_ and background_ have let go of it. `last` is the
// stage seen at the previous announcement, against which received tells a change of stage from
// mere progress.
struct MeetingReports::Watch {
    std::shared_ptr<MeetingReportModel> model;
    MeetingReport::Stage last;
    QMetaObject::Connection connection;
};

namespace {

// Judges a stage by itself, which lets received ask about the stage before the change; the model's
// own isBusy speaks only for the present.
bool isBusy(MeetingReport::Stage stage) {
    return stage == MeetingReport::Stage::transcribing || stage == MeetingReport::Stage::analyzing;
}

// A meeting folder as the list names it: directly inside the meetings folder once links are
// resolved; none for any other path.
std::optional<QString> meetingAt(const QString& path) {
    const QString meetings = MeetingStore::meetingsFolder();
    const auto resolved = MeetingStore::directChild(path, meetings);
    if (!resolved) return std::nullopt;
    // The path is put together again from the meetings folder and the bare name, not returned in
    // its resolved form. If /data/meetings is a link to /disk/m, then /disk/m/a comes back as
    // /data/meetings/a. Folders are compared as plain strings and serve as keys of watches_, so
    // each must have one spelling.
    return QDir::cleanPath(meetings + '/' + QFileInfo(*resolved).fileName());
}

// Keeps the model a view was drawn from for as long as the view.
class ModelHold final : public QObject {
public:
    // Being a child of the view, it is deleted by the view's QObject destructor, after the view's
    // own members are gone; the model reference is therefore good to the very end.
    ModelHold(std::shared_ptr<MeetingReportModel> model, QObject* view) : QObject(view), model_(std::move(model)) {}

private:
    std::shared_ptr<MeetingReportModel> model_;
};

}  // namespace

MeetingReports::MeetingReports(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {}

MeetingReports::~MeetingReports() {
    // Members are destroyed before QObject's destructor would end these connections, so a report
    // announced in between would reach received() with watches_ already gone.
    for (auto& [folder, watch] : watches_) QObject::disconnect(watch.connection);
}

// The path is cleaned as the keys are, so a trailing slash makes no difference.
bool MeetingReports::isWatching(const QString& folder) const { return watches_.count(QDir::cleanPath(folder)) > 0; }

QWidget* MeetingReports::window() const { return window_.get(); }

MeetingList& MeetingReports::meetingList() {
    // Made on first use. reloadList leaves a list that does not exist yet alone, as it will read
    // the folder when it is made.
    if (!list_) list_ = std::make_unique<MeetingList>(MeetingStore::meetingsFolder(), services_.recordingFolder);
    return *list_;
}

void MeetingReports::process(const QString& folder, bool fresh) {
    const auto f = meetingAt(folder);
    if (!f) return;
    // Set before modelFor, which calls received() on the way: the status goes out only if
    // processing_ already names this folder.
    processing_ = *f;
    statusDismissed_ = false;
    modelFor(*f, fresh);
    // A window that is hidden or not yet made is not brought up by processing; the meeting is
    // shown when the user opens it.
    if (window_ && window_->isVisible()) show(*f);
    meetingList().reload();
}

// Without a folder it falls back on the current model's meeting, then on the last report in the
// store. A folder that was given but is not accepted ends the call with false; it never falls
// through to another meeting.
bool MeetingReports::open(std::optional<QString> folder) {
    std::optional<QString> f;
    if (folder) {
        f = meetingAt(*folder);
        if (!f) return false;
    }
    if (!f && current_) f = current_->folder();
    if (!f) {
        if (const auto last = MeetingStore::lastReportFolder()) f = meetingAt(*last);
    }
    if (!f) return false;
    // The model has to be in place before show(): reportSide returns null for any folder other
    // than that of current_.
    const auto model = modelFor(*f, false);
    meetingList().reload();
    show(*f);
    if (!window_) makeWindow();
    // Clears the minimized bit alone, so a window that was maximized before comes back maximized.
    if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->present();
    // Seeing a finished report settles its status, so the status is withdrawn. A busy one keeps
    // its status, and received lifts the dismissal if the same meeting becomes busy again.
    if (!model->isBusy() && processing_ == *f) {
        statusDismissed_ = true;
        if (onStatus) onStatus(std::nullopt);
    }
    return true;
}

// Everything that could still write to the folder or speak of it goes first: the models are
// cancelled, the status and the delivered notification withdrawn. Only then is the folder removed,
// so no late save can put a report back.
void MeetingReports::deleteMeeting(const QString& folder) {
    const QString f = QDir::cleanPath(folder);
    for (auto* slot : {&current_, &background_})
        if (*slot && (*slot)->folder() == f) drop(std::exchange(*slot, nullptr));
    // Catches a model held by its watch alone, as one that became ready in the background is. The
    // pointer is copied because drop() takes it by reference and erases the entry it would
    // otherwise refer to.
    if (const auto held = watches_.find(f); held != watches_.end()) drop(std::shared_ptr(held->second.model));
    if (processing_ == f) {
        processing_.reset();
        if (onStatus) onStatus(std::nullopt);
    }
    // The identifier is put together exactly as in notify(), which is how the notification is
    // found again.
    if (services_.notifications.isAvailable())
        services_.notifications.notifications().removeDelivered({notificationPrefix + QFileInfo(f).fileName()});
    MeetingStore::deleteFolder(f);
    MeetingList& list = meetingList();
    list.reload();
    // Deleting a meeting other than the selected one leaves the selection and the window as they
    // are.
    if (list.current() != f) return;
    // The next meeting comes up in a window on screen; a hidden one is left to the next open.
    if (!list.entries().isEmpty() && window_ && window_->isOnScreen())
        open(list.entries().first().folder);
    else
        list.setCurrent(std::nullopt);
}

void MeetingReports::reloadList() {
    if (list_) list_->reload();
}

// Keeps the first meetingsKept in the order MeetingStore::folders gives them and deletes the rest.
// Folders that do not look like meetings are filtered out beforehand, so they are neither deleted
// nor take up a place. Deletion goes through deleteMeeting so that models and notifications go
// too.
void MeetingReports::removeOldMeetings() {
    QStringList meetings;
    for (const QString& folder : MeetingStore::folders(MeetingStore::meetingsFolder()))
        if (MeetingStore::isMeetingFolder(folder)) meetings.append(folder);
    const auto writing = services_.recordingFolder ? services_.recordingFolder() : std::nullopt;
    // The folder being recorded is passed over wherever it stands, but it still takes its place in
    // the count: no other meeting is deleted in its stead.
    for (qsizetype i = meetingsKept; i < meetings.size(); ++i)
        if (!writing || QDir::cleanPath(*writing) != meetings.at(i)) deleteMeeting(meetings.at(i));
}

// Makes the folder's model the current one. At most one other model goes on working in the
// background: if A is busy when B is opened, A moves to background_; opening A again brings the
// same running model back. If B is busy too when C is opened, the place is taken and B is
// cancelled. `fresh` skips the reuse and starts a new model for the folder.
std::shared_ptr<MeetingReportModel> MeetingReports::modelFor(const QString& f, bool fresh) {
    if (!fresh) {
        if (current_ && current_->folder() == f) return current_;
        if (background_ && background_->folder() == f) {
            if (current_) drop(std::exchange(current_, nullptr));
            current_ = std::exchange(background_, nullptr);
            return current_;
        }
    }
    if (const auto previous = std::exchange(current_, nullptr)) {
        // A model sent to the background lives on, so without this its recording would play on
        // with no controls on screen.
        previous->stopAudio();
        // A busy model of the same folder gets here only when a fresh one was asked for; kept on,
        // it would write the same report as its successor.
        if (previous->isBusy() && previous->folder() != f && !background_)
            background_ = previous;
        else
            drop(previous);
    }
    if (fresh && background_ && background_->folder() == f) drop(std::exchange(background_, nullptr));
    // A ready model that left the background is let go before its folder gets a new one.
    if (const auto held = watches_.find(f); held != watches_.end()) drop(std::shared_ptr(held->second.model));
    // One analyzer serves all the models. They hold it by reference, so it stays for as long as
    // this object once made.
    if (!analyzer_)
        analyzer_ = std::make_unique<MeetingAnalyzer>(services_.engine, services_.settings, services_.clock,
                                                      services_.scheduler);
    current_ = std::make_shared<MeetingReportModel>(
        f, MeetingReportModel::Services{services_.transcribe, *analyzer_, services_.player, services_.scheduler,
                                        services_.clock, QDir(MeetingStore::speechFolder()).filePath("my-voice.json")});
    // Watched before it is resumed, so the first report the resumed step publishes is already
    // received.
    watch(current_, f);
    current_->resume();
    return current_;
}

void MeetingReports::watch(const std::shared_ptr<MeetingReportModel>& model, const QString& f) {
    MeetingReportModel* raw = model.get();
    Watch& watch = watches_[f] = Watch{model, model->report().stage, {}};
    // The handler captures the bare pointer: a shared one would be stored in the model's own
    // connection and keep the model alive through itself.
    watch.connection = connect(raw, &MeetingReportModel::reportChanged, this, [this, f, raw] { received(f, raw); });
    // Puts the status out at once instead of waiting for the first announcement. `last` was just
    // set to this same stage, so the call ends there, with no notification and no reload.
    received(f, raw);
}

void MeetingReports::received(const QString& f, MeetingReportModel* model) {
    const auto watch = watches_.find(f);
    // Two models can follow each other for one folder; an announcement counts only if it comes
    // from the one now watched.
    if (watch == watches_.end() || watch->second.model.get() != model) return;
    // Copied, so that the stage compared and notified below is the one announced, whatever the
    // status callback sets off.
    const MeetingReport report = model->report();
    if (processing_ == f) {
        if (model->isBusy()) statusDismissed_ = false;
        if (!statusDismissed_ && onStatus) onStatus(MeetingNotices::status(report));
    }
    // Progress within a stage ends here. Going from analyzing to ready passes and may notify;
    // going from ready back to analyzing passes too, but notifies nothing, as ready is not a busy
    // stage.
    if (report.stage == watch->second.last) return;
    const bool wasBusy = isBusy(watch->second.last);
    watch->second.last = report.stage;
    if (wasBusy) notify(report, f);
    // The model saves the stage just after it announces it: the list reads it once it is on disk.
    QMetaObject::invokeMethod(this, [this] { reloadList(); }, Qt::QueuedConnection);
    // This runs inside the model's own signal, yet giving up the slot does not destroy the model:
    // its watch still holds it. One that failed or needs the user's voice keeps the slot.
    if (report.stage == MeetingReport::Stage::ready && background_.get() == model) background_.reset();
}

// Callers pass a pointer of their own, never the one inside watches_, since erasing the entry may
// release the last other share. The watch goes only if it belongs to this very model, so a
// successor for the same folder keeps its own.
void MeetingReports::drop(const std::shared_ptr<MeetingReportModel>& model) {
    model->cancel();
    const auto watch = watches_.find(model->folder());
    if (watch == watches_.end() || watch->second.model != model) return;
    QObject::disconnect(watch->second.connection);
    watches_.erase(watch);
}

void MeetingReports::notify(const MeetingReport& report, const QString& folder) {
    NotificationAccess& access = services_.notifications;
    // With the meetings window active the user is already looking at it, so no notification is
    // sent.
    if (!access.isAvailable() || isWindowKey()) return;
    const auto notice = MeetingNotices::notice(report);
    if (!notice) return;
    const NotificationRequest request{notificationPrefix + QFileInfo(folder).fileName(), notice->title, notice->body,
                                      true, {{"folder", folder}}};
    // The answer may come much later. The callback therefore captures no `this`, only a guarded
    // pointer to the access object and a copy of the request.
    access.request([access = QPointer(&access), request](bool granted) {
        if (!access) return;
        if (!granted) {
            Log::info("meeting: report notification skipped (not allowed)");
            return;
        }
        access->notifications().add(request, [title = request.title](std::optional<QString> error) {
            Log::info(error ? "meeting: notification failed: " + *error : "meeting: notified: " + title);
        });
    });
}

bool MeetingReports::isWindowKey() const { return window_ && window_->isActiveWindow(); }

void MeetingReports::show(const QString& f) {
    MeetingList& list = meetingList();
    // The list may already stand at this folder while the view was drawn from an earlier model, as
    // after a fresh start; the report side then has to be made again. shown_ is weak, so a model
    // that is gone locks to null and counts as different too.
    if (list.current() == f && view_ && shown_.lock() != current_)
        view_->showReportAgain();
    else
        list.setCurrent(f);
}

QWidget* MeetingReports::reportSide(const QString& folder, QWidget* parent) {
    if (!current_ || current_->folder() != QDir::cleanPath(folder)) return nullptr;
    auto* view = new MeetingReportView(*current_, services_.pasteboard, false, false, parent);
    new ModelHold(current_, view);
    // Remembered so that show() can tell whether the view on screen belongs to the current model.
    shown_ = current_;
    return view;
}

QRect MeetingReports::fitted(const QRect& workArea) {
    // The wanted size is cut to the screen less its margins, but never below the minimum. Height
    // also leaves room for the title bar, which a window's size in Qt does not include.
    const int width = std::max(kMinimumSize.width(), std::min(kSize.width(), workArea.width() - 2 * kScreenMargin));
    const int height = std::max(kMinimumSize.height(),
                                std::min(kSize.height(), workArea.height() - 2 * kScreenMargin - kTitleBar));
    // Where even the minimum does not fit, the title bar stays on the screen.
    return {std::max(workArea.x(), workArea.x() + (workArea.width() - width) / 2),
            std::max(workArea.y(), workArea.y() + (workArea.height() - height - kTitleBar) / 2), width, height};
}

void MeetingReports::makeWindow() {
    window_ = std::make_unique<StickerWindow>();
    window_->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                            Qt::WindowMinMaxButtonsHint);
    window_->setObjectName("meetingsWindow");
    window_->setWindowTitle("Meeting report");
    window_->setAccessibleName("Meeting report");
    window_->setMinimumSize(kMinimumSize);
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, Theme::paper.current());
    window_->setPalette(palette);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The callbacks test a guarded pointer, so one that is called after this object is gone does
    // nothing.
    QPointer<MeetingReports> self(this);
    view_ = new MeetingWindowView(
        meetingList(),
        [self](const QString& f) {
            if (self) self->open(f);
        },
        [self](const QString& f) {
            if (self) self->deleteMeeting(f);
        },
        [self](const QString& f, QWidget* parent) { return self ? self->reportSide(f, parent) : nullptr; },
        window_.get());
    layout->addWidget(view_);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen to measure, the window takes its wanted size at the origin.
    const QRect frame = screen ? fitted(screen->availableGeometry()) : QRect(QPoint(), kSize);
    window_->resize(frame.size());
    window_->move(frame.topLeft());
    // Closing only stops playback: the models, the list and the window stay, and work goes on.
    window_->onClosed = [self] {
        if (self && self->current_) self->current_->stopAudio();
    };
}

}  // namespace quillmore
