// The practice chat's window over a scripted engine: the picker and its score bars, the window
// controller, the conversation screen with its bubbles, composer, gym and margin, the summary,
// and the colours they draw in both appearances.
#include "chat/ChatComposer.h"
#include "chat/ChatGym.h"
#include "chat/ChatMargin.h"
#include "chat/ChatPicker.h"
#include "chat/ChatSegments.h"
#include "chat/ChatSession.h"
#include "chat/ChatSummary.h"
#include "chat/ChatView.h"
#include "chat/ChatWindowController.h"
#include "chat/ScoreBar.h"
#include "chat/VerticalLine.h"
#include "ui/Controls.h"
#include "ui/DefaultAction.h"
#include "widgets/ModelNotice.h"
#include "support/ReadyModel.h"
#include "ui/TextLabels.h"
#include "platform/fake/FakeAppearance.h"
#include "support/ChatFixtures.h"
#include "support/ScriptedEngine.h"
#include "support/ViewChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace quillmore;
using namespace quillmore::testing;
using ChatPhase = ChatModel::Phase;

namespace {

// Containers and other kinds of widget give an empty string, which the callers use to skip them.
QString shownText(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    if (auto* styled = qobject_cast<StyledTextView*>(widget)) return styled->toPlainText();
    if (auto* tag = qobject_cast<Tag*>(widget)) return tag->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
    return {};
}

int pixelsNear(const QImage& image, const QColor& colour, QRect area = {}) {
    // A null area stands for the whole image. QRect's bottom() and right() are the last row and
    // column inside it, hence the <= in the loops; the tests against the image's size clip an area
    // that reaches beyond it.
    if (area.isNull()) area = image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
            count += near(image.pixelColor(x, y), colour, 30);
    return count;
}

class ChatWindowTest : public ::testing::Test {
protected:
    ChatWindowTest() : model(engine.client, engine.settings) {
        Theme::setAppearance(&appearance);
        // The reply is set up before the view exists, because showing the view is what sends the
        // request. Without it the picker would still be waiting for its scenarios when a test
        // begins.
        engine.answerAtOnce("chat_scenarios", {{"ok", true},
                                               {"scenarios", QJsonArray{scenarioJson(chatScenario()),
                                                                        scenarioJson(chatScenario("standup", "casual"))}}});
        view = std::make_unique<ChatView>(model, modelState, [this] { ++closes; });
        view->show();
        view->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        settle();
    }
    // This body runs before the members are destroyed, so Theme lets go of the appearance while it
    // still exists.
    ~ChatWindowTest() override { Theme::setAppearance(nullptr); }

