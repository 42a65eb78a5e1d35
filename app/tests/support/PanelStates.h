// The menu panel's tallest state, for the screen test that fits it to small screens and the
// screenshot tool that draws it.
#pragma once

#include "panel/MenuPanelModel.h"

namespace quillmore::testing {

// Everything the panel can show at once: the engine's banner and the three notes, the pause options,
// a focused field with its access note and issues, a practice mix of six skills with its reason,
// the meeting block with its status and note, and the subtitle, chat and focus lines.
inline void tallestPanel(MenuPanelModel& m) {
    m.setEngineReady(false);
    m.setEngineGaveUp(true);
    m.setUnsavedBecause(QString("the database ~/.local/share/Quillmore/quillmore.sqlite cannot be opened"));
    m.setStoreReset(StoreReset{"~/.local/share/Quillmore/quillmore.sqlite.damaged", "the file was damaged"});
    m.setSettingsNote(QString("Your settings file could not be read, so the last good copy was used."));
    m.setShowPauseOptions(true);
    m.setAppID("org.gnome.TextEditor");
    m.setAppName("Text Editor");
    m.setAccess(TextAccess::noPositions);
    m.setHasField(true);
    m.setIssueCount(3);
    PracticeMix mix;
    mix.total = 14;
    mix.minutes = 9;
    mix.skills = {{"verb_tense", 3}, {"articles", 3}, {"prepositions", 2},
                  {"word_choice", 2}, {"agreement", 2}, {"punctuation", 2}};
    mix.reason = "Verb tenses keep coming back in your messages this week.";
    m.setMix(mix);
    m.setPracticedToday(false);
    Profile profile;
    profile.due = 14;
    profile.focus = {{"verb_tense", 6, "up"}};
    m.setProfile(profile);
    m.setMeetingAvailable(true);
    m.setHasLastReport(true);
    m.setMeetingStatus(MeetingStatus{"Analysing Tuesday's standup: 3 of 5 steps", true});
    m.setMeetingNote("The last meeting was too short for a report.");
    m.setSubtitlesOn(false);
}

}  // namespace quillmore::testing
