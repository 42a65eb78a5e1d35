// The analysis through the real quillmore-engine: without a model it ends with the rule findings
// alone and logs why the model steps gave nothing; with the tiny test model every notes and title
// answer keeps to its grammar. Requests go out one at a time, in the order of the steps.
#ifdef QUILLMORE_ENGINE_PATH

#include "../support/EngineHarness.h"

#include "base/Log.h"
#include "meetings/analysis/MeetingAnalyzer.h"

#include <QJsonDocument>
#include <QRegularExpression>

using namespace quillmore;
using namespace quillmore::testing;

namespace {

// Joins two clients. The analyzer speaks to front, whose transport lambda records the request and
// passes it on through client, the harness's link to the engine. The reply comes back the same
// way: it is stored in exchanges and then handed to the analyzer. The tests run analyze() and
// afterwards read exchanges, the log lines and the report.
class MeetingAnalysisEngine : public EngineHarness {
protected:
    QByteArray engineExecutable() const override { return QUILLMORE_ENGINE_PATH; }

    void SetUp() override {
        EngineHarness::SetUp();
        // A load of 1 leaves no pause after a request. The clock here is the real one, so any
        // pause would eat into the time limit in analyze().
        settings->setMeetingModelLoad(1);
        // Lines still in the buffer have to reach the file before it is counted, or logged() would
        // later take them for lines of this test.
        Log::flush();
        logStart = readLines(Log::directory() + "/app.log").size();
        // The analyzer's client hands each request to the real engine's client and keeps it with
        // its reply, so that the test sees what was asked and answered, and when.
        front = std::make_unique<EngineClient>(*settings, time, time);
        front->setTransport([this](const QJsonObject& request, EngineClient::Completion done) {
            EXPECT_EQ(waiting, 0) << "a request went out before the last one was answered";
            ++waiting;
            QJsonObject fields = request;
            // The command goes to client->send as its own argument and the id belongs to front's
            // request, so both leave this copy. The entry in exchanges keeps the request whole,
            // which is where commands() finds its "cmd".
            fields.remove("id");
            const QString cmd = fields.take("cmd").toString();
            // The reply finds its entry by position. A reference to the entry could dangle once a
            // later append moves the list's storage.
            const qsizetype index = exchanges.size();
            exchanges.append({request, {}});
            client->send(cmd, fields, [this, index, done](const QJsonObject& reply) {
                // The count drops and the reply is stored before done runs, because done may send
                // the next request before it returns. In the other order that request would meet
                // waiting == 1 and fail the check above.
                --waiting;
                exchanges[index].second = reply;
                done(reply);
            });
        });
        analyzer = std::make_unique<MeetingAnalyzer>(*front, *settings, time, time);
    }

    void TearDown() override {
        // Taken down in the reverse order of building: the analyzer was built on front, and
        // front's transport uses client and this fixture.
        analyzer.reset();
        front.reset();
        EngineHarness::TearDown();
    }