    void settle() {
        // processEvents alone does not carry out deleteLater here, so those deletions are sent by
        // hand. The first pass removes widgets already replaced, and the second those that the
        // events in between have replaced. Otherwise findChildren could still return widgets of an
        // earlier state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class T = QWidget>
    QList<T*> visible(QWidget* under = nullptr) {
        // Settling first means that the list has no widgets awaiting deletion. It also means that
        // a widget pointer taken before the call may be dead after it, so the tests look widgets
        // up again, and a widget passed as under has to survive the settling.
        settle();
        QList<T*> out;
        QWidget* root = under ? under : view.get();
        for (T* w : root->findChildren<T*>())
            if (w->isVisibleTo(view.get())) out.append(w);
        return out;
    }
    QStringList texts(QWidget* under = nullptr) {
        QStringList out;
        for (QWidget* w : visible(under))
            if (!shownText(w).isEmpty()) out.append(shownText(w));
        return out;
    }
    bool shows(const QString& text) { return texts().contains(text); }
    QAbstractButton* button(const QString& text) {
        // The text has to match in full, and the first match wins. Null means no such button;
        // click() turns that into a test failure, so a lookup can be passed straight to it.
        for (QAbstractButton* b : visible<QAbstractButton>())
            if (b->text() == text) return b;
        return nullptr;
    }
    void click(QAbstractButton* target) {
        // A fatal assertion returns from this helper alone. The test that called it goes on, with
        // the failure recorded.
        ASSERT_TRUE(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        settle();
    }
    // The cast gives null while another screen, such as the picker, is up. Tests ask again after
    // each change of state and do not keep the pointer across it.
    ChatSession* session() { return qobject_cast<ChatSession*>(view->screen()); }
    void say(const QString& text) {
        // The text goes in through the model, past the composer's field. The attempt is then left
        // waiting, so a test can look at the pending state or choose the replies itself.
        model.setDraft(text);
        model.send();
        settle();
    }
    void answer(const QString& text, const Coach& coach = {}, const QList<Issue>& rules = {}) {
        say(text);
        // The given issues go in as the first of the two issue lists and the second stays empty,
        // so the mistakes of an answer are exactly the ones passed to this helper.
        answerAttempt(engine, kInOrder, rules, {}, coach.json());
        settle();
    }
    QImage grab(QWidget* widget) {
        settle();
        return widget->grab().toImage();
    }

    // The order of these members matters. The model's constructor takes the engine's client and
    // settings, and the view is built on the model, so the engine comes first. Destruction runs
    // the other way round: the view goes while the model, the model state and the engine are still
    // there.
    FakeAppearance appearance;
    ScriptedEngine engine;
    ReadyModel modelState;
    ChatModel model;
    std::unique_ptr<ChatView> view;
    int closes = 0;
};

Coach coachReplying(const QString& reply) {
    Coach coach;
    coach.reply = reply;
    return coach;
}

Coach scoring(qint64 natural, qint64 clear, qint64 complete) {
    Coach coach;
    coach.natural = natural;
    coach.clear = clear;
    coach.complete = complete;
    return coach;
}

}  // namespace

TEST_F(ChatWindowTest, ThePickerOffersTheEnginesScenariosAndStartsAChatOnAClick) {
    EXPECT_EQ(engine.count("chat_scenarios"), 1) << "asked when the view came on screen";
    EXPECT_TRUE(shows("Who do you want to talk to?"));
    EXPECT_TRUE(shows("Formal"));
    EXPECT_TRUE(shows("Casual"));
    EXPECT_TRUE(shows(QString::fromUtf8("6 answers per chat \u00B7 about 5 minutes \u00B7 needs the local model")));
    // A card carries its scenario's id as its object name, which finds it without relying on the
    // title it shows.
    QAbstractButton* card = view->findChild<QAbstractButton*>("standup");
    click(card);
    EXPECT_EQ(model.phase(), ChatPhase::chatting);
    EXPECT_EQ(model.scenario()->id, "standup");
    ASSERT_TRUE(session());
    EXPECT_TRUE(shows("Answer 1 of 6"));
    EXPECT_TRUE(shows("Back"));
    EXPECT_TRUE(shows("Tell me about yourself."));
}

TEST(ChatPickerText, ToneIsCapitalisedWordByWordAndAHintKeepsTwoLines) {
    EXPECT_EQ(ChatPicker::capitalised("formal"), "Formal");
    EXPECT_EQ(ChatPicker::capitalised("semi formal tone"), "Semi Formal Tone");
    // Sixty words make 299 characters, far too many for two lines at a width of 200, so the end
    // has to be cut.
    const QString longHint = QString("word ").repeated(60).trimmed();
    const QString cut = ChatPicker::twoLines(longHint, 200);
    EXPECT_TRUE(cut.endsWith(QString::fromUtf8("\u2026"))) << cut.toStdString();
    EXPECT_LT(cut.size(), longHint.size());
    EXPECT_EQ(ChatPicker::twoLines("Short hint.", 200), "Short hint.");
}

TEST(ScoreBarGeometry, LabelsFillAndTheBestMark) {
    struct Row {
        std::optional<ChatRecord> record;
        const char* leading;
        const char* trailing;
    };
    // In a ChatRecord the best score comes first and the last one second: {80, 60, 3} reads "Last
    // 60" and "Best 80". When the two are equal there is nothing left to beat, and the trailing
    // text changes to "your record".
    const Row rows[] = {
        {std::nullopt, "Set your first score", ""},
        {ChatRecord{80, 60, 3}, "Last 60", "Best 80 \u00B7 beat it"},
        {ChatRecord{72, 72, 1}, "Last 72", "Best 72 \u00B7 your record"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ScoreBar::leading(row.record), QString::fromUtf8(row.leading));
        EXPECT_EQ(ScoreBar::trailing(row.record), QString::fromUtf8(row.trailing));
    }
    // The fill is the score as a percentage of the width: 60 of 200 is 120. The result is then
    // held between 10 and the full width, so a score of 3, which would give 6, is drawn 10 wide.
    EXPECT_DOUBLE_EQ(ScoreBar::fillWidth(200, 60), 120);
    EXPECT_DOUBLE_EQ(ScoreBar::fillWidth(200, 3), 10) << "never narrower than 10";
    // The offset is the mark's left edge, 1.5 before the point of the score: 50 lies at 100, so
    // the mark starts at 98.5. It is kept between 0 and 197, which leaves 3 for the mark at the
    // right end.
    EXPECT_DOUBLE_EQ(ScoreBar::markOffset(200, 50), 98.5);
    EXPECT_DOUBLE_EQ(ScoreBar::markOffset(200, 0), 0);
    EXPECT_DOUBLE_EQ(ScoreBar::markOffset(200, 100), 197);
    EXPECT_DOUBLE_EQ(ScoreBar::markOffset(200, 250), 197) << "a best out of range stays on the bar";
    EXPECT_DOUBLE_EQ(ScoreBar::markOffset(200, -5), 0);
    EXPECT_DOUBLE_EQ(ScoreBar::fillWidth(200, -5), 10);
    EXPECT_DOUBLE_EQ(ScoreBar::fillWidth(200, 250), 200) << "never past the bar";
    EXPECT_EQ(ScoreBar(ChatRecord{80, 60, 3}, Theme::lilac.strong).accessibleName(),
              QString::fromUtf8("Last 60 Best 80 \u00B7 beat it"));
}

TEST_F(ChatWindowTest, WithoutTheModelThePickerSaysSoAndLeadsToItsSetupInsteadOfStartingAChat) {
    int opened = 0;
    modelState.openSettings = [&] { ++opened; };
    const struct {
        const char* status;
        bool hasFile;
        const char* says;
    } cases[] = {
        {"no model configured", false,
         "Practice chat needs the AI model. No AI model is installed, and this build has no address to download one "
         "from. To add a model by hand, see \u201cThe language model\u201d in the README."},
        {"loading", true, "Practice chat needs the AI model. The AI model is loading. This takes a moment."},
    };
    for (const auto& c : cases) {
        // The state changes while the picker is on screen, so each round also checks that the
        // picker follows it without being opened again.
        modelState.setModelFile(c.hasFile);
        modelState.setEngineStatus(c.status);
        settle();
        EXPECT_FALSE(view->findChild<QAbstractButton*>("standup")) << c.status << ": no scenario to start";
        const QList<ModelNotice*> notices = visible<ModelNotice>();
        ASSERT_EQ(notices.size(), 1) << c.status;
        EXPECT_EQ(notices[0]->text(), QString::fromUtf8(c.says));
        click(notices[0]->button());
    }
    // One click on the notice in each of the two cases, and the phase below shows that neither
    // click started a chat.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(model.phase(), ChatPhase::picking);
    modelState.setEngineStatus("ready");
    settle();
    EXPECT_TRUE(visible<ModelNotice>().isEmpty());
    click(view->findChild<QAbstractButton*>("standup"));
    EXPECT_EQ(model.phase(), ChatPhase::chatting) << "once ready, the cards are back";
}

TEST_F(ChatWindowTest, AFailedLoadShowsTheErrorAndNoCardsUntilAListArrives) {
    // This engine has no reply prepared, so the request stays open until the test answers it,
    // first with a failure and later with a list. The fixture's own engine would have answered at
    // once.
    ScriptedEngine down;
    ChatModel cold(down.client, down.settings);
    ChatView coldView(cold, modelState, [] {});
    coldView.show();
    down.answerLast("chat_scenarios", {{"ok", false}, {"error", "engine not running"}});
    settle();
    // The label is looked up on each use, because it is gone once a list arrives and a stored
    // pointer would then dangle.
    const auto errorLine = [&] { return coldView.findChild<QLabel*>("error"); };
    ASSERT_TRUE(errorLine());
    EXPECT_EQ(errorLine()->text(), ChatModel::kNotRunning);
    EXPECT_TRUE(coldView.findChildren<PressableButton*>().isEmpty());
    // Hiding and showing the view makes it ask again. The next answerLast needs that new request
    // to reply to.
    coldView.hide();
    coldView.show();
    down.answerLast("chat_scenarios", {{"ok", true}, {"scenarios", QJsonArray{scenarioJson(chatScenario())}}});
    settle();
    EXPECT_FALSE(errorLine());
    EXPECT_EQ(coldView.findChildren<PressableButton*>().size(), 1);
}

TEST_F(ChatWindowTest, TheConversationShowsTypingThenTheScoreAndTheNextQuestion) {
    model.start(chatScenario());
    settle();
    say("I has a apple.");
    EXPECT_TRUE(shows(QString::fromUtf8("Typing\u2026")));
    EXPECT_TRUE(shows("End"));
    EXPECT_FALSE(button("Try again"));
    answerAttempt(engine, kInOrder, {chatIssue(2, 5, "has", "have")}, {}, coachReplying("Why us?").json());
    settle();
    EXPECT_FALSE(shows(QString::fromUtf8("Typing\u2026")));
    EXPECT_TRUE(shows("Why us?"));
    EXPECT_TRUE(shows("Answer 2 of 6"));
    EXPECT_TRUE(shows("Score 78")) << "7.5 for one mistake in four words";
    EXPECT_TRUE(button("Try again"));
    // A turn with a single attempt shows no count of tries.
    EXPECT_FALSE(shows("1 tries"));

    // The answer is scored already, so this checks that turning live feedback off also hides a
    // score that was on screen.
    model.setFeedbackLive(false);
    settle();
    EXPECT_FALSE(shows("Score 78")) << "at the end: no score row";
    const auto bubbles = visible<QWidget>();
    for (QWidget* w : bubbles)
        if (auto* text = qobject_cast<StyledTextView*>(w); text && w->objectName() == "mine") {
            EXPECT_EQ(text->document()->toPlainText(), "I has a apple.");
        }
}



TEST_F(ChatWindowTest, AnswerReplyRebuildsOnlyItsOwnTurn) {
    model.start(chatScenario());
    settle();
    for (int i = 0; i < 4; ++i) answer(QString("Answer %1.").arg(i));
    // The count is taken once the four answers have settled, so the difference below holds just
    // the builds that the fifth one causes.
    const int before = session()->turnBuilds();
    say("Fifth.");
    answerAttempt(engine, kInOrder, {}, {}, Coach{}.json());
    settle();
    // The new turn is built as it arrives and as each reply fills it; the four before it stay,
    // but for the one that loses its place as the latest (its ring and "Try again").
    EXPECT_LE(session()->turnBuilds() - before, 5);
}

TEST_F(ChatWindowTest, AFailedCoachingShowsTheAppsSentenceAndSendAgainResends) {
    model.start(chatScenario());
    settle();
    say("Hello there.");
    // Only the coaching request gets its reply here. The checks of the same answer are still open,
    // so the error shows without waiting for them.
    engine.answerLast("chat_turn", {{"ok", false}, {"error", "local model unavailable: not loaded"}});
    settle();
    EXPECT_TRUE(shows(QString::fromUtf8("The AI model could not be loaded. Settings \u2192 AI model shows why.")));
    EXPECT_FALSE(shows("local model unavailable: not loaded")) << "the engine's text goes to the log only";
    click(button("Send again"));
    EXPECT_EQ(engine.count("chat_turn"), 2);
    EXPECT_TRUE(shows(QString::fromUtf8("Typing\u2026")));
}

TEST_F(ChatWindowTest, TheComposerSendsOnReturnAndBreaksTheLineOnShiftReturn) {
    model.start(chatScenario());
    settle();
    ChatComposer* composer = session()->composer();
    QPlainTextEdit* field = composer->field();
    field->setFocus();
    // A draft of nothing but spaces counts as no answer: the button stays off, and Return has to
    // respect that too, or it would send what the button refuses.
    QTest::keyClicks(field, "  ");
    EXPECT_FALSE(composer->sendButton()->isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(engine.count("chat_turn"), 0);
    field->clear();
    QTest::keyClicks(field, "One");
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(field, "two");
    EXPECT_EQ(model.draft(), "One\ntwo");
    EXPECT_TRUE(composer->sendButton()->isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(engine.last("chat_turn").value("answer"), "One\ntwo");
    // Sending empties the field at once, before a reply. The button is then off for two reasons,
    // the empty draft and the open request.
    EXPECT_EQ(field->toPlainText(), "");
    EXPECT_FALSE(composer->sendButton()->isEnabled()) << "busy";

    // The open answer is completed first, so that the next check is about the length of the text
    // and not about a chat that is busy.
    answerAttempt(engine, kInOrder, {}, {}, Coach{}.json());
    settle();
    session()->composer()->field()->setPlainText(QString(601, 'a'));
    QTest::keyClick(session()->composer()->field(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(shows(ChatModel::kTooLong));
}

TEST_F(ChatWindowTest, TheSixthAnswerClosesTheChatWithoutAComposer) {
    appearance.reduce = true;  // the transcript jumps to its end
    model.start(chatScenario());
    settle();
    for (int i = 1; i <= 6; ++i) answer(QString("Answer %1.").arg(i), coachReplying(i == 6 ? "Goodbye." : "Next?"));
    EXPECT_TRUE(shows("Goodbye."));
    QScrollBar* bar = session()->transcript()->verticalScrollBar();
    // The transcript has to be taller than its window for the next check to mean anything; with
    // nothing to scroll, value and maximum would both be 0.
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the closing line is in view";
    // The composer is hidden, not removed, so the pointer stays good and the retry below can bring
    // it back.
    EXPECT_FALSE(session()->composer()->isVisibleTo(view.get()));
    // The count stops at six; the closing line opens no seventh turn.
    EXPECT_TRUE(shows("Answer 6 of 6"));
    click(button("Try again"));
    EXPECT_TRUE(session()->composer()->isVisibleTo(view.get())) << "a retry of the last answer writes again";
    EXPECT_TRUE(shows("Trying again"));
    // Back leaves the retry and returns to the closed chat, which is where the button to the
    // insights is.
    click(button("Back"));
    click(button("See your insights"));
    EXPECT_EQ(model.phase(), ChatPhase::summary);
}

TEST_F(ChatWindowTest, TheGymComparesAttemptsAndGoesOnWithTheChosenOne) {
    model.start(chatScenario());
    settle();
    answer("I has a apple.", scoring(8, 7, 9), {chatIssue(2, 5, "has", "have")});  // 78
    click(button("Try again"));
    ChatGym* gym = session()->gym();
    ASSERT_TRUE(gym);
    // A retry starts from the text of the earlier attempt, so the learner can edit it.
    EXPECT_EQ(model.draft(), "I has a apple.");
    say("I have an apple.");
    QStringList pills;
    for (QAbstractButton* b : visible<QAbstractButton>(gym))
        if (b->objectName() == "pill") pills.append(b->text());
    // An attempt gets its pill as soon as it is sent, with an ellipsis in place of the score until
    // the replies are in.
    EXPECT_EQ(pills, (QStringList{QString::fromUtf8("Try 1 \u00B7 78"), QString::fromUtf8("Try 2 \u00B7 \u2026")}));
    EXPECT_TRUE(shows(QString::fromUtf8("Checking this try\u2026")));
    Coach better = scoring(9, 9, 9);
    better.better = "I have an apple.";
    // With this flag the coach has nothing stronger to offer, so the gym says so and leaves out
    // the comparison with a stronger version.
    better.unchanged = true;
    answerAttempt(engine, kInOrder, {}, {}, better.json());
    settle();
    EXPECT_TRUE(shows("Already sounds natural"));
    EXPECT_TRUE(shows("Use this answer"));
    EXPECT_FALSE(shows("Try 2 vs. stronger version"));

    // The first pill: the attempt the chat went on with.
    QAbstractButton* first = nullptr;
    for (QAbstractButton* b : visible<QAbstractButton>(session()->gym()))
        if (b->text().startsWith("Try 1")) first = b;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->toolTip(), "The conversation continued with this one");
    click(first);
    // The button's words depend on the attempt in view: "Keep this answer" for the one the chat
    // already went on with, "Use this answer" for another one that can be chosen.
    EXPECT_TRUE(shows("Keep this answer"));
    EXPECT_TRUE(shows("Try 1 vs. stronger version") || shows("Try 1"));
    say("Third try.");
    // No value means that the newest attempt is shown. The click on the first pill had fixed the
    // view on that one, and sending clears the choice.
    EXPECT_EQ(session()->gym()->viewing(), std::nullopt) << "a new attempt comes into view";
    engine.answerLast("chat_turn", {{"ok", false}, {"error", "llm worker stopped"}});
    settle();
    EXPECT_TRUE(shows(QString::fromUtf8("The AI model could not be loaded. Settings \u2192 AI model shows why.")));
    EXPECT_FALSE(shows("Use this answer")) << "a failed attempt cannot be chosen";
    click(button("Back"));
    EXPECT_FALSE(model.retrying());
    // Looking at attempts and leaving the gym choose nothing. The turn still stands on its first
    // attempt, index 0, after two more tries.
    EXPECT_EQ(model.turns().first().chosen, 0);
}

TEST(ChatGymPlace, TheDisplayedAttemptIsClamped) {
    // The arguments are the number of attempts and the index picked, if there is one. Without a
    // pick the last attempt shows, index 2 of three, and a pick beyond the end falls back to the
    // same one.
    EXPECT_EQ(ChatGym::displayed(3, std::nullopt), 2);
    EXPECT_EQ(ChatGym::displayed(3, 0), 0);
    EXPECT_EQ(ChatGym::displayed(3, 7), 2);
    EXPECT_EQ(ChatGym::displayed(0, std::nullopt), -1) << "no attempts: no detail";
}

TEST_F(ChatWindowTest, TheMarginTitlesFollowTheTurnInFocusAndTheRetry) {
    model.start(chatScenario());
    settle();
    EXPECT_EQ(ChatMargin::title(model), "Coach notes");
    EXPECT_TRUE(shows("Answer the first question. Fixes, a stronger version and tips show up here."));
    answer("I goed teh home.", scoring(8, 7, 9), {chatIssue(7, 10, "teh", "the", "spelling", "spelling")});
    EXPECT_EQ(ChatMargin::title(model), QString::fromUtf8("Coach notes \u00B7 your last answer"));
    answer("Second.");
    model.setSelected(model.turns().first().id);
    EXPECT_EQ(ChatMargin::title(model), QString::fromUtf8("Coach notes \u00B7 earlier answer"));
    EXPECT_TRUE(shows("Check this."));
    // This id belongs to no turn. The margin then falls back to its opening hint and does not keep
    // the notes of the turn selected before.
    model.setSelected(QUuid::createUuid());
    settle();
    EXPECT_TRUE(shows("Answer the first question. Fixes, a stronger version and tips show up here."));
    model.setSelected(std::nullopt);

    // The retry is of the last turn, "Second.", which was scored without mistakes.
    model.retry();
    EXPECT_EQ(ChatMargin::title(model), "Coach notes") << "one attempt so far";
    say("I went teh home again.");
    EXPECT_EQ(ChatMargin::title(model), "Coach notes") << "not scored yet";
    answerAttempt(engine, kInOrder, {}, {}, scoring(8, 7, 9).json());
    settle();
    // The title needs two scored attempts to compare. Equal scores still show as "+0", so the
    // learner sees that the new try was scored.
    EXPECT_EQ(ChatMargin::title(model), QString::fromUtf8("What changed \u00B7 +0"));

    model.leaveRetry();
    model.setDraft("x");
    model.retry();
    say("Worse.");
    answerAttempt(engine, kInOrder, {}, {}, scoring(8, 6, 8).json());  // 81 against 86
    settle();
    EXPECT_EQ(ChatMargin::title(model), QString::fromUtf8("What changed \u00B7 -5"));

    model.setFeedbackLive(false);
    settle();
    EXPECT_EQ(ChatMargin::title(model), "Coach notes");
    EXPECT_TRUE(shows("Feedback waits until the end, so you can keep talking. Switch to Live to see it after every answer."));
}

// A long fix or tip stays inside the margin: nothing of the notes is wider than their column,
// where the far end of a line would be cut off.
TEST_F(ChatWindowTest, LongNotesStayWithinTheMargin) {
    model.start(chatScenario());
    settle();
    Coach coach = scoring(6, 7, 5);
    coach.tip = "Add one example from your work, with the result it had for the team.";
    answer("I make a photo of my apple.", coach,
           {chatIssue(7, 12, "photo of my apple", "picture of the red apple that I bought at the market")});
    QScrollArea* notes = nullptr;
    for (QScrollArea* area : visible<QScrollArea>())
        if (area->objectName() == "notes") notes = area;
    ASSERT_NE(notes, nullptr);
    // The viewport is the part of the scroll area that shows its content, without frame or scroll
    // bar, so its width is the room the notes really have.
    const int room = notes->viewport()->width();
    EXPECT_LE(notes->widget()->width(), room);
    // The width of the column alone would not be enough, as a child can reach past its parent and
    // be cut off there. Each widget's box is therefore mapped to the column and checked by itself.
    for (QWidget* w : visible<QWidget>(notes->widget())) {
        const QRect box(w->mapTo(notes->widget(), QPoint(0, 0)), w->size());
        EXPECT_LE(box.right(), room) << shownText(w).toStdString() << " " << w->metaObject()->className();
    }
}

TEST_F(ChatWindowTest, TheGymNotesNameTheFixedMistakesOnceTheNewTryIsChecked) {
    model.start(chatScenario());
    settle();
    // The order of this list shows in the result: the fixed words come out as "teh" and then "I",
    // as listed here, although "I" stands first in the text.
    answer("I goed teh home.", {},
           {chatIssue(7, 10, "teh", "the", "spelling", "spelling"), chatIssue(2, 6, "goed", "went", "grammar", "verb_form"),
            chatIssue(0, 1, "I", "We", "grammar", "word_choice")});
    model.retry();
    // "Goed" again in another case is not fixed; "i" flagged in another category counts as fixed.
    say("i Goed the home.");
    engine.answerLast("check_fast", issuesReply({chatIssue(2, 6, "Goed", "went", "grammar", "verb_form"),
                                                 chatIssue(0, 1, "i", "I", "grammar", "capitalization")}));
    settle();
    const QString fixed = QString::fromUtf8("Fixed: \u201Cteh\u201D, \u201CI\u201D");
    EXPECT_FALSE(shows(fixed)) << "not before the deep check";
    // An empty reply is enough to complete the check. The coaching request is still unanswered at
    // this point, so the line about fixed mistakes does not wait for a score.
    engine.answerLast("check_deep", issuesReply({}));
    settle();
    EXPECT_TRUE(shows(fixed)) << texts().join(" | ").toStdString();
}

TEST(ChatMarginNotes, TheNotesOfAnAttempt) {
    const auto render = [](const ChatAttempt& attempt, bool stronger) {
        QStringList out;
        // The notes come back as separate widgets that belong to the caller, so each one is
        // deleted once its texts are read.
        for (QWidget* note : ChatMargin::notes(attempt, stronger)) {
            QStringList parts;
            for (QWidget* w : note->findChildren<QWidget*>())
                if (!shownText(w).isEmpty()) parts.append(shownText(w));
            out.append(parts.join(" "));
            delete note;
        }
        return out;
    };
    ChatAttempt attempt;
    attempt.text = "I has it.";
    EXPECT_EQ(render(attempt, true), (QStringList{QString::fromUtf8("AI check running\u2026")}));
    // Two flags tell three states apart: neither set while the check runs, checked alone when just
    // the rules have looked, and both when the model has looked too. The claim of no mistakes
    // without a reservation needs both.
    attempt.checked = true;
    EXPECT_EQ(render(attempt, true),
              (QStringList{"The spelling and grammar rules found no mistakes. The AI check was not available."}))
        << "the deep check answered without the model";
    attempt.aiChecked = true;
    EXPECT_EQ(render(attempt, true), (QStringList{"No grammar mistakes."}));
    Issue removal = chatIssue(2, 5, "has", "");
    removal.suggestions = {""};
    Issue bare = chatIssue(2, 5, "has", QString());
    bare.message.clear();
    // The notes follow a fixed order: the issues as listed, then praise, tip and stronger version.
    // Three issues and three coaching notes make six.
    attempt.issues = {removal, bare, chatIssue(0, 1, "I", "We", "logic", "logic", "llm")};
    Coach coach;
    coach.praise = "Clear answer.";
    coach.tip = "Say why.";
    coach.better = "I have it.";
    attempt.coaching = coach.value();
    EXPECT_EQ(render(attempt, true), (QStringList{"has (remove) Check this.", "has", "I We Check this.", "Clear answer.",
                                                  "Say why.", "Stronger version\nI have it."}));
    EXPECT_EQ(render(attempt, false).size(), 5) << "no stronger version in the gym";
    // An unchanged answer has no stronger version to show, so that note goes even where the caller
    // asks for it, and five remain.
    attempt.coaching->unchanged = true;
    EXPECT_EQ(render(attempt, true).size(), 5);
}

TEST_F(ChatWindowTest, TheSummaryShowsScoresMistakesAndAddsThemToPracticeOnce) {
    model.start(chatScenario());
    settle();
    Coach first = scoring(6, 6, 5);  // 63 with its one mistake in four words
    first.praise = "Good detail.";
    first.better = "I have an apple.";
    answer("I has a apple.", first, {chatIssue(2, 5, "has", "have")});
    model.retry();
    answer("I have an apple.", scoring(8, 8, 6));
    // Attempts count from zero, so this makes the retry the answer that stands. The mistake of the
    // first attempt is still listed in the summary and offered for practice.
    model.choose(1);
    model.finish();
    settle();
    EXPECT_TRUE(shows("Session insights"));
    // The number counts turns and not attempts: two tries at one question are one answer.
    EXPECT_TRUE(shows(QString::fromUtf8("Job interview \u00B7 1 answers")));
    EXPECT_TRUE(shows("3+ answers set a best score"));
    EXPECT_TRUE(shows("+19")) << "best 82 against the first 63";
    EXPECT_TRUE(shows("mistake"));
    EXPECT_TRUE(shows("1/1"));
    EXPECT_TRUE(shows(QString::fromUtf8("has \u2192 have")));
    EXPECT_FALSE(shows("Good detail.")) << "the shown attempt is the retry, which has no praise";
    QAbstractButton* add = button("Add 1 to practice");
    ASSERT_TRUE(add);
    // The default button moves. While there are mistakes to add, Return would press this one;
    // after the click below it presses Done, which the count of closes shows.
    EXPECT_EQ(view->defaultAction().button(), add);
    click(add);
    EXPECT_EQ(engine.count("feedback"), 1);
    EXPECT_TRUE(shows("Added to practice"));
    EXPECT_FALSE(button("Add 1 to practice"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(closes, 1) << "Return presses Done";
    click(button("New chat"));
    EXPECT_EQ(model.phase(), ChatPhase::picking);
}

TEST_F(ChatWindowTest, ASummaryWithoutScoresOrMistakes) {
    model.start(chatScenario());
    settle();
    say("Waiting.");
    engine.answerLast("chat_turn", {{"ok", false}, {"error", "llm worker stopped"}});
    model.finish();
    settle();
    // The failed answer leaves no turn behind, yet the chat ends on the summary. A chat in which
    // nothing was sent goes back to the picker instead.
    EXPECT_EQ(model.turns().size(), 0);
    EXPECT_GE(texts().count(QString::fromUtf8("\u2013")), 2);
    EXPECT_TRUE(shows("mistakes"));
    EXPECT_TRUE(shows("None of your answers was checked, so there are no mistakes to show."))
        << "no claim of no mistakes over answers nothing checked";
    EXPECT_TRUE(button("Done"));
    // The difference is the first score minus the second. Here an equal score gives no text,
    // unlike the "+0" of the margin's title, and neither does a missing one.
    EXPECT_EQ(ChatSummary::delta(82, 82), "");
    EXPECT_EQ(ChatSummary::delta(70, 77), "-7");
    EXPECT_EQ(ChatSummary::delta(std::nullopt, 70), "");
}

TEST_F(ChatWindowTest, TheControllerKeepsAConversationAndOpensAClosedSummaryOnThePicker) {
    // The controller has a model of its own, so the chat held by the fixture's model plays no part
    // here. Both use the same engine, whose prepared reply supplies the two scenarios.
    ChatWindowController controller(engine.client, engine.settings, modelState);
    controller.show();
    StickerWindow* window = controller.window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Practice chat");
    EXPECT_EQ(controller.view()->size(), QSize(740, 600));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ChatModel& chat = controller.model();
    ASSERT_EQ(chat.scenarios().size(), 2);
    chat.start(chat.scenarios().first());
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }));
    controller.show();
    EXPECT_EQ(chat.phase(), ChatPhase::chatting) << "a conversation goes on where it was left";
    // Closing hides the window and keeps it; the same object comes back, with its chat.
    EXPECT_EQ(controller.window(), window);
    chat.finish();
    // Nothing was sent in this chat, so there is nothing to sum up and finishing leads straight to
    // the picker.
    EXPECT_EQ(chat.phase(), ChatPhase::picking);
    chat.start(chat.scenarios().first());
    chat.setDraft("Hello.");
    chat.send();
    engine.answerLast("chat_turn", Coach{}.json());
    chat.finish();
    // The number is noted while the summary is up. One more at the end shows that opening the
    // closed window again began a new session once, and that showing it while open began none.
    const quint64 session = chat.session();
    controller.show();
    EXPECT_EQ(chat.phase(), ChatPhase::summary) << "shown while open: only brought forward";
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }));
    controller.show();
    EXPECT_EQ(chat.phase(), ChatPhase::picking);
    EXPECT_EQ(chat.session(), session + 1);
}

TEST_F(ChatWindowTest, MarkupInRepliesShowsAsItIs) {
    model.start(chatScenario());
    settle();
    answer("<b>bold</b>", coachReplying("<i>Really?</i> &amp;"));
    EXPECT_TRUE(shows("<i>Really?</i> &amp;"));
    // The learner's bubble is a StyledTextView, whose plain text would have lost the tags if they
    // had been read as markup.
    EXPECT_TRUE(shows("<b>bold</b>"));
}

TEST_F(ChatWindowTest, ColoursOfTheChatInBothAppearances) {
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        SCOPED_TRACE(scheme == ColorScheme::light ? "light" : "dark");
        appearance.scheme = scheme;
        // The second round begins on the summary that the first one ended with, so the picker has
        // to be brought back before its colours are read.
        model.backToPicker();
        settle();
        EXPECT_EQ(grab(view.get()).pixelColor(3, 3).rgb(), Theme::paper.current().rgb());
        // A card's title in the ink of the appearance (a label in a button would take the
        // button's text colour).
        QLabel* title = nullptr;
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->text() == "Job interview" && label->isVisibleTo(view.get())) title = label;
        ASSERT_TRUE(title);
        EXPECT_GT(pixelsNear(grab(title), Theme::ink.current()), 20);

