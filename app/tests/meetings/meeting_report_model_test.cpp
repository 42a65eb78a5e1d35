// The report model of one meeting folder on a scripted engine, a transcriber the test answers and
// a player that plays nothing: loading, the stages saved as transcription and analysis go on,
// the unreadable file kept aside, cancelled work that writes nothing more, choosing the user's
// voices, sending mistakes to practice, and playing a line back from its track.
#include "AnalysisFixture.h"

#include "meetings/reports/MeetingReportModel.h"
#include "platform/fake/FakeAudioPlayer.h"

#include <QCoreApplication>
#include <QDir>

#include <nlohmann/json.hpp>

using namespace quillmore;
using namespace quillmore::testing;
using Stage = MeetingReport::Stage;

namespace {

// Joins the model to a transcriber that does no work of its own: starting it only counts the call
// and keeps its two callbacks, and the test then calls them to play the transcriber's part. The
// engine, the clock and the temporary files come from the base fixture.
class ReportModel : public AnalysisFixture {
protected:
    void SetUp() override {
        AnalysisFixture::SetUp();
        folder = files.filePath("meetings/2025-03-04T09-15-00Z");
        // The folder has to exist before a test writes into it, since QFile creates a file but not
        // its missing parent directories.
        QDir().mkpath(folder);
    }

    // Each call builds another model on the same folder, which is how the tests imitate reopening
    // a report or two models meeting on one file. The stored callbacks belong to whichever model
    // started transcribing last.
    std::unique_ptr<MeetingReportModel> make() {
        auto model = std::make_unique<MeetingReportModel>(
            folder, MeetingReportModel::Services{[this](const QString&, MeetingTranscriber::Progress progress,
                                                        std::function<void(MeetingTranscriber::Result)> done) {
                                                     ++transcriptions;
                                                     this->progress = progress;
                                                     this->done = done;
                                                 },
                                                 *analyzer, player, time, time, files.filePath("speech/my-voice.json")});
        // The slot keeps a plain pointer to the model. The connection ends when the model, its
        // sender, is destroyed, so the pointer does not outlive it. Entries read "stage:note", and
        // all models of one test append to the same list.
        QObject::connect(model.get(), &MeetingReportModel::reportChanged, [this, m = model.get()] {
            published.append(MeetingReport::rawValue(m->report().stage) + ":" + m->report().note);
        });
        return model;
    }

    void write(const QString& name, const QByteArray& bytes) {
        QFile f(QDir(folder).filePath(name));
        // An assertion in a helper returns from the helper only, so the calling test goes on after
        // a failed open, though it is marked as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    std::optional<MeetingReport> saved() const {
        // Reads the folder again at each call, so a comparison with the model's own report tells
        // what was written from what was merely shown. Anything but a readable report gives no
        // value.
        auto read = MeetingReport::read(folder);
        if (auto* report = std::get_if<MeetingReport>(&read)) return *report;
        return std::nullopt;
    }
    // Runs the work queued for the main thread. The transcriber's callbacks hand their results
    // over that way, so a test settles after calling them and before looking at the model.
    static void settle() { QCoreApplication::processEvents(); }

    // A call of You (0) and two other voices; `you` set when the voices are known.
    static MeetingTranscript call(bool confirmed) {
        MeetingTranscript t;
        t.mode = "call";
        t.speakers = {{0, "You", 30, 40, std::vector<float>{1, 0, 0}},
                      {1, "Person 1", 20, 30, std::nullopt},
                      {104, "Person 2", 5, 9, std::vector<float>{0, 1, 0}}};
        // Speakers 99 and 100 are missing from the speaker list on purpose. They sit on the two
        // sides of the line between the call's track and the microphone's, which the playback test
        // checks.
        t.lines = {{0, 0, 0.1, 2.0, "I has went to the office yesterday.", 0.9f},
                   {1, 1, 2.5, 4.0, "Good to hear.", 0.9f},
                   {2, 104, 12.0, 15.0, "We should touch base next week.", 0.9f},
                   {3, 99, 16.0, 17.0, "Yes.", 0.9f},
                   {4, 100, 18.0, 19.0, "Fine.", 0.9f}};
        if (confirmed) t.setYou({0});
        t.youConfirmed = confirmed;
        t.youBy = confirmed ? std::optional<QString>("mic") : std::nullopt;
        return t;
    }

