// The worker's cycle policy over a scripted backend: superseded checks, order of answers, failed
// generations, shutdown with jobs waiting, and jobs that waited for a model that failed to load.
#include "llm/job_loop.h"

#include "llm/generate.h"
#include "reply_log.h"
#include "scripted_backend.h"

#include <gtest/gtest.h>

#include <thread>

namespace quillmore_engine::llm::runner {
namespace {

using nlohmann::json;

// Only the id varies between checks, because the check runners in these tests record nothing else
// of the job.
Job check(std::uint64_t id) { return Job{Job::Check{CheckJob{"text", "neutral", {}, {}, id}}}; }

// The fixed values come back in the backend's call list: "sys" and the empty shots as "(system
// sys, 0 shots)", the missing grammar and the 50 tokens as "[free, 50]".
Job generation(std::uint64_t id, std::string user, bool long_context = false,
               ReplyCallback reply = nullptr) {
    // A test that passes no callback gets the ordinary reply for this id. A test that passes one
    // decides itself what line is written.
    if (!reply) reply = generate_reply(id);
    return Job{Job::Generate{GenerateJob{"sys", {}, std::move(user), std::nullopt, 50, long_context,
                                         std::move(reply), id}}};
}

// The pattern is what tells two practice jobs apart in these tests; category, level and count are
// the same for each.
Job practice_job(std::string pattern) {
    practice::Item item;
    item.pattern = std::move(pattern);
    item.category = "preposition";
    return Job{Job::PracticeSentences{item, "B1", std::nullopt, 4}};
}

// This line is written by the test's practice runner, not by the loop, so its presence proves that
// the runner was called.
json practiced(const std::string& pattern) { return {{"practiced", pattern}}; }

// The "checked" key comes from the test's check runner. It separates a check that ran from one the
// loop answered by itself.
json checked(std::uint64_t id) { return {{"id", id}, {"ok", true}, {"checked", true}}; }
// The loop's own answer to a check it skips: a success with an empty issue list, not an error.
json superseded(std::uint64_t id) {
    return {{"id", id}, {"ok", true}, {"superseded", true}, {"issues", json::array()}};
}
// With no scripted answer for a prompt, the backend makes one up from the rendered prompt, so the
// reply shows which user message reached it.
json generated(std::uint64_t id, const std::string& user) {
    return {{"id", id}, {"ok", true}, {"text", "answer to <prompt:" + user + ">"}};
}

// Drops "ms" so that replies compare exactly.
std::vector<json> without_ms(std::vector<json> lines) {
    // The elapsed time differs from run to run. Erasing a key that is absent does nothing, so
    // lines without a time pass through unchanged.
    for (auto& line : lines) line.erase("ms");
    return lines;
}

// The loop thread uses the backend, the runners and the stop flag by reference. A test must
// therefore set up its script and replace a runner before it calls run(), and may read what the
// callbacks stored once run() has returned, since that joins the thread.
class JobLoop : public ::testing::Test {
protected:
    // Sends the jobs before the loop starts, so its first cycle takes them all; then waits for
    // the expected number of lines and ends the loop by dropping the sender.
    std::vector<json> run(std::vector<Job> jobs, std::size_t expected_lines) {
        auto [tx, rx] = make_channel<Job>();
        // This second sender keeps the channel open for runners that queue more jobs, so both
        // senders have to go before the loop can end.
        sender_ = tx;
        for (Job& job : jobs) tx.send(std::move(job));
        std::thread loop([&, jobs_rx = std::move(rx)]() mutable {
            job_loop(backend, jobs_rx, log.writer(), run_check, run_practice, stop);
        });
        // Waiting comes before closing because a closed channel changes the outcome: practice jobs
        // still waiting are dropped and generations are answered as stopped.
        log.wait_for(expected_lines);
        { auto gone = std::move(tx); }
        // Must come before the join, or the loop would keep waiting for jobs and the join would
        // not return. Runners that use sender_ send before they write their log line, so once the
        // expected lines are there no runner still needs it.
        sender_.reset();
        loop.join();
        // Read after the join, so a surplus line written while the loop was ending also appears
        // and breaks the comparison.
        return without_ms(log.lines());
    }

