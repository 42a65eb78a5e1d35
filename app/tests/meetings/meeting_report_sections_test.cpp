// The report page's sections on their fixtures: the voice chooser, the statistics and summary, the
// mistakes with their marked fixes and the clarity questions, the natural wordings and phrases,
// and the transcript folded and unfolded.
#include "ReportViewFixture.h"

#include "meetings/reports/ReportBlocks.h"
#include "ui/TextLabels.h"

#include <QListView>
#include <QMouseEvent>
#include <QTest>

using namespace quillmore;
using namespace quillmore::testing;
using Stage = MeetingReport::Stage;
using NoteKind = MeetingReport::Note::Kind;

namespace {

using ReportSections = ReportViewFixture;

// The runs of styled text as "text|style" pieces: s struck, u underlined, and the colour's name.
QStringList runs(const StyledText& text) {
    QStringList out;
    // Runs are kept apart and not joined, so the tests also notice where the text is split. A
    // colour other than the three named here leaves the style without a name, which is how
    // ordinary text appears as "there|".
    for (const TextRun& run : text.runs) {
        QString style;
        if (run.struck) style += "s";
        if (run.underline) style += "u";
        if (run.color == Theme::pink.strong) style += "pink";
        if (run.color == Theme::mint.strong) style += "mint";
        if (run.color == Theme::lilac.strong) style += "lilac";
        out.append(run.text + "|" + style);
    }
    return out;
}

QStringList stats(const QWidget* row) {
    QStringList out;
    // Finds the cards by object name and reads each as "value label", in the order of the widget
    // tree. Both labels must exist in each card, since they are read without a check.
    for (const QWidget* card : row->findChildren<QWidget*>("stat"))
        out.append(card->findChild<QLabel*>("value")->text() + " " + card->findChild<QLabel*>("label")->text());
    return out;
}

// ---- Choosing the user's voice ---------------------------------------------------------------

TEST_F(ReportSections, TheChooserExplainsWhatTheTranscriptKnows) {
    // The help text depends on how the recording was made and on how sure the transcript is. A
    // likely match takes the place of the ordinary wording for a call, and changing voices on a
    // finished report has a wording of its own.
    MeetingTranscript room = call();
    room.mode = "room";
    MeetingTranscript maybe = call();
    maybe.youBy = "maybe";
    const struct {
        const char* name;
        MeetingTranscript transcript;
        bool changingYou;
        QString begins;
        QString confirm;
        bool cancel;
    } cases[] = {
        {"changing voices", call(), true, "Tick every voice that's yours, then check again.", "Check again", true},
        {"a likely match", maybe, false, "This sounds a lot like you (marked \u201CYou\u201D)", "Make the report", false},
        {"a call", call(), false, "More than one person was near your microphone.", "Make the report", false},
        {"a room", room, false, "Everyone was on one microphone.", "Make the report", false},
    };
    for (const auto& c : cases) {
        MeetingReport r = ready(c.transcript);
        // The chooser opens in two ways: a waiting report shows it by itself, while a ready one
        // shows it only when the page is told that the voices are being changed.
        r.stage = c.changingYou ? Stage::ready : Stage::needsYou;
        show(r, false, c.changingYou);
        QWidget* panel = view->piece("whoIsYou");
        ASSERT_TRUE(panel) << c.name;
        // Taking the value with a default gives an empty string when there is no help text, so the
        // check fails with the case's name instead of reading past the list.
        EXPECT_TRUE(texts(panel, "help").value(0).startsWith(c.begins)) << c.name;
        EXPECT_EQ(button("confirm", panel)->text(), c.confirm) << c.name;
        // Cancel is offered only where there is a finished report to go back to. A report still
        // waiting for the choice has none.
        EXPECT_EQ(button("cancel", panel) != nullptr, c.cancel) << c.name;
    }
}

TEST_F(ReportSections, EachVoiceSaysWhereItWasHeardAndStartsTickedWhenItIsTheUsers) {
    MeetingTranscript t = call();
    // Even an unconfirmed match starts ticked, so the user can accept it with one press of the
    // main button.
    t.youBy = "maybe";
    MeetingReport r = ready(t);
    r.stage = Stage::needsYou;
    show(r);
    QWidget* panel = view->piece("whoIsYou");
    QStringList heads;
    QList<bool> ticked;
    // The heading is taken as the first label inside each voice, so a label added before it would
    // break this check. Whether a voice is ticked is read from the button's symbol.
    for (QWidget* voice : panel->findChildren<QWidget*>("voice")) {
        heads.append(voice->findChildren<QLabel*>().first()->text());
        ticked.append(voice->findChild<StickerButton*>("thatsMe")->symbol() == "circle-check");
    }
    EXPECT_EQ(heads, (QStringList{"You \u00B7 1 min \u00B7 your microphone",
                                  "\U0001F98A Person 1 \u00B7 1 min \u00B7 the call",
                                  "\U0001F43C Person 2 \u00B7 20 s \u00B7 your microphone"}));
    EXPECT_EQ(ticked, (QList<bool>{true, false, false}));

    // With a single microphone for the whole room, the side a voice was heard on tells nothing, so
    // the heading stops after the time.
    t.mode = "room";
    r.transcript = t;
    show(r);
    EXPECT_EQ(view->piece("whoIsYou")->findChildren<QWidget*>("voice").at(1)->findChildren<QLabel*>().first()->text(),
              "\U0001F98A Person 1 \u00B7 1 min");
}

TEST_F(ReportSections, TogglesPickTheVoicesAndTheMainButtonNeedsOne) {
    MeetingReport r = ready();
    r.stage = Stage::needsYou;
    show(r);
    // The button is looked up again for each press, so no pointer is kept from one press to the
    // next while the panel changes.
    const auto toggle = [this](int voice) {
        return view->piece("whoIsYou")->findChildren<QWidget*>("voice").at(voice)->findChild<QAbstractButton*>("thatsMe");
    };
    // The choice starts as the transcript's {0}, becomes empty here and then grows to {104} and
    // {1, 104}. With an empty set the main button is disabled, so a report cannot be made for
    // nobody.
    press(toggle(0));  // unticks the user
    EXPECT_EQ(view->picked(), QSet<qint64>{});
    EXPECT_FALSE(button("confirm")->isEnabled());
    press(toggle(2));
    press(toggle(1));
    EXPECT_EQ(view->picked(), (QSet<qint64>{1, 104}));
    EXPECT_TRUE(button("confirm")->isEnabled());

    press(button("confirm"));
    // Confirming clears the page's own choice and leaves the result in the model. Voice 104 was
    // ticked first, yet 1 becomes the main voice, so the order of ticking does not decide it.
    EXPECT_EQ(view->picked(), std::nullopt);
    EXPECT_EQ(model->report().transcript->you, 1);
    EXPECT_EQ(model->report().transcript->youBy, "picked");
    EXPECT_EQ(model->report().stage, Stage::ready);  // the analysis ran on the scripted engine
}

TEST_F(ReportSections, CancelLeavesTheReportAndReopeningShowsTheTranscriptsChoice) {
    show(ready());
    const MeetingReport before = model->report();
    press(button("pickYourVoice"));
    press(view->piece("whoIsYou")->findChildren<QWidget*>("voice").at(1)->findChild<QAbstractButton*>("thatsMe"));
    // Ticking adds to the transcript's choice and does not replace it: voice 0 was already the
    // user's, so voice 1 joins it.
    EXPECT_EQ(view->picked(), (QSet<qint64>{0, 1}));
    press(button("cancel"));
    EXPECT_FALSE(view->changingYou());
    EXPECT_EQ(model->report(), before);
    press(button("pickYourVoice"));
    // No value means that nothing has been picked since the chooser opened, which differs from an
    // empty set, where the user unticked everyone. The ticks then follow the transcript, so the
    // abandoned voice 1 shows an open circle again.
    EXPECT_EQ(view->picked(), std::nullopt);
    EXPECT_EQ(view->piece("whoIsYou")->findChildren<QWidget*>("voice").at(1)->findChild<StickerButton*>("thatsMe")->symbol(),
              "circle");
}

TEST(ReportSamples, TheLongestLongerLinesInTheOrderSpoken) {
    MeetingTranscript t;
    const auto line = [](qint64 id, qint64 speaker, double start, double length, const char* text) {
        return MeetingTranscript::Line{id, speaker, start, start + length, text, 1};
    };
    t.lines = {line(0, 1, 0, 9, "Only three words"),  // too short however long
               line(1, 1, 10, 2, "one two three four"),
               line(2, 1, 20, 5, "one two three four"),
               line(3, 2, 30, 8, "another voice says this"),
               line(4, 1, 40, 4, "one  two three four"),  // a double space makes no word
               line(5, 1, 50, 4, "one two three four"),   // as long as 4: the earlier one wins
               line(6, 1, 60, 1, "one two three four")};
    QList<qint64> ids;
    for (const auto& sample : MeetingReportView::samples(t, 1)) ids.append(sample.id);
    EXPECT_EQ(ids, (QList<qint64>{2, 4, 5}));
    // A voice without lines gives an empty list and not an error.
    EXPECT_TRUE(MeetingReportView::samples(t, 7).isEmpty());
}

// ---- Statistics and summary ------------------------------------------------------------------

TEST_F(ReportSections, TheStatisticsCards) {
    // Replaces the speakers of the fixture's call so that each case controls the words and seconds
    // behind the cards. The transcript's lines stay as they were, since the share and the rate
    // come from the speakers' totals.
    const auto transcript = [](qint64 mineWords, double mineSeconds, qint64 otherWords, bool hasYou) {
        MeetingTranscript t = call();
        t.speakers = {{0, "You", mineSeconds, mineWords, std::nullopt}, {1, "Person 1", 10, otherWords, std::nullopt}};
        if (!hasYou) t.you.reset();
        return t;
    };
    // The share counts words, not time: 45 of 90 is 50%, and 1 of 8 is 12.5%, shown as 13. The
    // rate is words over minutes, so 45 words in 30 seconds give 90. It is left out when the user
    // spoke too briefly or is unknown. A meeting without words shows 0%, where a plain division
    // would have no result, and the card for things to fix waits until the report is ready.
    const struct {
        const char* name;
        MeetingTranscript transcript;
        Stage stage;
        qsizetype mistakes;
        QStringList cards;
    } cases[] = {
        {"a rate of 90", transcript(45, 30, 45, true), Stage::ready, 0,
         {"50% of the talking was you", "90 words a minute", "2 voices", "0 things to fix"}},
        {"20 seconds are too few for a rate", transcript(45, 20, 45, true), Stage::ready, 1,
         {"50% of the talking was you", "2 voices", "1 thing to fix"}},
        {"12.5 rounds up", transcript(1, 5, 7, true), Stage::ready, 2,
         {"13% of the talking was you", "2 voices", "2 things to fix"}},
        {"nobody is the user", transcript(45, 30, 45, false), Stage::ready, 0,
         {"0% of the talking was you", "2 voices", "0 things to fix"}},
        {"nobody said a word", transcript(0, 0, 0, true), Stage::analyzing, 1, {"0% of the talking was you", "2 voices"}},
    };
    for (const auto& c : cases) {
        MeetingReport r = ready(c.transcript);
        r.stage = c.stage;
        for (qsizetype i = 0; i < c.mistakes; ++i) r.mistakes.append(mistake(i, "I has it.", 2, 5, "have"));
        show(r);
        EXPECT_EQ(stats(view->piece("stats")), c.cards) << c.name;
    }
    // With the other speaker gone, the user still has a rate, so the cards are share, rate and
    // voices, and the count of voices stands at index 2.
    MeetingTranscript one = transcript(45, 30, 0, true);
    one.speakers.removeLast();
    show(ready(one));
    EXPECT_EQ(stats(view->piece("stats")).value(2), "1 voice");
}

TEST(ReportNotes, ATasksOwnerLeavesTheTextBesideTheTag) {
    // The owner is removed only when the text begins with that exact name followed by "will", in
    // lower case, and what remains gets a capital first letter. "Will" with a capital does not
    // match, and without an owner the text stays whole, because there would be no tag to name the
    // person.
    const struct {
        const char* text;
        std::optional<QString> who;
        const char* shown;
    } cases[] = {
        {"Person 2 will send the slides", "Person 2", "Send the slides"},
        {"Person 2 Will call", "Person 2", "Person 2 Will call"},
        {"Person 2 will ", "Person 2", ""},
        {"Person 2 will send the slides", std::nullopt, "Person 2 will send the slides"},
        {"You will book the room", "Person 2", "You will book the room"},
    };
    for (const auto& c : cases) {
        const MeetingReport::Note note{1, NoteKind::task, c.text, 0, c.who};
        EXPECT_EQ(MeetingReportView::noteText(note), c.shown) << c.text;
    }
}

TEST_F(ReportSections, TheSummaryGroupsItsNotesAndCopiesItself) {
    recordings();
    MeetingReport r = ready();
    r.about = "Planning the launch.";
    // The notes are listed out of order on purpose: the page shows facts first, then tasks, then
    // ideas, and keeps the given order inside a group.
    r.notes = QList<MeetingReport::Note>{{1, NoteKind::idea, "A beta for partners.", 1, {}},
                                         {2, NoteKind::task, "Person 2 will send the slides", 2, "Person 2"},
                                         {3, NoteKind::fact, "Launch is in May.", 0, {}},
                                         {4, NoteKind::task, "Ana will book the room", 99, "Ana"}};
    show(r);
    QWidget* summary = view->piece("summary");
    EXPECT_EQ(texts(summary, "about"), QStringList{"Planning the launch."});
    EXPECT_EQ(texts(summary, "groupTitle"), (QStringList{"KEY FACTS", "TO DO", "IDEAS DISCUSSED"}));
    EXPECT_EQ(texts(summary, "noteText"),
              (QStringList{"Launch is in May.", "Send the slides", "Book the room", "A beta for partners."}));
    QStringList tags;
    for (const Tag* tag : summary->findChildren<Tag*>("who")) tags.append(tag->text());
    // An owner who is one of the voices is shown with that voice's animal. A name that matches no
    // speaker is shown plain.
    EXPECT_EQ(tags, (QStringList{"\U0001F43C Person 2", "Ana"}));
    // A moment for each note whose line is in the transcript; line 99 has none.
    QStringList moments;
    for (const auto* moment : summary->findChildren<report::ListenButton*>("moment")) moments.append(*moment->label());
    EXPECT_EQ(moments, (QStringList{"0:00", "0:12", "0:02"}));

    press(button("copy", summary));
    // Compares with the model's own text, so this checks that the button copies that summary and
    // leaves its wording to other tests.
    EXPECT_EQ(pasteboard.text(), model->report().summaryText());
}

// ---- Mistakes and clarity --------------------------------------------------------------------

TEST(ReportFixes, TrackChangesMarksTheFixInPlace) {
    // The range runs from start up to but not including end: 7 to 11 covers "went". The old words
    // are struck in pink and the new ones underlined in mint. The emoji takes two UTF-16 units,
    // which puts "has" at 5 to 8 where counting characters would give 4 to 7. An empty replacement
    // adds no mint run. A range that does not fit the sentence leaves it whole and unmarked, so
    // bad offsets cannot cut the text.
    const struct {
        const char* name;
        QString sentence;
        qint64 start, end;
        QString replacement;
        QStringList runs;
    } cases[] = {
        {"a word replaced", "I have went there", 7, 11, "gone",
         {"I have |", "went|spink", " |", "gone|umint", " there|"}},
        {"offsets count UTF-16 units", "\U0001F642 I has", 5, 8, "have",
         {"\U0001F642 I |", "has|spink", " |", "have|umint"}},
        {"a word removed", "I have went there", 7, 12, "", {"I have |", "went |spink", "there|"}},
        {"a word inserted", "I went there", 2, 2, "have", {"I |", " |", "have|umint", "went there|"}},
        {"a start before the sentence", "I went", -1, 2, "x", {"I went|"}},
        {"an end past the sentence", "I went", 2, 7, "x", {"I went|"}},
        {"an end before the start", "I went", 4, 2, "x", {"I went|"}},
    };
    for (const auto& c : cases) {
        MeetingReport::Mistake m;
        m.sentence = c.sentence;
        m.issue.start = c.start;
        m.issue.end = c.end;
        m.replacement = c.replacement;
        EXPECT_EQ(runs(MeetingReportView::trackChanges(m)), c.runs) << c.name;
    }
}

TEST(ReportFixes, CategoryAndClarityLabels) {
    // A category is turned into words by splitting at the underscore and giving each word one
    // capital, so even "SPELLING" becomes "Spelling". "other" is the exception, since by itself it
    // would tell the user nothing.
    const std::pair<const char*, const char*> categories[] = {
        {"other", "Grammar"}, {"word_choice", "Word Choice"}, {"verb_tense", "Verb Tense"}, {"SPELLING", "Spelling"}};
    for (const auto& [category, label] : categories) EXPECT_EQ(MeetingReportView::categoryName(category), label);
    const std::pair<const char*, const char*> clarity[] = {
        {"connector", "Linking word"},        {"contradiction", "Contradiction"}, {"tense_drift", "Tense switch"},
        {"vague_pronoun", "Unclear \u201Cit\u201D"}, {"long_sentence", "Clarity"},
    };
    for (const auto& [category, label] : clarity) EXPECT_EQ(MeetingReportView::clarityName(category), label);
}

TEST_F(ReportSections, TheMistakesTitleAndAddAll) {
    // The button for adding all appears only while at least two mistakes are still to be added.
    // With one left, the button in its own row does the same, as the case with one of two added
    // shows.
    const struct {
        const char* name;
        QList<bool> added;
        QString title;
        bool addAll;
    } cases[] = {
        {"none", {}, "No mistakes found", false},
        {"one left", {false}, "Your mistakes", false},
        {"two left", {false, false}, "Your mistakes", true},
        {"one of two added", {true, false}, "Your mistakes", false},
        {"all added", {true, true, true}, "Your mistakes", false},
    };
    for (const auto& c : cases) {
        MeetingReport r = ready();
        for (qsizetype i = 0; i < c.added.size(); ++i) r.mistakes.append(mistake(i, "I has it.", 2, 5, "have", "agreement", c.added[i]));
        show(r);
        QWidget* section = view->piece("mistakes");
        EXPECT_EQ(texts(section, "sectionTitle"), QStringList{c.title}) << c.name;
        EXPECT_EQ(button("addAllToPractice", section) != nullptr, c.addAll) << c.name;
        EXPECT_EQ(section->findChildren<QWidget*>("inPractice").size(), c.added.count(true)) << c.name;
    }

    MeetingReport two = ready();
    two.mistakes = {mistake(1, "I has it.", 2, 5, "have"), mistake(2, "She go.", 4, 6, "goes")};
    show(two);
    // Adding one of the two leaves a single mistake, so the button for all disappears, and the
    // added row shows its mark in place of the button.
    press(button("addToPractice"));
    EXPECT_EQ(sent("feedback").size(), 1);
    EXPECT_FALSE(button("addAllToPractice"));
    EXPECT_EQ(view->piece("mistakes")->findChildren<QWidget*>("inPractice").size(), 1);
}

TEST_F(ReportSections, TheMistakesNotesWhatWasCheckedAndSkipped) {
    // Here no more sentences were skipped than checked, so the praise stays and the skipped ones
    // get only a small note, with "was" for one and "were" for several.
    const struct {
        const char* name;
        qint64 checked, skipped;
        Stage stage;
        QStringList nothing, note;
    } cases[] = {
        {"twelve checked", 12, 0, Stage::ready, {"Nothing to fix in the 12 sentences checked. Nice work."}, {}},
        {"one checked", 1, 1, Stage::ready, {"Nothing to fix in the 1 sentences checked. Nice work."},
         {"1 sentence was skipped: the recording was unclear there."}},
        {"three skipped", 4, 3, Stage::ready, {"Nothing to fix in the 4 sentences checked. Nice work."},
         {"3 sentences were skipped: the recording was unclear there."}},
    };
    for (const auto& c : cases) {
        MeetingReport r = ready();
        r.checked = c.checked;
        r.skippedUnclear = c.skipped;
        show(r);
        EXPECT_EQ(texts(view->piece("mistakes"), "nothingToFix"), c.nothing) << c.name;
        EXPECT_EQ(texts(view->piece("mistakes"), "skipped"), c.note) << c.name;
    }
    // While the analysis still runs, the count of skipped sentences is not yet final, so the note
    // stays away even though the report already holds a number.
    MeetingReport analyzing = ready();
    analyzing.stage = Stage::analyzing;
    analyzing.skippedUnclear = 2;
    analyzing.mistakes = {mistake(1, "I has it.", 2, 5, "have")};
    show(analyzing);
    EXPECT_TRUE(texts(view->piece("mistakes"), "skipped").isEmpty());
}

TEST_F(ReportSections, TheVerdictNamesWhatTheCheckCovered) {
    // The praise appears only when the check covered enough: 3 checked and 3 skipped still earn
    // it, while 2 and 7 do not. Once the coverage line is shown, it already names the skipped
    // sentences, so the smaller note is dropped. The line about the grammar rules counts the
    // checked sentences alone, so 1 checked and 2 skipped give "Only 1 of 3" in one line and "the
    // 1 sentence" in the other.
    const struct {
        const char* name;
        qint64 checked, skipped;
        bool rulesOnly;
        int mistakes;
        QString title;
        QStringList nothing, coverage, rules, skippedNote;
    } cases[] = {
        {"every sentence unclear", 0, 5, false, 0, "Nothing could be checked", {},
         {"None of your 5 sentences could be checked: the recording was unclear there."}, {}, {}},
        {"the one sentence unclear", 0, 1, false, 0, "Nothing could be checked", {},
         {"Your one sentence could not be checked: the recording was unclear there."}, {}, {}},
        {"nothing long enough", 0, 0, false, 0, "Nothing could be checked", {},
         {"You said no sentence long enough to check."}, {}, {}},
        {"mostly unclear", 2, 7, false, 0, "No mistakes in what was checked", {},
         {"Only 2 of 9 sentences could be checked: the recording was unclear in the others."}, {}, {}},
        {"mostly unclear with a mistake", 1, 3, false, 1, "Your mistakes", {},
         {"Only 1 of 4 sentences could be checked: the recording was unclear in the others."}, {}, {}},
        {"half unclear", 3, 3, false, 0, "No mistakes found",
         {"Nothing to fix in the 3 sentences checked. Nice work."}, {}, {},
         {"3 sentences were skipped: the recording was unclear there."}},
        {"no model", 12, 0, true, 0, "No mistakes in what was checked", {}, {},
         {"The AI check was not available, so only the grammar rules checked the 12 sentences."}, {}},
        {"no model, one sentence, a mistake", 1, 0, true, 1, "Your mistakes", {}, {},
         {"The AI check was not available, so only the grammar rules checked the 1 sentence."}, {}},
        {"no model, mostly unclear", 1, 2, true, 0, "No mistakes in what was checked", {},
         {"Only 1 of 3 sentences could be checked: the recording was unclear in the others."},
         {"The AI check was not available, so only the grammar rules checked the 1 sentence."}, {}},
    };
    for (const auto& c : cases) {
        MeetingReport r = ready();
        r.checked = c.checked;
        r.skippedUnclear = c.skipped;
        r.rulesOnly = c.rulesOnly;
        for (int i = 0; i < c.mistakes; ++i) r.mistakes.append(mistake(i, "I has it.", 2, 5, "have"));
        show(r);
        QWidget* section = view->piece("mistakes");
        EXPECT_EQ(texts(section, "sectionTitle"), QStringList{c.title}) << c.name;
        EXPECT_EQ(texts(section, "nothingToFix"), c.nothing) << c.name;
        EXPECT_EQ(texts(section, "coverage"), c.coverage) << c.name;
        EXPECT_EQ(texts(section, "rulesOnly"), c.rules) << c.name;
        EXPECT_EQ(texts(section, "skipped"), c.skippedNote) << c.name;
        // No count of things to fix stands over nothing checked.
        EXPECT_EQ(stats(view->piece("stats")).filter("to fix").size(), c.checked > 0 ? 1 : 0) << c.name;
    }
    // No sentence has been counted as checked yet, but this must not be read as nothing could be
    // checked. Until the report is ready, a mistake already found keeps the usual title.
    MeetingReport analyzing = ready();
    analyzing.stage = Stage::analyzing;
    analyzing.checked = 0;
    analyzing.skippedUnclear = 4;
    analyzing.mistakes = {mistake(1, "I has it.", 2, 5, "have")};
    show(analyzing);
    EXPECT_EQ(texts(view->piece("mistakes"), "sectionTitle"), QStringList{"Your mistakes"});
    EXPECT_TRUE(texts(view->piece("mistakes"), "coverage").isEmpty()) << "the verdict waits for the report";
}

TEST_F(ReportSections, AMistakeRowShowsItsCategoryFixMessageAndRecording) {
    recordings();
    MeetingReport r = ready();
    r.mistakes = {mistake(1, "I have went there", 7, 11, "gone", "other"),
                  mistake(2, "I went", 9, 12, "x", "word_choice", false, 42)};
    r.mistakes[1].issue.message = "";
    show(r);
    const QList<QWidget*> rows = view->piece("mistakes")->findChildren<QWidget*>("mistake");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->findChild<Tag*>("category")->text(), "Grammar");
    // The plain text holds the old and the new word side by side, since the strike that tells them
    // apart is a matter of style.
    EXPECT_EQ(rows[0]->findChild<StyledLabel*>("styled")->toPlainText(), "I have went gone there");
    EXPECT_EQ(texts(rows[0], "message"), QStringList{"Use the past participle."});
    EXPECT_EQ(rows[0]->findChild<report::ListenButton*>()->label(), "Recording");
    // A range outside the sentence and a line that is not in the transcript: plain, no button.
    EXPECT_EQ(rows[1]->findChild<StyledLabel*>("styled")->toPlainText(), "I went");
    EXPECT_TRUE(texts(rows[1], "message").isEmpty());
    EXPECT_FALSE(rows[1]->findChild<report::ListenButton*>());
}