    MeetingReport analyze() {
        MeetingTranscript t;
        t.mode = "call";
        t.you = 0;
        t.youConfirmed = true;
        t.speakers = {{0, "You", 20, 30, std::nullopt}, {1, "Person 1", 20, 30, std::nullopt}};
        const QStringList said = {"Let's look at the budget for the spring launch today.",
                                  "I has went to the office yesterday with my friends.",
                                  "The budget is forty thousand euros, so we should get the ball rolling.",
                                  "We discussed about the budget for two hours and then we decided to wait.",
                                  "Thanks, I will send the price list to the client on Monday."};
        const qint64 speakers[] = {1, 0, 1, 0, 0};
        for (qsizetype i = 0; i < said.size(); ++i) t.lines.append({i, speakers[i], double(i), double(i) + 1, said[i], 0.9f});
        MeetingReport report = MeetingReport::fresh(QDateTime::currentDateTimeUtc());
        report.transcript = t;
        auto task = analyzer->analyze(report, [](const MeetingReport&) {});
        // The report is filled in place while the task runs, and the callback writes to finished.
        // Report, task and flag are locals that have to last through the wait, so the method
        // returns only after waitUntil is done.
        bool finished = false;
        task.start([&] { finished = true; });
        EXPECT_TRUE(waitUntil([&] { return finished; }, 240'000)) << "the analysis never ended";
        return report;
    }

    QStringList commands() const {
        QStringList out;
        for (const auto& [request, reply] : exchanges) out.append(request.value("cmd").toString());
        return out;
    }
    QStringList logged(const QString& prefix) const {
        Log::flush();
        QStringList out;
        for (const QString& line : readLines(Log::directory() + "/app.log").mid(logStart)) {
            // Cuts off the line's first field, up to the first space, so that prefixes match the
            // message itself. A line without a space gives -1 + 1 = 0 and stays whole.
            const QString text = line.mid(line.indexOf(' ') + 1);
            if (text.startsWith(prefix)) out.append(text);
        }
        return out;
    }

    std::unique_ptr<EngineClient> front;
    std::unique_ptr<MeetingAnalyzer> analyzer;
    QList<std::pair<QJsonObject, QJsonObject>> exchanges;
    // Requests sent on to the engine and not yet answered; 0 or 1 as long as the analyzer waits
    // for each reply.
    int waiting = 0;
    qsizetype logStart = 0;
};

TEST_F(MeetingAnalysisEngine, WithoutAModelOnlyTheRulesFindMistakes) {
    startReady();
    const MeetingReport report = analyze();
    EXPECT_EQ(report.checked, 3);
    ASSERT_FALSE(report.mistakes.isEmpty());
    for (const auto& mistake : report.mistakes) {
        EXPECT_EQ(mistake.issue.source, "rules");
        // The offsets count from the start of the mistake's own sentence, with end one past the
        // last character, so cutting that range out must give back the original words.
        EXPECT_EQ(mistake.sentence.mid(mistake.issue.start, mistake.issue.end - mistake.issue.start), mistake.issue.original);
    }
    EXPECT_EQ(report.mistakes.first().issue.original, "has");
    EXPECT_TRUE(report.natural.isEmpty());
    EXPECT_FALSE(report.title);
    EXPECT_EQ(report.notes, QList<MeetingReport::Note>{});
    EXPECT_TRUE(report.phrases.isEmpty());
    EXPECT_EQ(commands().mid(0, 4), (QStringList{"check_fast", "check_deep", "rewrite", "generate"}));
    EXPECT_EQ(commands().count("generate"), 2);  // notes and phrases; no about, so no title
    const QStringList rewrites = logged("rewrite (natural) failed: ");
    ASSERT_EQ(rewrites.size(), 1);
    EXPECT_TRUE(rewrites[0].startsWith("rewrite (natural) failed: local model unavailable: ")) << rewrites[0].toStdString();
    const QStringList generates = logged("meeting: generate failed: ");
    ASSERT_EQ(generates.size(), 2);
    for (const QString& line : generates)
        EXPECT_TRUE(line.startsWith("meeting: generate failed: local model unavailable: ")) << line.toStdString();
    EXPECT_EQ(logged("meeting: checked ").size(), 1);
}

TEST_F(MeetingAnalysisEngine, TheTestModelsAnswersKeepToTheirGrammars) {
    // Set before startReady, since a process takes its environment at its start and would not see
    // a later change.
    qputenv("QUILLMORE_MODEL", QUILLMORE_TEST_MODEL_DIR "/zero.gguf");
    startReady();
    analyze();

    static const QRegularExpression about(R"(^ABOUT \| [^|\n"]{2,220}$)");
    // The quote is one word and 3 to 11 more, so 4 to 12 words of at most 20 characters each: "the
    // budget is forty" passes, "the budget is" does not.
    static const QRegularExpression note(R"(^(FACT|IDEA|DECIDED|TASK|OPEN) \| "[^ |\n"]{1,20}( [^ |\n"]{1,20}){3,11}" \| [^|\n"]{2,220}$)");
    static const QRegularExpression title(R"(^[^\n".]{2,48}$)");
    static const QStringList kinds = {"FACT", "IDEA", "DECIDED", "TASK", "OPEN"};
    int notesAnswers = 0, titleAnswers = 0;
    for (const auto& [request, reply] : exchanges) {
        // Notes, title and phrases share this command, so the token limit tells them apart: 900
        // for notes, 20 for the title. The phrases request has no grammar, and only its "ok" is
        // looked at.
        if (request.value("cmd") != "generate") continue;
        ASSERT_EQ(reply.value("ok"), true) << QJsonDocument(reply).toJson().toStdString();
        const QString text = reply.value("text").toString();
        if (request.value("max_tokens") == 900) {
            ++notesAnswers;
            // Complete lines keep the grammar; an answer cut by its token limit may end in part of one.
            QStringList lines = text.split('\n');
            // After a closing newline the last element is empty and nothing is lost; after a cut
            // it is the broken line. The ABOUT line must therefore be complete for the next check
            // to hold.
            lines.removeLast();
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_TRUE(about.match(lines[0]).hasMatch()) << lines[0].toStdString();
            qsizetype lastKind = 0;
            for (const QString& line : lines.mid(1)) {
                EXPECT_TRUE(note.match(line).hasMatch()) << line.toStdString();
                // An unknown kind gives -1, which is below the starting lastKind of 0 and fails
                // the check. Equal places pass, so a kind may fill several lines.
                const qsizetype kind = kinds.indexOf(line.section(' ', 0, 0));
                EXPECT_GE(kind, lastKind) << "the kinds come in the grammar's order";
                lastKind = kind;
            }
        } else if (request.value("max_tokens") == 20) {
            ++titleAnswers;
            EXPECT_TRUE(title.match(text).hasMatch()) << text.toStdString();
        }
    }
    EXPECT_EQ(notesAnswers, 1);
    EXPECT_EQ(titleAnswers, 1);
    EXPECT_EQ(logged("meeting: summary kept ").size(), 1);
    const QStringList order = commands();
    EXPECT_EQ(order.first(), "check_fast");
    const qsizetype firstGenerate = order.indexOf("generate");
    ASSERT_GE(firstGenerate, 0);
    // From the first generate on nothing else is asked: checks and rewrites are over by then. The
    // three limits below show the order of notes, title and phrases.
    for (const QString& cmd : order.mid(firstGenerate)) EXPECT_EQ(cmd, "generate");
    EXPECT_EQ(exchanges[firstGenerate].first.value("max_tokens"), 900);
    EXPECT_EQ(exchanges[firstGenerate + 1].first.value("max_tokens"), 20);
    EXPECT_EQ(exchanges[firstGenerate + 2].first.value("max_tokens"), 200);
}

}  // namespace

#endif