    ScriptedBackend backend;
    ReplyLog log;
    // Atomic because a runner raises it on the loop thread while the fixture owns it on the test
    // thread.
    std::atomic<bool> stop{false};
    std::optional<JobSender> sender_;  // lets a check runner queue more jobs while it runs
    // The default runner leaves the backend alone, so calls seen in the backend's list come from
    // generations.
    CheckRunner run_check = [this](Backend&, CheckJob job) {
        log.writer()(checked(job.id));
    };
    // Practice jobs have no reply; the test records each run in the same log.
    PracticeRunner run_practice = [this](Backend&, Job::PracticeSentences job) {
        log.writer()(practiced(job.item.pattern));
    };
};

// The two older checks are answered before the newest one runs, so their callers need not wait for
// the model.
TEST_F(JobLoop, OnlyTheNewestCheckOfACycleRunsTheOthersAreSupersededInOrder) {
    auto lines = run({check(1), check(2), check(3)}, 3);
    EXPECT_EQ(lines, (std::vector<json>{superseded(1), superseded(2), checked(3)}));
}

// Check 2 arrives between the two generations and still goes first; generations 1 and 3 keep their
// order.
TEST_F(JobLoop, TheCheckRunsBeforeTheGenerationsWhichKeepArrivalOrder) {
    auto lines = run({generation(1, "first"), check(2), generation(3, "second")}, 3);
    EXPECT_EQ(lines, (std::vector<json>{checked(2), generated(1, "first"), generated(3, "second")}));
}

TEST_F(JobLoop, JobsArrivingDuringACycleWaitForTheNext) {
    run_check = [this](Backend&, CheckJob job) {
        // The runner is called again for check 5. Without this condition that call would queue the
        // same two jobs once more.
        if (job.id == 1) {
            sender_->send(check(5));
            sender_->send(generation(6, "later"));
        }
        log.writer()(checked(job.id));
    };
    auto lines = run({check(1), generation(2, "now")}, 4);
    // Check 5 arrived while check 1 ran: it is not superseded by it, and runs after generation 2.
    EXPECT_EQ(lines, (std::vector<json>{checked(1), generated(2, "now"), checked(5), generated(6, "later")}));
}

// The stop raised while a job runs: the rest of its cycle and what comes later is answered, not run.
TEST_F(JobLoop, AfterTheStopWaitingGenerationsAreAnsweredStoppedAndNothingElseRuns) {
    bool chain_recorded = false;
    // A custom reply for generation 4. It notes the error it was handed and returns a success of
    // its own, which shows that the loop writes what the callback returns, even for a job that did
    // not run.
    ReplyCallback chain = [&](GenerationResult result, std::uint64_t) -> json {
        chain_recorded = !result && result.error().message == "llm worker stopped";
        return {{"id", 4}, {"ok", true}, {"result", "style"}};
    };
    run_check = [this](Backend&, CheckJob job) {
        // Raised from inside the check, when generations 2 to 4 of the same cycle are still
        // waiting. Jobs 5 and 6 then enter the channel after the stop.
        stop = true;
        sender_->send(generation(5, "later"));
        sender_->send(check(6));
        log.writer()(checked(job.id));
    };
    // Seven jobs in all, counting the two sent by the runner, but five lines: the practice job and
    // check 6 end without a line.
    auto lines = run({practice_job("p"), check(1), generation(2, "a"), generation(3, "b"), generation(4, "c", false, chain)}, 5);
    EXPECT_EQ(lines, (std::vector<json>{
                         checked(1),
                         {{"id", 2}, {"ok", false}, {"error", "llm worker stopped"}},
                         {{"id", 3}, {"ok", false}, {"error", "llm worker stopped"}},
                         {{"id", 4}, {"ok", true}, {"result", "style"}},
                         {{"id", 5}, {"ok", false}, {"error", "llm worker stopped"}},
                     }));
    EXPECT_TRUE(chain_recorded);
    // The one search covers generate, generate_aside and generate_long, whose recorded names share
    // the word.
    for (const std::string& call : backend.calls()) EXPECT_EQ(call.find("generate"), std::string::npos) << call;
}

TEST_F(JobLoop, APracticeJobWaitsForACycleWithoutOtherWork) {
    // The practice job is sent first and still runs second, so arrival order does not count
    // between the two kinds.
    auto lines = run({practice_job("p|a=>b"), generation(1, "now")}, 2);
    EXPECT_EQ(lines, (std::vector<json>{generated(1, "now"), practiced("p|a=>b")}));
}

TEST_F(JobLoop, OnePracticeJobRunsPerIdleCycleAndRequestsComeFirst) {
    run_practice = [this](Backend&, Job::PracticeSentences job) {
        // Sent while "second" is already waiting. If the loop ran its waiting practice jobs in one
        // go, check 7 would come last.
        if (job.item.pattern == "first") sender_->send(check(7));
        log.writer()(practiced(job.item.pattern));
    };
    auto lines = run({practice_job("first"), practice_job("second")}, 3);
    // The check sent while the first practice job ran is taken before the second practice job.
    EXPECT_EQ(lines, (std::vector<json>{practiced("first"), checked(7), practiced("second")}));
}

// The pattern decides what counts as a duplicate. The second "a" vanishes and the first keeps its
// place ahead of "b" and "c".
TEST_F(JobLoop, APatternAlreadyWaitingIsNotQueuedTwice) {
    auto lines = run({practice_job("a"), practice_job("b"), practice_job("a"), practice_job("c")}, 3);
    EXPECT_EQ(lines, (std::vector<json>{practiced("a"), practiced("b"), practiced("c")}));
}

TEST_F(JobLoop, AtMostTwentyPracticeJobsWait) {
    std::vector<Job> jobs;
    std::vector<json> expected;
    // Jobs p0 to p21 are sent; p0 to p19 fill the twenty places and p20 and p21 are dropped. The
    // limit turns away the newest jobs instead of pushing out the oldest.
    for (int i = 0; i < 22; ++i) {
        jobs.push_back(practice_job("p" + std::to_string(i)));
        if (i < 20) expected.push_back(practiced("p" + std::to_string(i)));
    }
    // The check also keeps this cycle from running a practice job, so no place becomes free while
    // the 22 are being queued.
    jobs.push_back(check(1));  // all 23 are taken in the first cycle, which runs the check
    expected.insert(expected.begin(), checked(1));
    // One line for the check and twenty for the practice jobs make 21.
    auto lines = run(std::move(jobs), 21);
    EXPECT_EQ(lines, expected);
}

// The exact call list also shows that a successful generation does not clear the memory.
TEST_F(JobLoop, AGenerationRendersItsPromptAndGeneratesInTheMainContext) {
    run({generation(1, "hello")}, 1);
    EXPECT_EQ(backend.calls(), (std::vector<std::string>{
                                   "build_prompt hello (system sys, 0 shots)",
                                   "generate <prompt:hello> [free, 50]",
                               }));
}

TEST_F(JobLoop, ALongGenerationUsesTheLargeContext) {
    auto lines = run({generation(1, "report", true)}, 1);
    // The prompt and the token count are the same as for a short generation; only the backend
    // method differs.
    EXPECT_EQ(backend.calls().back(), "generate_long <prompt:report> [free, 50]");
    EXPECT_EQ(lines, (std::vector<json>{generated(1, "report")}));
}

TEST_F(JobLoop, AFailedGenerationClearsTheMemoryAndStillCallsTheReplyWithItsTime) {
    backend.answers.insert_or_assign("<prompt:bad>", Error{"decode: no room left in the context's memory"});
    backend.answers.insert_or_assign("<prompt:long bad>", Error{"long context: cannot create a context"});
    // Prompt errors are looked up by the user message, since no rendered prompt exists at that
    // point. The answers above are looked up by the rendered prompt.
    backend.prompt_errors["NUL"] = "chat message: the user message holds a NUL character";
    std::vector<std::pair<std::string, bool>> seen;  // error text, whether ms was handed over
    auto capture = [&seen](GenerationResult result, std::uint64_t ms) {
        // The exact time cannot be predicted, so an upper bound of one minute stands for a
        // sensible elapsed time.
        seen.emplace_back(result ? "ok" : result.error().message, ms < 60000);
        return json{{"id", 0}};
    };
    // A job that succeeds follows the three failures, which shows that a failure does not end the
    // cycle.
    run({generation(1, "bad", false, capture), generation(2, "long bad", true, capture),
         generation(3, "NUL", false, capture), generation(4, "good", false, capture)},
        4);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{
                        {"decode: no room left in the context's memory", true},
                        {"long context: cannot create a context", true},
                        {"chat message: the user message holds a NUL character", true},
                        {"ok", true},
                    }));
    // Each failure is followed by a clear_memory, including the third, where building the prompt
    // failed and nothing was generated. The good job at the end has none.
    EXPECT_EQ(backend.calls(), (std::vector<std::string>{
                                   "build_prompt bad (system sys, 0 shots)",
                                   "generate <prompt:bad> [free, 50]",
                                   "clear_memory",
                                   "build_prompt long bad (system sys, 0 shots)",
                                   "generate_long <prompt:long bad> [free, 50]",
                                   "clear_memory",
                                   "build_prompt NUL (system sys, 0 shots)",
                                   "clear_memory",
                                   "build_prompt good (system sys, 0 shots)",
                                   "generate <prompt:good> [free, 50]",
                               }));
}

