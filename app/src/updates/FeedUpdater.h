// Our software-update framework: checks the update feed once a day (when automatic checks are on)
// and whenever the user asks, shows what it found in its own window, downloads the update the user
// chose, installs it only after its Ed25519 signature verified against the key the app was built
// with, and has the new version started. The app's delegate hears every step.
#pragma once

#include "platform/Scheduler.h"
#include "platform/UpdateFramework.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

class QFile;
class QNetworkReply;

namespace quillmore {

class Clock;
class Settings;

// The framework's own windows.
class UpdateUserDriver {
public:
    virtual ~UpdateUserDriver() = default;
    // Shows an update; `reply(true)` installs it, `reply(false)` puts it off. Called once.
    virtual void showUpdateFound(const UpdateItem& item, const QString& currentVersion,
                                 std::function<void(bool install)> reply) = 0;
    virtual void showUpToDate(const QString& currentVersion) = 0;
    virtual void showProgress(const QString& stage) = 0;
    virtual void showError(const QString& message) = 0;
    virtual void dismiss() = 0;
};

// Puts a verified update in place.
class UpdateInstaller {
public:
    struct Result {
        std::optional<QString> executable;  // the new app to start
        std::optional<QString> error;
    };
    virtual ~UpdateInstaller() = default;
    virtual Result install(const QString& archive, const UpdateItem& item) = 0;
};

class FeedUpdater final : public QObject, public UpdateFramework {
    Q_OBJECT

public:
    struct Options {
        QUrl feed;
        QByteArray publicKey;    // 32 bytes; without a valid key nothing starts
        QString currentVersion;  // the build number of this app
        QString downloadFolder;  // private; downloads wait there until installed
        QString currentDisplayVersion;  // this app's version as people know it (2.4)
    };

    static constexpr std::chrono::hours checkInterval{24};
    static constexpr std::chrono::seconds firstCheckDelay{60};
    static constexpr std::chrono::milliseconds transferTimeout{60'000};

    FeedUpdater(Options options, Settings& settings, Clock& clock, Scheduler& scheduler, UpdateUserDriver& driver,
                UpdateInstaller& installer, std::function<void(const QString& executable)> relaunch,
                std::function<bool()> immediateFocus, QObject* parent = nullptr);
    ~FeedUpdater() override;

    void start() override;
    bool canCheckForUpdates() const override;
    bool automaticallyChecksForUpdates() const override;
    void setAutomaticallyChecksForUpdates(bool on) override;
    void checkForUpdates() override;
    QUrl feedURL() const override { return options_.feed; }

    // Runs a check of the given kind now (the schedule runs scheduled ones).
    void check(UpdateCheckKind kind);

private:
    enum class State {
        idle,
        checking,
        showing,    // the framework's window shows the update
        reminding,  // the app announces the update; a user check shows it
        downloading,
        installing,
    };

    // What the windows call the version the user has.
    QString shownVersion() const;
    void setState(State state);
    void scheduleNextCheck();
    void feedArrived(QNetworkReply* reply);
    void endCycle(const std::optional<QString>& error);
    void found(const UpdateItem& item, UpdateCheckKind kind);
    void show(const UpdateItem& item);
    void download();
    void downloaded(QNetworkReply* reply);
    void endSession();
    void abandon(const QString& message);

    Options options_;
    Settings& settings_;
    Clock& clock_;
    Scheduler& scheduler_;
    UpdateUserDriver& driver_;
    UpdateInstaller& installer_;
    std::function<void(const QString&)> relaunch_;
    std::function<bool()> immediateFocus_;
    QNetworkAccessManager network_;

    bool started_ = false;
    State state_ = State::idle;
    bool userInitiated_ = false;
    std::optional<UpdateItem> item_;
    quint64 session_ = 0;  // counts found updates, so a late answer to an older window is ignored
    ScheduledWork nextCheck_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QFile> downloadFile_;
};

}  // namespace quillmore