    QString folder;
    FakeAudioPlayer player;
    int transcriptions = 0;
    MeetingTranscriber::Progress progress;
    std::function<void(MeetingTranscriber::Result)> done;
    QStringList published;
};

TEST_F(ReportModel, ANewReportStartsAtTheRecordingsStartAndWritesNothingYet) {
    // Only a start in whole seconds is taken from the file. A missing file, a fraction of a
    // second, a number or text that is not JSON all fall back to the clock's present time.
    const struct {
        const char* name;
        std::optional<QByteArray> meta;
        QDateTime started;
    } cases[] = {
        {"no meta.json", std::nullopt, time.now()},
        {"a start in whole seconds", QByteArray(R"({"started":"2025-03-04T09:15:00Z"})"),
         QDateTime::fromString("2025-03-04T09:15:00Z", Qt::ISODate)},
        {"a start with a fraction", QByteArray(R"({"started":"2025-03-04T09:15:00.5Z"})"), time.now()},
        {"a start that is a number", QByteArray(R"({"started":5})"), time.now()},
        {"not JSON", QByteArray("started"), time.now()},
    };
    for (const auto& c : cases) {
        // Clears the file of the case before, so that a case without one really starts without it.
        QFile::remove(QDir(folder).filePath("meta.json"));
        if (c.meta) write("meta.json", *c.meta);
        const auto model = make();
        EXPECT_EQ(model->report(), MeetingReport::fresh(c.started)) << c.name;
        EXPECT_FALSE(model->hasTask()) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("report.json")));
}

TEST_F(ReportModel, TranscriptionThenAnalysisSaveEachStage) {
    auto model = make();
    model->transcribe();
    // The first stage is published and saved within the call itself, before any event is
    // processed, so a report exists on disk from the moment work begins.
    EXPECT_EQ(published, QStringList{"transcribing:Getting ready\u2026"});
    EXPECT_EQ(saved()->note, "Getting ready\u2026");
    ASSERT_EQ(transcriptions, 1);
    progress("Finding who spoke\u2026");  // from the transcriber's thread, handed to the main thread
    settle();
    EXPECT_EQ(model->report().note, "Finding who spoke\u2026");
    EXPECT_EQ(saved()->note, "Getting ready\u2026");  // progress is shown, not written

    // A confirmed transcript goes straight on to the analysis. The user is voice 0, who speaks one
    // line, hence "1 of 1" in the notes and one checked sentence in the saved report.
    done(call(true));
    settle();
    EXPECT_EQ(model->report().stage, Stage::ready);
    EXPECT_EQ(saved()->stage, Stage::ready);
    EXPECT_TRUE(published.contains("analyzing:"));
    EXPECT_TRUE(published.contains("analyzing:Checking what you said\u2026 1 of 1"));
    EXPECT_EQ(published.last(), "ready:");
    EXPECT_EQ(saved()->checked, 1);
    EXPECT_FALSE(model->hasTask());
    EXPECT_EQ(logged("meeting: report ready ("), QStringList{"meeting: report ready (0 mistakes, 0 rewrites, 0 phrases)"});
}

TEST_F(ReportModel, AnUnsureTranscriptWaitsForTheUserAndAFailureIsSaved) {
    auto model = make();
    model->transcribe();
    done(call(false));
    settle();
    EXPECT_EQ(saved()->stage, Stage::needsYou);
    EXPECT_EQ(saved()->note, "");
    // While nobody knows which voice is the user's, the engine is not asked anything.
    EXPECT_TRUE(requests.isEmpty());

    model->resume();  // needsYou starts nothing
    EXPECT_EQ(transcriptions, 1);

    // This model opens the folder left at needsYou, and an explicit start still transcribes again.
    // That makes two transcriptions, and resuming after the failure below makes the third.
    auto failing = make();
    failing->transcribe();
    done(MeetingError::noSound);
    settle();
    EXPECT_EQ(saved()->stage, Stage::failed);
    EXPECT_EQ(saved()->note, "The recording has no sound.");
    EXPECT_FALSE(failing->hasTask());
    EXPECT_EQ(logged("meeting: transcript failed: "), QStringList{"meeting: transcript failed: The recording has no sound."});
    failing->resume();  // failed starts over
    EXPECT_EQ(transcriptions, 3);
}