// With the ordinary reply, a failed generation becomes a line with "ok" false and the backend's
// message word for word.
TEST_F(JobLoop, AFailedGenerationRepliesWithItsErrorAndNoTime) {
    backend.answers.insert_or_assign("<prompt:bad>", Error{"grammar: not a usable GBNF grammar with a rule named root"});
    auto lines = run({generation(9, "bad")}, 1);
    EXPECT_EQ(lines, (std::vector<json>{
                         {{"id", 9}, {"ok", false}, {"error", "grammar: not a usable GBNF grammar with a rule named root"}},
                     }));
}

// The loop runs on the test's own thread here. That works because the sender is gone before the
// loop starts, so it finds a closed channel with four jobs in it and returns.
TEST(JobLoopShutdown, GenerationsWaitingAtShutdownAreToldTheWorkerStoppedTheRestIsDropped) {
    ScriptedBackend backend;
    ReplyLog log;
    auto [tx, rx] = make_channel<Job>();
    tx.send(check(1));
    tx.send(practice_job("p"));
    tx.send(generation(2, "a"));
    tx.send(generation(3, "b"));
    { auto gone = std::move(tx); }
    bool ran = false;
    // Stays false: the closed channel alone has to bring about the shutdown answers.
    std::atomic<bool> stop{false};
    job_loop(backend, rx, log.writer(), [&](Backend&, CheckJob) { ran = true; },
             [&](Backend&, Job::PracticeSentences) { ran = true; }, stop);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(backend.calls().empty());
    // Check 1 and the practice job leave no line; the two generations are answered in the order
    // they were sent.
    EXPECT_EQ(log.lines(), (std::vector<json>{
                               {{"id", 2}, {"ok", false}, {"error", "llm worker stopped"}},
                               {{"id", 3}, {"ok", false}, {"error", "llm worker stopped"}},
                           }));
}

