// The app's one object around the software-update framework: it starts the framework only when the
// build names an update feed, mirrors whether a check can start now, turns updates found by
// scheduled checks into a card in the menu panel instead of a window, and records every feed
// request and download in the request log.
#pragma once

#include "base/RequestLog.h"
#include "platform/UpdateFramework.h"

#include <QObject>
#include <QVariantMap>

#include <optional>

namespace quillmore {

class Updater : public QObject, public UpdateFrameworkDelegate {
    Q_OBJECT

public:
    // The note on every feed request in the request log.
    static const QString checkNote;

    // `framework` is none when the build names no feed; `log` none while the app keeps no log.
    Updater(UpdateFramework* framework, RequestLog* log, QObject* parent = nullptr);

    // Whether the information dictionary names an update feed.
    static bool isConfigured(const QVariantMap& info);
    bool isConfigured() const { return framework_ != nullptr; }

    // The display version of an update waiting to be announced; none when there is none.
    const std::optional<QString>& available() const { return available_; }
    // Whether the framework could check now; false while it does not run.
    bool canCheck() const { return canCheck_; }
    bool automaticallyChecks() const;
    void setAutomaticallyChecks(bool on);

    void start();
    // The user asks for a check: the framework shows its windows.
    void checkNow();

    // UpdateFrameworkDelegate
    void willCheck(UpdateCheckKind kind) override;
    QList<FeedParameter> feedParameters() override;
    void didLoadFeed() override;
    void didFinishCycle(const std::optional<QString>& error) override;
    void willDownload(const UpdateItem& item, const QUrl& address) override;
    void didDownload(const UpdateItem& item) override;
    void didFailDownload(const UpdateItem& item, const QString& error) override;
    bool supportsGentleReminders() override { return true; }
    bool shouldShowScheduledUpdate(const UpdateItem& item, bool immediateFocus) override;
    void willHandleShowingUpdate(bool handleShowing, const UpdateItem& item) override;
    void didReceiveUserAttention(const UpdateItem& item) override;
    void willEndSession() override;

    // The size of a download as the purpose line shows it ("24.3 MB").
    static QString byteCount(qint64 bytes);

signals:
    void changed();

private:
    void logCheck();
    void setAvailable(std::optional<QString> version);

    UpdateFramework* framework_;
    RequestLog* log_;
    std::optional<QString> available_;
    bool canCheck_ = false;
    bool userStartedCheck_ = false;
    std::optional<QUuid> checkLog_;
    std::optional<QUuid> downloadLog_;
};

}  // namespace quillmore
