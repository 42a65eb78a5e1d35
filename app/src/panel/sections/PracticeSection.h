// The practice card, made anew at each refresh from the model: today's mix (its proportional bar,
// the legend of its skills, the reason and the start button) or all caught up, the meeting block,
// live subtitles, the practice chat and the learner's focus area with its lesson.
#pragma once

#include "core/Models.h"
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
    void rebuild();

private:
    // Hides the rows of the last refresh and lets them go.
    void clear();
    QWidget* row(int spacing);
    void addMix(const PracticeMix& mix);
    void addCaughtUp(const std::optional<PracticeMix>& mix);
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
};

}  // namespace quillmore