TEST(JobLoopShutdown, AnEmptyClosedChannelEndsTheLoopQuietly) {
    ScriptedBackend backend;
    ReplyLog log;
    auto [tx, rx] = make_channel<Job>();
    { auto gone = std::move(tx); }
    std::atomic<bool> stop{false};
    // The call has to return by itself. A loop that blocked on the empty channel would hang the
    // test.
    job_loop(backend, rx, log.writer(), [](Backend&, CheckJob) {}, [](Backend&, Job::PracticeSentences) {}, stop);
    EXPECT_TRUE(log.lines().empty());
}

TEST(AnswerWaiting, JobsQueuedDuringAFailedLoadGetTheStartUpErrorAndLaterSendsFail) {
    ReplyLog log;
    auto [tx, rx] = make_channel<Job>();
    tx.send(check(1));
    tx.send(practice_job("p"));
    tx.send(generation(2, "a"));
    // Unlike at shutdown, the waiting check is answered too, with the same error as the
    // generation. The practice job again gets no line.
    answer_waiting(rx, "load /m.gguf: not a model file that llama.cpp can load", log.writer());
    EXPECT_EQ(log.lines(), (std::vector<json>{
                               {{"id", 1}, {"ok", false}, {"error", "load /m.gguf: not a model file that llama.cpp can load"}},
                               {{"id", 2}, {"ok", false}, {"error", "load /m.gguf: not a model file that llama.cpp can load"}},
                           }));
    // The sender is still alive, so the false result comes from the receiving end being closed. A
    // caller can tell from it that no answer will follow.
    EXPECT_FALSE(tx.send(check(3)));
}

}  // namespace
}  // namespace quillmore_engine::llm::runner