TEST_F(ReportModel, AnUnreadableReportIsKeptAsideBeforeTheFirstSave) {
    // The second round breaks the file again while the first copy is still there, so the new copy
    // must take a numbered name and not overwrite the older one.
    for (int round = 1; round <= 2; ++round) {
        write("report.json", "{\"stage\": \"half a report");
        auto model = make();
        EXPECT_EQ(model->report().stage, Stage::transcribing);
        EXPECT_EQ(QFile(QDir(folder).filePath("report.json")).size() > 0, true);  // untouched on load
        model->transcribe();
        EXPECT_EQ(saved()->stage, Stage::transcribing);
        const QString aside = round == 1 ? "report.json.unreadable" : "report.json.unreadable.2";
        QFile kept(QDir(folder).filePath(aside));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << aside.toStdString();
        EXPECT_EQ(kept.readAll(), "{\"stage\": \"half a report");
    }
}

TEST_F(ReportModel, CancelledWorkStopsAndWritesNothingMore) {
    // Cancelled while it waits for the engine: nothing more is asked, published or saved.
    replyAfterMs = 1'000;
    // With the answer held back for a second of the fake clock, settling leaves the analysis
    // waiting on its first command, which is the moment the test cancels.
    auto model = make();
    model->transcribe();
    done(call(true));
    settle();
    ASSERT_EQ(model->report().stage, Stage::analyzing);
    ASSERT_EQ(commands(), QStringList{"check_fast"});
    const auto before = saved();
    const qsizetype announced = published.size();
    model->cancel();
    // Two minutes go far beyond the one-second answer, so a reply or a follow-up still pending
    // would have shown itself by now.
    time.advance(120'000);
    settle();
    EXPECT_EQ(commands(), QStringList{"check_fast"});
    EXPECT_EQ(published.size(), announced);
    EXPECT_EQ(saved(), before);

    // A newer model of the folder saves a choice; the old one's late transcript changes nothing.
    auto older = make();
    older->transcribe();
    // The next model's start replaces the stored callback, so the old model's own is copied first
    // to be called late.
    const auto lateDone = done;
    older->cancel();
    auto newer = make();
    newer->transcribe();
    done(call(false));
    settle();
    newer->chooseYou({0});
    // The late transcript carries no choice of voice. Had it been saved, "picked" would be gone
    // from the file.
    lateDone(call(false));
    settle();
    EXPECT_EQ(saved()->transcript->youBy, "picked");
}

TEST_F(ReportModel, ChoosingYourVoice) {
    // Puts a finished report on disk before the model is made, so the test begins at the ready
    // stage without transcribing or analysing.
    write("report.json", QByteArray::fromStdString([&] {
              MeetingReport r = MeetingReport::fresh(time.now());
              r.stage = Stage::ready;
              r.transcript = call(true);
              return r.toJson()->dump();
          }()));
    auto model = make();
    model->chooseYou({0});  // the same voice again on a ready report
    EXPECT_EQ(saved()->transcript->youBy, "picked");
    EXPECT_EQ(saved()->stage, Stage::ready);
    EXPECT_TRUE(QFileInfo::exists(files.filePath("speech/my-voice.json")));  // learned all the same
    EXPECT_TRUE(logged("meeting: you are ").isEmpty());
    EXPECT_TRUE(requests.isEmpty());

    // Adding a second voice changes whose sentences count, so the analysis runs again. Voice 0
    // stays the main one and 104 is listed beside it.
    model->chooseYou({0, 104});
    EXPECT_EQ(logged("meeting: you are "), QStringList{"meeting: you are 2 voice(s), checking again"});
    EXPECT_EQ(saved()->stage, Stage::ready);
    EXPECT_EQ(saved()->transcript->alsoYou, QList<qint64>{104});
    EXPECT_FALSE(requests.isEmpty());

    // A slow answer keeps the model busy, so the two choices that follow arrive during the
    // analysis and must leave the saved report as it was.
    replyAfterMs = 1'000;
    model->chooseYou({1});
    ASSERT_TRUE(model->isBusy());
    const auto during = saved();
    model->chooseYou({0});  // while analysing: nothing
    EXPECT_EQ(saved(), during);
    model->chooseYou({});
    EXPECT_EQ(saved(), during);
}

TEST_F(ReportModel, MistakesGoToPracticeOnce) {
    MeetingReport r = MeetingReport::fresh(time.now());
    r.stage = Stage::ready;
    r.transcript = call(true);
    for (qint64 id = 0; id < 3; ++id) {
        MeetingReport::Mistake m;
        m.id = id;
        m.sentence = "I has it.";
        m.issue.start = 2;
        m.issue.end = 5;
        m.replacement = "have";
        m.addedToPractice = id == 1;
        r.mistakes.append(m);
    }
    // The copy comes from a mistake not yet in practice and gets an id of its own. It goes among
    // the clarity questions, which adding all leaves alone.
    MeetingReport::Mistake question = r.mistakes[0];
    question.id = 3;
    question.issue.kind = "logic";
    r.clarity = {question};
    write("report.json", QByteArray::fromStdString(r.toJson()->dump()));
    auto model = make();
    model->addAllToPractice();
    // Of the three mistakes, number 1 was in practice from the start, so only two are sent.
    EXPECT_EQ(sent("feedback").size(), 2);
    const auto afterAll = saved();
    for (const auto& m : afterAll->mistakes) EXPECT_TRUE(m.addedToPractice);
    EXPECT_FALSE(saved()->clarity[0].addedToPractice);
    model->addToPractice(model->report().mistakes[0]);
    EXPECT_EQ(sent("feedback").size(), 2);
    // A question can still be added by itself, which brings the count to three. The unknown id 40
    // below belongs to no entry, so it sends nothing.
    model->addToPractice(question);
    EXPECT_EQ(sent("feedback").size(), 3);
    EXPECT_TRUE(saved()->clarity[0].addedToPractice);
    MeetingReport::Mistake unknown = question;
    unknown.id = 40;
    model->addToPractice(unknown);
    EXPECT_EQ(sent("feedback").size(), 3);
}

TEST_F(ReportModel, ALinePlaysFromItsTrack) {
    MeetingReport r = MeetingReport::fresh(time.now());
    r.stage = Stage::ready;
    r.transcript = call(true);
    write("report.json", QByteArray::fromStdString(r.toJson()->dump()));
    // The content does not matter because the fake player decodes nothing. It is the presence of
    // the files that decides whether a line has a recording.
    write("mic.wav", "RIFF");
    write("system.wav", "RIFF");
    auto model = make();
    const QString mic = QDir(folder).filePath("mic.wav"), system = QDir(folder).filePath("system.wav");
    // In a call, voice 0 and voices from 100 up come from the microphone, while 1 and 99 come from
    // the call's own track.
    const struct {
        qint64 line;
        QString file;
    } tracks[] = {{0, mic}, {1, system}, {2, mic}, {3, system}, {4, mic}};
    for (const auto& t : tracks) EXPECT_EQ(model->recording(*model->line(t.line)), t.file) << t.line;

    // Playback starts a quarter of a second early, at 12.0 - 0.25 = 11.75, and ends a quarter
    // late, at 15.25. That is 3,500 ms in all, so the line still plays after 3,499 ms and stops
    // with the next one.
    model->play(2);  // 12.0–15.0
    EXPECT_EQ(player.current, (std::pair<QString, double>{mic, 11.75}));
    EXPECT_EQ(model->playing(), "line-2");
    time.advance(3'499);
    EXPECT_EQ(model->playing(), "line-2");
    time.advance(1);
    EXPECT_FALSE(model->playing());
    EXPECT_FALSE(player.current);

    // A quarter of a second before 0.1 would be negative, so the start is held at zero.
    model->play(0);  // starts at 0.1: plays from 0
    EXPECT_EQ(player.current->second, 0.0);
    model->play(1);  // another line switches
    EXPECT_EQ(player.current, (std::pair<QString, double>{system, 2.25}));
    model->play(1);  // a second press stops
    EXPECT_FALSE(model->playing());
    model->play(77);  // no such line
    EXPECT_FALSE(model->playing());

    // The track is looked for again at each request, so a recording deleted while the model is
    // open can no longer be played.
    QFile::remove(system);
    EXPECT_FALSE(model->recording(*model->line(1)));
    model->play(1);
    EXPECT_FALSE(model->playing());

    MeetingTranscript room = call(true);
    room.mode = "room";
    r.transcript = room;
    write("report.json", QByteArray::fromStdString(r.toJson()->dump()));
    EXPECT_EQ(make()->recording(room.lines[3]), mic);
}

}  // namespace
