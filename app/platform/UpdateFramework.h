// The software-update framework: it reads the update feed, checks on its own schedule or when the
// user asks, shows its own windows, downloads an update and installs it. The app's part is the
// delegate: it hears each step (to record the requests it makes, and to announce an update itself
// instead of letting the framework interrupt the user) and adds parameters to the feed request.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace quillmore {

// One published version, as the feed gives it.
struct UpdateItem {
    QString displayVersion;    // for people, such as 2.4
    QString version;           // the build number the app compares
    qint64 contentLength = 0;  // bytes of the download, 0 when unknown
    QUrl url;                  // the download
    QByteArray signature;      // Ed25519 signature of the downloaded file
    QString notes;             // what is new, plain text
};

enum class UpdateCheckKind {
    userInitiated,  // the user asked
    scheduled,      // the framework's background check
};

// A query item the app adds to the feed request.
struct FeedParameter {
    QString key;
    QString value;
    QString displayKey;
    QString displayValue;
};

class UpdateFrameworkDelegate {
public:
    virtual ~UpdateFrameworkDelegate() = default;
    virtual void willCheck(UpdateCheckKind kind) = 0;
    virtual QList<FeedParameter> feedParameters() = 0;
    virtual void didLoadFeed() = 0;
    // The check cycle ended; `error` when it failed.
    virtual void didFinishCycle(const std::optional<QString>& error) = 0;
    virtual void willDownload(const UpdateItem& item, const QUrl& address) = 0;
    virtual void didDownload(const UpdateItem& item) = 0;
    virtual void didFailDownload(const UpdateItem& item, const QString& error) = 0;
    // Whether the app may announce updates of scheduled checks itself (gentle reminders).
    virtual bool supportsGentleReminders() = 0;
    // Whether the framework should show an update a scheduled check found; `immediateFocus`
    // tells whether the app is in front right now.
    virtual bool shouldShowScheduledUpdate(const UpdateItem& item, bool immediateFocus) = 0;
    // The framework shows the update itself (`handleShowing`), or leaves it to the app.
    virtual void willHandleShowingUpdate(bool handleShowing, const UpdateItem& item) = 0;
    virtual void didReceiveUserAttention(const UpdateItem& item) = 0;
    virtual void willEndSession() = 0;
};

class UpdateFramework {
public:
    virtual ~UpdateFramework() = default;
    // Starts the schedule of background checks.
    virtual void start() = 0;
    // Whether a check can begin now (the framework runs and no check or download is under way).
    virtual bool canCheckForUpdates() const = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;
    // A check the user asked for; the framework shows its windows.
    virtual void checkForUpdates() = 0;
    virtual QUrl feedURL() const = 0;

    UpdateFrameworkDelegate* delegate = nullptr;
    // Each change of canCheckForUpdates(); on the main thread.
    std::function<void(bool)> onCanCheckChange;
};

}  // namespace quillmore
