// The menu's status line and the notification of a meeting's report, stage by stage and count by
// count.
#include "meetings/reports/MeetingNotices.h"

#include <gtest/gtest.h>

using namespace quillmore;
using Stage = MeetingReport::Stage;

namespace {

MeetingReport report(Stage stage, int mistakes = 0, int clarity = 0, int natural = 0, int phrases = 0, QString note = {}) {
    MeetingReport r;
    r.stage = stage;
    r.note = note;
    r.mistakes.resize(mistakes);
    r.clarity.resize(clarity);
    r.natural.resize(natural);
    r.phrases.resize(phrases);
    return r;
}

TEST(MeetingNotices, TheStatusLineFollowsTheStage) {
    const struct {
        MeetingReport report;
        MeetingStatus status;
    } cases[] = {
        {report(Stage::transcribing), {"Preparing your report\u2026", true}},
        {report(Stage::analyzing, 0, 0, 0, 0, "Checking what you said\u2026 2 of 5"), {"Checking what you said\u2026 2 of 5", true}},
        {report(Stage::needsYou), {"Your report needs you: which voice is yours?", false}},
        {report(Stage::ready), {"Report ready \u00B7 nothing to fix", false}},
        {report(Stage::ready, 1), {"Report ready \u00B7 1 thing to fix", false}},
        {report(Stage::ready, 3), {"Report ready \u00B7 3 things to fix", false}},
        {report(Stage::failed, 0, 0, 0, 0, "The recording has no sound."), {"The report couldn't be made.", false}},
    };
    for (const auto& c : cases) EXPECT_EQ(MeetingNotices::status(c.report), c.status) << c.status.text.toStdString();
}

TEST(MeetingNotices, OnlyAWaitingOrReadyReportNotifies) {
    using Notice = MeetingNotices::Notice;
    EXPECT_EQ(MeetingNotices::notice(report(Stage::needsYou)),
              (Notice{"Which voice is yours?", "Pick your voice, and your meeting report will be ready in a minute."}));
    const struct {
        MeetingReport report;
        QString body;
    } ready[] = {
        {report(Stage::ready, 0, 0, 0, 2), "0 things to fix \u00B7 2 phrases to borrow"},
        {report(Stage::ready, 1, 2, 3, 1),
         "1 thing to fix \u00B7 2 to make clearer \u00B7 3 to say more naturally \u00B7 1 phrase to borrow"},
        {report(Stage::ready), "0 things to fix"},
    };
    for (const auto& c : ready) EXPECT_EQ(MeetingNotices::notice(c.report), (Notice{"Your meeting report is ready", c.body}));
    for (Stage stage : {Stage::transcribing, Stage::analyzing, Stage::failed})
        EXPECT_FALSE(MeetingNotices::notice(report(stage)));
}

}  // namespace
