// The practice card, made anew from the model at a refresh that changes what it shows: today's mix
// (its proportional bar, the legend of its skills, the reason and the start button) or all caught
// up, the meeting block, live subtitles, the practice chat and the learner's focus area with its
// lesson. A refresh that shows the same keeps the widgets, so that a press on one, the keyboard
// focus and a screen reader's place outlive it.
#pragma once

#include "base/MeetingStatus.h"
#include "engine/Models.h"
#include "platform/Appearance.h"
#include "panel/PanelBlocks.h"

#include <QTimer>

#include <optional>

namespace quillmore {

class Clock;
class MenuPanelModel;
class Microphones;
class SectionKit;

class PracticeSection : public SectionCard {
public:
    PracticeSection(MenuPanelModel& model, Clock& clock, SectionKit& kit, QWidget* parent);
    // The meeting block's microphone menu chooses among these; none: no menu.
    void setMicrophones(Microphones* microphones);
    void refresh();

private:
    // Everything the rows show; the rows are made again only when it differs.
    struct Shown {
        std::optional<PracticeMix> mix;
        QString nextReview;
        bool meetingAvailable = false;
        bool recording = false;
        Microphones* microphones = nullptr;
        std::optional<MeetingStatus> meetingStatus;
        QString meetingNote;
        bool hasLastReport = false;
        std::optional<bool> subtitlesOn;
        bool subtitlesFailed = false;
        bool modelReady = false;
        QString focus;
        // The symbols are drawn in the scheme's colours when they are made.
        ColorScheme scheme = ColorScheme::noPreference;
        bool operator==(const Shown&) const = default;
    };
    Shown shownNow() const;
    void rebuild(const Shown& shown);
    // Hides the rows of the last refresh and lets them go.
    void clear();
    QWidget* row(int spacing);
    void addMix(const PracticeMix& mix);
    void addCaughtUp(const QString& nextReview);
    void addMeeting();
    QWidget* meetingTitle(QWidget* block, bool recording);
    QWidget* meetingStatus(QWidget* block);
    void addSubtitles(bool on);
    void addChat(bool modelReady);
    void addFocus(const QString& category, bool modelReady);
    void tickRecording();

    MenuPanelModel& model_;
    Clock& clock_;
    SectionKit& kit_;
    Microphones* microphones_ = nullptr;
    // The meeting's title while one is recorded, which counts its time each second.
    QLabel* recordingLine_ = nullptr;
    QTimer recordingTimer_;
    std::optional<Shown> shown_;
};

}  // namespace quillmore