        // A score bar's fill and its best mark.
        ScoreBar bar(ChatRecord{80, 40, 2}, Theme::lilac.strong);
        bar.resize(200, bar.sizeHint().height());
        const QImage barImage = grab(&bar);
        // Positions in the grabbed image are in device pixels, so those given in widget units are
        // multiplied by this ratio.
        const qreal s = barImage.devicePixelRatio();
        // On a width of 200 the fill for 40 ends at 80 and the mark for 80 starts at 158.5. So 40
        // lies in the fill, 120 on the empty bar between them, and 159 on the mark.
        EXPECT_TRUE(near(barImage.pixelColor(int(40 * s), int(8 * s)), Theme::lilac.strong.current()));
        EXPECT_TRUE(near(barImage.pixelColor(int(120 * s), int(8 * s)), Theme::card.current()));
        EXPECT_TRUE(near(barImage.pixelColor(int(159 * s), int(1 * s)), Theme::ink.current())) << "the best mark";

        // Pink dots under a grammar span of a learner bubble.
        model.start(chatScenario());
        settle();
        answer("I has a apple.", {}, {chatIssue(2, 5, "has", "have")});
        QWidget* mine = view->findChild<QWidget*>("mine");
        ASSERT_TRUE(mine);
        EXPECT_GT(pixelsNear(grab(mine), Theme::pink.strong.current()), 3);

