// The observable state of the menu panel and its action closures. The shell writes the state
// (the delegate and the features it installs) and the delegate installs the actions; the panel's
// views only read the state and call the actions. An assignment announces changed() only when
// the value differs, so that a status written again and again leaves the open panel as it is.
#pragma once

#include "base/MeetingStatus.h"
#include "engine/ModelState.h"
#include "engine/Models.h"
#include "fields/TextAccess.h"

#include <QDateTime>
#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

class MenuPanelModel : public QObject {
    Q_OBJECT

public:
    explicit MenuPanelModel(QObject* parent = nullptr) : QObject(parent) {}

    bool axTrusted() const { return axTrusted_; }
    void setAxTrusted(bool value) { assign(axTrusted_, value); }
    bool engineReady() const { return engineReady_; }
    void setEngineReady(bool value) { assign(engineReady_, value); }
    // The engine could not be started and nothing will try again until the user asks.
    bool engineGaveUp() const { return engineGaveUp_; }
    void setEngineGaveUp(bool value) { assign(engineGaveUp_, value); }
    // "ready", "loading", or another text shown as it is; "starting" until the first report.
    const QString& llmStatus() const { return llmStatus_; }
    void setLlmStatus(const QString& value) { assign(llmStatus_, value); }
    // The language model's state: the rows that need it say so while it is not ready.
    const ModelState::View& aiModel() const { return aiModel_; }
    void setAiModel(const ModelState::View& value) { assign(aiModel_, value); }
    // The application whose field is followed; empty when there is none.
    const QString& appID() const { return appID_; }
    void setAppID(const QString& value) { assign(appID_, value); }
    const QString& appName() const { return appName_; }
    void setAppName(const QString& value) { assign(appName_, value); }
    // A null icon when the application is not running or there is none.
    const QIcon& appIcon() const { return appIcon_; }
    void setAppIcon(const QIcon& value) {
        if (value.cacheKey() == appIcon_.cacheKey()) return;
        appIcon_ = value;
        emit changed();
    }
    bool hasField() const { return hasField_; }
    void setHasField(bool value) { assign(hasField_, value); }
    TextAccess access() const { return access_; }
    void setAccess(TextAccess value) { assign(access_, value); }
    // Why the learner data of this session will not be kept; none while it is.
    const std::optional<QString>& unsavedBecause() const { return unsavedBecause_; }
    void setUnsavedBecause(std::optional<QString> value) { assign(unsavedBecause_, std::move(value)); }
    const std::optional<StoreReset>& storeReset() const { return storeReset_; }
    void setStoreReset(std::optional<StoreReset> value) { assign(storeReset_, std::move(value)); }
    // What happened to an unreadable settings file, for the one opening of the panel that tells it.
    const std::optional<QString>& settingsNote() const { return settingsNote_; }
    void setSettingsNote(std::optional<QString> value) { assign(settingsNote_, std::move(value)); }
    int issueCount() const { return issueCount_; }
    void setIssueCount(int value) { assign(issueCount_, value); }
    const std::optional<Profile>& profile() const { return profile_; }
    void setProfile(std::optional<Profile> value) { assign(profile_, std::move(value)); }
    const std::optional<PracticeMix>& mix() const { return mix_; }
    void setMix(std::optional<PracticeMix> value) { assign(mix_, std::move(value)); }
    bool practicedToday() const { return practicedToday_; }
    void setPracticedToday(bool value) { assign(practicedToday_, value); }
    bool showPauseOptions() const { return showPauseOptions_; }
    void setShowPauseOptions(bool value) { assign(showPauseOptions_, value); }
    // None when live subtitles are not available here; else whether they run.
    std::optional<bool> subtitlesOn() const { return subtitlesOn_; }
    void setSubtitlesOn(std::optional<bool> value) { assign(subtitlesOn_, value); }
    // The bar is up but cannot hear: its sound could not be tapped or its recognizer failed.
    bool subtitlesFailed() const { return subtitlesFailed_; }
    void setSubtitlesFailed(bool value) { assign(subtitlesFailed_, value); }
    bool meetingAvailable() const { return meetingAvailable_; }
    void setMeetingAvailable(bool value) { assign(meetingAvailable_, value); }
    // The start of the meeting being recorded; none while none is.
    const std::optional<QDateTime>& meetingStarted() const { return meetingStarted_; }
    void setMeetingStarted(const std::optional<QDateTime>& value) { assign(meetingStarted_, value); }
    const QString& meetingNote() const { return meetingNote_; }
    void setMeetingNote(const QString& value) { assign(meetingNote_, value); }
    bool hasLastReport() const { return hasLastReport_; }
    void setHasLastReport(bool value) { assign(hasLastReport_, value); }
    const std::optional<MeetingStatus>& meetingStatus() const { return meetingStatus_; }
    void setMeetingStatus(std::optional<MeetingStatus> value) { assign(meetingStatus_, std::move(value)); }

    // The actions; each does nothing until the delegate installs its own. Main thread only.
    std::function<void()> practice = [] {};
    std::function<void(const QString& skill)> practiceSkill = [](const QString&) {};
    std::function<void()> progress = [] {};
    std::function<void()> settings = [] {};
    std::function<void(const QString& category)> lesson = [](const QString&) {};
    std::function<void()> chat = [] {};
    std::function<void()> toggleSubtitles = [] {};
    std::function<void()> toggleMeeting = [] {};
    std::function<void()> openReport = [] {};
    std::function<void()> checkSelection = [] {};
    std::function<void()> rewriteSelection = [] {};
    std::function<void()> explainSelection = [] {};
    std::function<void()> reviewIssues = [] {};
    // Opens Settings on its AI model pane.
    std::function<void()> setUpModel = [] {};
    // The end of the pause; none pauses until resumed.
    std::function<void(std::optional<QDateTime> until)> pause = [](std::optional<QDateTime>) {};
    std::function<void()> resume = [] {};
    std::function<void()> settingsChanged = [] {};
    std::function<void()> setUpAccess = [] {};
    // Launches the engine anew after it gave up.
    std::function<void()> retryEngine = [] {};
    std::function<void()> quit = [] {};

signals:
    void changed();

private:
    template <class T, class V>
    void assign(T& field, V&& value) {
        if (field == value) return;
        field = std::forward<V>(value);
        emit changed();
    }

    bool axTrusted_ = true;
    bool engineReady_ = false;
    bool engineGaveUp_ = false;
    QString llmStatus_ = "starting";
    ModelState::View aiModel_;
    QString appID_;
    QString appName_;
    QIcon appIcon_;
    bool hasField_ = false;
    TextAccess access_ = TextAccess::full;
    std::optional<QString> unsavedBecause_;
    std::optional<StoreReset> storeReset_;
    std::optional<QString> settingsNote_;
    int issueCount_ = 0;
    std::optional<Profile> profile_;
    std::optional<PracticeMix> mix_;
    bool practicedToday_ = true;
    bool showPauseOptions_ = false;
    std::optional<bool> subtitlesOn_;
    bool subtitlesFailed_ = false;
    bool meetingAvailable_ = false;
    std::optional<QDateTime> meetingStarted_;
    QString meetingNote_;
    bool hasLastReport_ = false;
    std::optional<MeetingStatus> meetingStatus_;
};

}  // namespace quillmore
