// The "Network activity" window's page: what never leaves the computer, the live connections of
// the app and its engine, every request the log holds (each opening to show what was sent and
// why), and how to watch the traffic with the system's own tools. It shows the activity model
// and the log and changes neither; its own state is which rows are open and which copy button
// copied last. The text builders are public so that their wording is tested alone.
#pragma once

#include "network/GoesOnline.h"
#include "network/NetworkActivityModel.h"
#include "network/NetworkLog.h"

#include <QLocale>
#include <QSet>
#include <QTimeZone>
#include <QWidget>

#include <optional>

class QLabel;
class QVBoxLayout;

namespace quillmore {

class Clock;
class FileReveal;
class ModelState;
class LinkAction;
class LiveDot;
class Pasteboard;
class Scheduler;

class NetworkActivityView : public QWidget {
    Q_OBJECT

public:
    struct Services {
        NetworkActivityModel& model;
        NetworkLog& log;
        Pasteboard& pasteboard;
        Scheduler& scheduler;
        Clock& clock;
        FileReveal& reveal;
        // Where the checks run, and what this build goes online for.
        const ModelState& modelState;
        GoesOnline::Uses uses;
    };

    NetworkActivityView(Services services, bool scrolls, QWidget* parent = nullptr);

    static constexpr int kCopiedMs = 1500;
    static constexpr const char* kLogKey = "log";
    static constexpr const char* kCommandKey = "command";

    // Its content, for tests and the screenshots.
    const QSet<QUuid>& expanded() const { return expanded_; }
    void toggle(const QUuid& entry);
    const std::optional<QString>& copied() const { return copied_; }
    void copy(const QString& text, const QString& key);
    LinkAction* copyLogButton() const { return copyLog_; }
    LinkAction* copyCommandButton() const { return copyCommand_; }
    LinkAction* showFileButton() const { return showFile_; }
    LiveDot* liveDot() const { return liveDot_; }
    // The live card's box ("No internet connections…", the unreadable notice); empty with rows.
    const QString& liveBox() const { return liveBox_; }
    // The note under what never leaves the computer: where checks run and what goes online.
    QString staysNote() const;
    // The rows shown, top to bottom: the connections' and the requests' accessible names.
    QStringList connectionRows() const;
    QStringList requestRows() const;

    // The command that shows the app's connections, as the page prints and copies it.
    static QString command();
    static QString watchedText(const QList<WatchedProcess>& watched, const QLocale& locale = QLocale());
    static QString countText(const NetworkLog& log, const QTimeZone& zone, const QLocale& locale = QLocale());
    static QString shortURL(const QString& url);
    static QString when(const QDateTime& date, const QDateTime& now, const QLocale& locale = QLocale());
    static QString whenText(const NetworkLog::Entry& entry, const QDateTime& now, const QLocale& locale = QLocale());
    static QString sizes(const NetworkLog::Entry& entry);
    static QString answer(const NetworkLog::Entry& entry);
    // "Sent as JSON, <size> in all." under the sent items; empty when nothing but the address went.
    static QString sentTotal(const NetworkLog::Entry& entry);
    // A connection row's second line, its state and its traffic.
    static QString endpointText(const NetworkActivityModel::Seen& seen);
    static QString stateText(const NetworkActivityModel::Seen& seen, const QTimeZone& zone,
                             const QLocale& locale = QLocale());
    static QString traffic(const NetworkActivityModel::Seen& seen);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* header();
    QWidget* staysHere();
    QWidget* liveCard();
    QWidget* requestsCard();
    QWidget* checkYourself();
    QWidget* connectionRow(const NetworkActivityModel::Seen& seen);
    QWidget* requestRow(const NetworkLog::Entry& entry);
    QWidget* details(const NetworkLog::Entry& entry);
    void showStaysNote();
    void showLive();
    void showRequests();
    void showCopied();

    Services services_;
    QSet<QUuid> expanded_;
    std::optional<QString> copied_;
    QLabel* staysNote_ = nullptr;
    QLabel* since_ = nullptr;
    LiveDot* liveDot_ = nullptr;
    QVBoxLayout* liveBody_ = nullptr;
    QString liveBox_;
    QLabel* watched_ = nullptr;
    QLabel* count_ = nullptr;
    LinkAction* copyLog_ = nullptr;
    LinkAction* showFile_ = nullptr;
    QVBoxLayout* requestsBody_ = nullptr;
    LinkAction* copyCommand_ = nullptr;
};

}  // namespace quillmore
