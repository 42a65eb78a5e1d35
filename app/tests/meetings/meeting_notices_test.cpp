// The menu's status line and the notification of a meeting's report, stage by stage and count by
// count.
#include "meetings/reports/MeetingNotices.h"

#include <gtest/gtest.h>

using namespace quillmore;
using Stage = MeetingReport::Stage;

namespace {

// Fills the four lists with default entries, because the notices tested here are compared by how
// many entries there are, not by their content. Callers therefore pass counts, not texts.
MeetingReport report(Stage stage, int mistakes = 0, int clarity = 0, int natural = 0, int phrases = 0, QString note = {}) {
    MeetingReport r;
    r.stage = stage;
    r.note = note;
    r.mistakes.resize(mistakes);
    r.clarity.resize(clarity);
    r.natural.resize(natural);
    r.phrases.resize(phrases);
    // Six checked sentences keep an empty ready report in the "nothing to fix" wording. With none
    // checked, the same report would read "nothing could be checked", as the coverage cases
    // further down expect.
    r.checked = 6;
    return r;
}

// A ready report with `mistakes` mistakes, of whose user's sentences `checked` were checked and
// `unclear` left out, by the rules alone when `rulesOnly`.
MeetingReport covered(qint64 checked, qint64 unclear, bool rulesOnly, int mistakes = 0) {
    MeetingReport r = report(Stage::ready, mistakes);
    r.checked = checked;
    r.skippedUnclear = unclear;
    r.rulesOnly = rulesOnly;
    return r;
}

TEST(MeetingNotices, TheStatusLineFollowsTheStage) {
    // An analyzing report shows its own note as the status, while a failed one replaces its note
    // with a fixed sentence. The flag beside the text is true just for the two stages in which
    // work is still going on.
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
    // The count of mistakes is named even at zero, but the other three counts appear only when
    // they are above zero. One mistake gives "1 thing" and one phrase "1 phrase", so singular and
    // plural are both covered.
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

TEST(MeetingNotices, AReadyReportNamesWhatTheCheckCovered) {
    // The limit on coverage is named once more sentences were unclear than checked: 3 checked and
    // 3 unclear say nothing of it, while 2 and 7 give "only 2 of 9", the total being 2 + 7. With
    // none checked, that one message replaces both the count and the limit. When both limits
    // apply, the sentence count comes before the grammar rules.
    const struct {
        const char* name;
        MeetingReport report;
        QString status, body;
    } cases[] = {
        {"all checked, none found", covered(6, 2, false), "Report ready \u00B7 nothing to fix", "0 things to fix"},
        {"as many unclear as checked", covered(3, 3, false, 1), "Report ready \u00B7 1 thing to fix", "1 thing to fix"},
        {"every sentence unclear", covered(0, 7, false), "Report ready \u00B7 nothing could be checked",
         "Nothing could be checked"},
        {"nothing long enough", covered(0, 0, false), "Report ready \u00B7 nothing could be checked",
         "Nothing could be checked"},
        {"mostly unclear, none found", covered(2, 7, false),
         "Report ready \u00B7 nothing found in what was checked",
         "Nothing found in what was checked \u00B7 only 2 of 9 sentences could be checked"},
        {"mostly unclear, two found", covered(2, 7, false, 2), "Report ready \u00B7 2 things to fix",
         "2 things to fix \u00B7 only 2 of 9 sentences could be checked"},
        {"no model, none found", covered(6, 0, true), "Report ready \u00B7 nothing found in what was checked",
         "Nothing found in what was checked \u00B7 checked by the grammar rules only"},
        {"no model, one found", covered(6, 0, true, 1), "Report ready \u00B7 1 thing to fix",
         "1 thing to fix \u00B7 checked by the grammar rules only"},
        {"no model, mostly unclear", covered(1, 4, true), "Report ready \u00B7 nothing found in what was checked",
         "Nothing found in what was checked \u00B7 only 1 of 5 sentences could be checked \u00B7 checked by the "
         "grammar rules only"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeetingNotices::status(c.report).text, c.status) << c.name;
        const auto notice = MeetingNotices::notice(c.report);
        // The notice is optional, so a missing one has to end the test here, before its body is
        // read below.
        ASSERT_TRUE(notice) << c.name;
        EXPECT_EQ(notice->body, c.body) << c.name;
    }
}

}  // namespace