TEST_F(ReportSections, ClarityQuestionsHighlightTheWordsAndOfferAClearerWording) {
    MeetingReport r = ready();
    // The range 14 to 16 marks the second "it" of the sentence, not the "It" at its start. The
    // replacement is empty, so there is no clearer wording to show and nothing to practise, and
    // the row has neither.
    MeetingReport::Mistake plain = mistake(5, "It broke, and it was late.", 14, 16, "", "vague_pronoun");
    plain.issue.message = "What does \u201Cit\u201D point to?";
    MeetingReport::Mistake worded = mistake(6, "We met and it rained.", 7, 10, "but", "connector");
    worded.issue.message = "";
    r.clarity = {plain, worded};
    show(r);
    const QList<QWidget*> rows = view->piece("clarity")->findChildren<QWidget*>("clarityRow");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->findChild<Tag*>("category")->text(), "Unclear \u201Cit\u201D");
    EXPECT_EQ(rows[0]->findChild<StyledLabel*>("said")->toPlainText(), "You said  It broke, and it was late.");
    EXPECT_EQ(texts(rows[0], "question"), QStringList{"What does \u201Cit\u201D point to?"});
    EXPECT_FALSE(rows[0]->findChild<StyledLabel*>("maybe"));
    EXPECT_FALSE(button("addToPractice", rows[0]));

    // An empty message still leaves a question label, only without text, unlike a mistake's row,
    // where the message label is left out.
    EXPECT_EQ(texts(rows[1], "question"), QStringList{""});
    // The clearer wording is the sentence with its range replaced: "and" at 7 to 10 becomes "but",
    // and the rest is kept.
    EXPECT_EQ(rows[1]->findChild<StyledLabel*>("maybe")->toPlainText(), "Maybe  We met but it rained.");
    press(button("addToPractice", rows[1]));
    EXPECT_EQ(sent("feedback").size(), 1);
    EXPECT_TRUE(model->report().clarity[1].addedToPractice);
    // The rows are fetched from the view again, because the list taken before the press describes
    // the page as it was then.
    EXPECT_TRUE(view->piece("clarity")->findChildren<QWidget*>("clarityRow")[1]->findChild<QWidget*>("inPractice"));
}