        // The gym's diff: removed words struck in pink, added words bold in mint.
        Coach coach;
        coach.better = "I have an apple.";
        model.retry();
        // The same text is sent again so that it differs from the stronger version: "has" and "a"
        // are struck, "have" and "an" are added, which puts both colours in one picture.
        answer("I has a apple.", coach, {chatIssue(2, 5, "has", "have")});
        settle();
        QWidget* diff = session()->gym()->findChild<QWidget*>("answer");
        ASSERT_TRUE(diff);
        const QImage diffImage = grab(diff);
        EXPECT_GT(pixelsNear(diffImage, Theme::pink.strong.current()), 20);
        EXPECT_GT(pixelsNear(diffImage, Theme::mint.strong.current()), 20);

        // The summary's tiles in their pastels.
        model.finish();
        settle();
        QList<QWidget*> tiles;
        for (QWidget* w : visible())
            if (w->objectName() == "tile") tiles.append(w);
        ASSERT_EQ(tiles.size(), 3);
        const Hue hues[] = {Theme::mint, Theme::pink, Theme::lilac};
        for (int i = 0; i < 3; ++i) {
            const QImage tile = grab(tiles[i]);
            // The point lies 8 units in from the top right corner, on the tile's plain ground. The
            // image's width is in device pixels already, so just the 8 is scaled.
            EXPECT_EQ(tile.pixelColor(int(tile.width() - 8 * s), int(8 * s)).rgb(), hues[i].pastel.current().rgb()) << i;
        }
    }
}

TEST(ChatSegmentsSwitch, TheSegmentOnIsButterAndPressingSetsTheValue) {
    // An optional tells a callback that never ran from one that passed false.
    std::optional<bool> set;
    ChatSegments segments(true, [&](bool live) { set = live; });
    // The widget is never shown, so it needs a size by hand before its segments have places to
    // read and click.
    segments.resize(segments.sizeHint());
    EXPECT_EQ(segments.toolTip(), "When to show fixes and tips");
    const QImage image = segments.grab().toImage();
    const qreal s = image.devicePixelRatio();
    const QRect liveRect = segments.segment(true)->geometry();
    const QRect endRect = segments.segment(false)->geometry();
    // The points lie close to the segments' corners, to meet the background and not the lettering.
    EXPECT_EQ(image.pixelColor(int((liveRect.left() + 3) * s), int((liveRect.top() + 2) * s)).rgb(),
              Theme::butter.current().rgb());
    EXPECT_EQ(image.pixelColor(int((endRect.right() - 3) * s), int((endRect.top() + 2) * s)).rgb(),
              Theme::card.current().rgb());
    QTest::mouseClick(segments.segment(false), Qt::LeftButton);
    EXPECT_EQ(set, false);
    QTest::mouseClick(segments.segment(true), Qt::LeftButton);
    EXPECT_EQ(set, true);
}

TEST(VerticalLinePath, ALineDownTheMiddle) {
    const QPainterPath path = VerticalLine::path(QRectF(0, 0, 2, 50));
    // One move and one line. In a rectangle 2 wide the middle is at x = 1, and the line runs the
    // full height, from 0 to 50.
    ASSERT_EQ(path.elementCount(), 2);
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(1, 0));
    EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(1, 50));
}