TEST(ReportFixes, HighlightedEmphasisesItsRangeOrNothing) {
    // The range is a start and a length here, not a start and an end. Without a colour the words
    // turn mint, or pink when struck. A length of zero is valid but leaves nothing to emphasise,
    // so the sentence is merely split at that point. A start of 16 with a length of 10 would end
    // at 26, past the 21 characters, and a negative length is refused as well: both give the
    // sentence whole.
    const struct {
        const char* name;
        qsizetype location, length;
        bool strike;
        std::optional<DynamicColor> color;
        QStringList runs;
    } cases[] = {
        {"in lilac", 3, 3, false, Theme::lilac.strong, {"We |", "met|lilac", " and it rained.|"}},
        {"no colour: mint", 3, 3, false, std::nullopt, {"We |", "met|mint", " and it rained.|"}},
        {"struck", 3, 3, true, std::nullopt, {"We |", "met|spink", " and it rained.|"}},
        {"nothing at a point", 3, 0, false, std::nullopt, {"We |", "met and it rained.|"}},
        {"past the end", 16, 10, false, std::nullopt, {"We met and it rained.|"}},
        {"a negative length", 3, -1, false, std::nullopt, {"We met and it rained.|"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runs(MeetingReportView::highlighted("We met and it rained.", c.location, c.length, c.strike, c.color)), c.runs)
            << c.name;
}

// ---- Natural wording and phrases -------------------------------------------------------------

TEST_F(ReportSections, NaturalWordingAndPhrasesShowWhereTheyWereHeard) {
    recordings();
    MeetingReport r = ready();
    r.natural = {{1, 0, "I have went there with the whole team.", "I went there with the whole team."},
                 {2, 42, "It is what it is.", "That's how it is."}};
    // Each phrase lacks something different. The first is complete, the second has neither a
    // speaker nor a line, so its quote stands alone and cannot be played. The third has a line but
    // no example, and without a quote there is no button either.
    r.phrases = {{3, "touch base", "talk again briefly", "We should touch base next week about it.", "Person 2", 2},
                 {4, "circle back", "return to a topic", "Let's circle back.", "", std::nullopt},
                 {5, "on the same page", "agreeing", "", "Person 1", 1}};
    show(r);
    const QList<QWidget*> rewrites = view->piece("natural")->findChildren<QWidget*>("rewrite");
    ASSERT_EQ(rewrites.size(), 2);
    EXPECT_EQ(rewrites[0]->findChild<StyledLabel*>("said")->toPlainText(),
              "You said  I have went there with the whole team.");
    EXPECT_EQ(rewrites[0]->findChild<StyledLabel*>("natural")->toPlainText(),
              "Natural  I went there with the whole team.");
    EXPECT_TRUE(rewrites[0]->findChild<report::ListenButton*>());
    EXPECT_FALSE(rewrites[1]->findChild<report::ListenButton*>());

    const QList<QWidget*> phrases = view->piece("phrases")->findChildren<QWidget*>("phraseRow");
    ASSERT_EQ(phrases.size(), 3);
    EXPECT_EQ(texts(phrases[0], "example"), QStringList{"\U0001F43C Person 2: \u201CWe should touch base next week about it.\u201D"});
    EXPECT_TRUE(phrases[0]->findChild<report::ListenButton*>());
    EXPECT_EQ(texts(phrases[1], "example"), QStringList{"\u201CLet's circle back.\u201D"});
    EXPECT_FALSE(phrases[1]->findChild<report::ListenButton*>());
    EXPECT_EQ(texts(phrases[2], "meaning"), QStringList{"agreeing"});
    EXPECT_TRUE(texts(phrases[2], "example").isEmpty());
    EXPECT_FALSE(phrases[2]->findChild<report::ListenButton*>());
}

// ---- Transcript ------------------------------------------------------------------------------

TEST_F(ReportSections, TheFoldedTranscriptCountsLinesAndVoices) {
    // Lines and voices are counted apart: the voices come from the list of speakers and not from
    // who speaks in the lines. That is why four lines with a single speaker listed still read "4
    // lines from 1 voice."
    MeetingTranscript empty = call();
    empty.lines.clear();
    MeetingTranscript alone = call();
    alone.speakers = {alone.speakers.first()};
    MeetingTranscript oneLine = alone;
    oneLine.lines = {oneLine.lines.first()};
    const struct {
        MeetingTranscript transcript;
        const char* count;
    } cases[] = {
        {call(), "4 lines from 3 voices."},
        {empty, "0 lines from 3 voices."},
        {alone, "4 lines from 1 voice."},
        {oneLine, "1 line from 1 voice."},
    };
    for (const auto& c : cases) {
        show(ready(c.transcript));
        EXPECT_EQ(texts(view->piece("transcript"), "count"), QStringList{c.count});
        EXPECT_EQ(button("showTranscript")->text(), "Show");
    }
}

TEST_F(ReportSections, TheUnfoldedTranscriptListsEveryLineAndPlaysIt) {
    MeetingTranscript t = call();
    // The folded count looks at speakers only, but the list must not lose a line whose voice is
    // unknown, so five rows are expected.
    t.lines.append({4, 7, 200, 201, "Who is this?", 0.9f});  // a voice that is not a speaker
    show(ready(t));
    press(button("showTranscript"));
    EXPECT_TRUE(view->showTranscript());
    EXPECT_EQ(button("showTranscript")->text(), "Hide");
    auto* list = view->piece("transcript")->findChild<QListView*>("lines");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->model()->rowCount(), 5);
    EXPECT_EQ(list->model()->index(4, 0).data().toString(), "Who is this?");

    // Without recordings a row's click plays nothing; with them, the button at the row's end does.
    view->show();
    // The rows get their final places only once the window is really on screen. The clicks below
    // are aimed at those places, so without the wait they could miss.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // The list is captured by reference because the variable is set to another list later, once
    // the report has been shown again, and the same function must then click in the new one.
    const auto clickButtonOf = [&list](int row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        const QSizeF size = report::ListenButton::size(std::nullopt);
        // Aims at the middle of a button without a label, half its width in from the row's right
        // edge and 8 pixels below the top. If the button is drawn elsewhere in the row, this point
        // has to move with it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(rect.right() - int(size.width() / 2), rect.top() + 8));
    };
    clickButtonOf(2);
    EXPECT_EQ(model->playing(), std::nullopt);
    recordings();
    // The recordings now exist, so the report is shown again. Its transcript starts unfolded this
    // time, and the list can be found without pressing the button first.
    show(ready(t), true);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    list = view->piece("transcript")->findChild<QListView*>("lines");
    clickButtonOf(2);
    EXPECT_EQ(model->playing(), "line-2");
    EXPECT_EQ(player.played.value(0).first, QDir(folder).filePath("mic.wav"));
}

}  // namespace
