// The explain card: reading the engine's meaning replies, failure texts, which reply reaches which
// card, the translation fetched ahead and asked for, the hot key's choices, where the card goes
// and how it grows, and what the card view shows for each state.
#include "cards/ExplainCardView.h"
#include "cards/ExplainController.h"
#include "engine/NoModel.h"
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "support/Json.h"
#include "support/ReadyModel.h"
#include "support/Screens.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QTemporaryDir>

using namespace quillmore;
using namespace quillmore::testing;

namespace {

// One call to the engine hook, kept with its callback so that the test decides when, and whether,
// the reply comes.
struct Request {
    QString text, context;
    bool translate;
    QString meaning;
    std::function<void(const QJsonObject&)> completion;
};

class Explain : public ::testing::Test {
protected:
    Explain() {
        // The hooks capture the fixture and read its members when called, so a test can change
        // focused, copied or screens after the controller is built. The fallback reader answers
        // before it returns, so hotkey() has its result by the time it comes back.
        controller = std::make_unique<ExplainController>(ExplainServices{
            settings, input, time,
            [this](const QString& text, const QString& context, bool translate, const QString& meaning,
                   std::function<void(const QJsonObject&)> completion) {
                requests.append({text, context, translate, meaning, std::move(completion)});
            },
            [this] { return screens; },
            [this] { return focused; },
            [this](std::function<void(std::optional<QString>)> done) {
                ++fallbackReads;
                done(copied);
            },
            [this] { ++beeps; },
            [this] { return shortcut; },
            modelState,
            openCard});
        // Records each call and not just changes of state, so two lookups in a row give two
        // entries of true.
        controller->onBusy = [this](bool busy) { busyCalls.append(busy); };
    }

    // The card's frame and anchor use coordinates with y going up from the bottom of the screen.
    // Advancing by 0 runs whatever was scheduled without a delay, so the panel is ready to be
    // examined.
    void open(const QString& text = "apple") {
        controller->show(text, "I ate an apple.", QRectF(100, 500, 40, 16));
        time.advance(0);
    }
    // The index counts from the last requests.clear(). In a test that clears before each card, 0
    // is the meaning lookup and 1 the translation fetched ahead.
    void reply(int index, const char* body) {
        requests[index].completion(jsonObject(body));
        time.advance(0);
    }
    // Needs an open card, since the panel's content is dereferenced without a check. Fetch it
    // again after a new card opens instead of keeping the reference.
    ExplainCardView& view() const {
        return *qobject_cast<ExplainCardView*>(PanelMotion::content(controller->panel()));
    }

    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    FakeInputMonitor input;
    ManualTime time;
    QList<ExplainScreen> screens{kLaptopScreen};
    std::optional<ExplainSelection> focused;
    std::optional<QString> copied;
    std::optional<QString> shortcut;
    int fallbackReads = 0;
    int beeps = 0;
    // Starts out ready, so lookups are sent unless a test sets another status.
    quillmore::testing::ReadyModel modelState;
    OpenCard openCard;
    QList<Request> requests;
    QList<bool> busyCalls;
    // Declared last so that it is destroyed first, while the settings, clock, input and lists its
    // hooks use still exist.
    std::unique_ptr<ExplainController> controller;
};

}  // namespace

TEST(ExplainErrors, TheMessageForAFailedReply) {
    // An error that is missing or not a string, such as 42, gives the general failure text. The
    // model's broken output is kept out of the message, while the sentence about the native
    // language passes through unchanged.
    struct Case {
        const char* reply;
        QString message;
    } cases[] = {
        {R"({"ok":false,"error":"local model unavailable: loading"})",
         "The AI model is loading. This takes a moment."},
        {R"({"ok":false,"error":"local model unavailable: error: load /m.gguf: not a model file that llama.cpp can load"})",
         QString::fromUtf8("The AI model could not be loaded. Settings \u2192 AI model shows why.")},
        {R"({"ok":false,"error":"engine not running"})", "The checker isn't running right now. Try again in a moment."},
        {R"({"ok":false,"error":"bad meaning JSON (EOF while parsing a string at line 1 column 40): {\"meaning\":\"a"})",
         "Couldn't write an explanation for this one."},
        {R"({"ok":false,"error":"Pick your native language in Settings to see translations."})",
         "Pick your native language in Settings to see translations."},
        {R"({"ok":false})", "The explanation failed."},
        {R"({"ok":false,"error":42})", "The explanation failed."},
        {R"({"ok":false,"error":"local model unavailable: no model configured"})", nomodel::kMessage},
    };
    for (const Case& c : cases) EXPECT_EQ(ExplainController::meaningError(jsonObject(c.reply)), c.message) << c.reply;
}

// The message sends the learner to a section of the README by its heading: that heading must be there.
TEST(ExplainErrors, TheNoModelMessageNamesAHeadingOfTheReadme) {
    // The section name stands between curly quotes in the message. With the quotes at 10 and 16,
    // mid(11, 5) takes the five characters between them and leaves both quotes out.
    const qsizetype open = nomodel::kMessage.indexOf(u'\u201c'), close = nomodel::kMessage.indexOf(u'\u201d');
    ASSERT_TRUE(open >= 0 && close > open) << nomodel::kMessage.toStdString();
    const QString heading = "## " + nomodel::kMessage.mid(open + 1, close - open - 1);
    QFile readme(QUILLMORE_README);
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly | QIODevice::Text)) << QUILLMORE_README;
    const QStringList lines = QString::fromUtf8(readme.readAll()).split('\n');
    // Compares whole lines, so a heading of another level, or one with more words after the name,
    // does not count.
    EXPECT_TRUE(lines.contains(heading)) << heading.toStdString();
}

TEST_F(Explain, RepliesBecomeWhatTheCardShows) {
    const QString big(50'000, 'm');
    // Fields of the wrong type are read as empty rather than failing the reply: a part_of_speech
    // of 7 becomes "", and an ms of "850" or -5 becomes 0. A reply without a kind is read as text.
    // Phrases need both parts as strings, so two of the five in the third row remain, and an
    // object in place of the list gives none. Only a true boolean in ok counts as success; the
    // string "true" is a failure.
    struct Case {
        QByteArray reply;
        MeaningOutcome meaning;
        qint64 ms;
    } cases[] = {
        {R"({"ok":true,"kind":"word","part_of_speech":"noun","meaning":"a fruit","example":"An apple a day.","ms":850})",
         Meaning::Word{"noun", "a fruit", "An apple a day."}, 850},
        {R"({"ok":true,"kind":"word","part_of_speech":7,"meaning":["x"],"ms":-5})", Meaning::Word{"", "", ""}, 0},
        {R"({"ok":true,"kind":"text","meaning":"It is late.","ms":"850","phrases":[{"phrase":"run late","meaning":"be behind"},
            {"phrase":"no meaning"},{"phrase":3,"meaning":"x"},"odd",{"phrase":"on time","meaning":"punctual"}]})",
         Meaning::Text{"It is late.", {{"run late", "be behind"}, {"on time", "punctual"}}}, 0},
        {R"({"ok":true,"meaning":"No kind.","phrases":{"phrase":"a"},"ms":1200})", Meaning::Text{"No kind.", {}}, 1200},
        {R"({"ok":true,"kind":"text","meaning":")" + big.toUtf8() + R"("})", Meaning::Text{big, {}}, 0},
        {R"({"ok":false,"error":"local model unavailable: loading","ms":12})",
         Meaning::Failed{"The AI model is loading. This takes a moment."}, 12},
        {R"({"ok":"true","kind":"word","meaning":"a fruit"})", Meaning::Failed{"The explanation failed."}, 0},
        {R"({"ok":false,"error":"local model unavailable: no model configured"})", Meaning::Failed{nomodel::kMessage, false},
         0},
    };
    for (const Case& c : cases) {
        open();
        // Calls the completion without advancing the clock, so the model must already hold the
        // outcome when the callback returns. The last request is this card's lookup, because a
        // translation could only follow the meaning.
        requests.last().completion(QJsonDocument::fromJson(c.reply).object());
        ASSERT_NE(controller->model(), nullptr);
        EXPECT_EQ(controller->model()->meaning(), c.meaning) << c.reply.left(80).toStdString();
        EXPECT_EQ(controller->model()->ms(), c.ms) << c.reply.left(80).toStdString();
    }
}

TEST_F(Explain, WithoutTheModelTheCardSaysSoAndLeadsToItsSetupWithoutAsking) {
    int opened = 0;
    modelState.openSettings = [&] { ++opened; };
    modelState.setModelFile(true);
    // The model file is there but the engine is still loading it. That is not ready either, and
    // the message joins the need for the model with the reason it is missing.
    modelState.setEngineStatus("loading");
    open();
    EXPECT_TRUE(requests.isEmpty()) << "an explanation that cannot run is not sent";
    const auto* failed = std::get_if<Meaning::Failed>(&controller->model()->meaning());
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->message, "Explain needs the AI model. The AI model is loading. This takes a moment.");
    EXPECT_FALSE(view().button("Try again"));
    EXPECT_FALSE(view().button("Show translation")) << "nothing to translate with either";
    ASSERT_TRUE(view().button("Set up AI model"));
    // The click also closes the card and drops its model, so the failure, which points into that
    // model, has to be read before this.
    view().button("Set up AI model")->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(controller->model(), nullptr);
}

TEST_F(Explain, TheLookupSendsTheTrimmedTextAndItsContext) {
    // Calls show() directly, without open() and its clock step: the request must be sent before
    // show() returns. Only the outer whitespace of the text is removed.
    controller->show("  apple \n", "I ate an apple.", QRectF(100, 500, 40, 16));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].text, "apple");
    EXPECT_EQ(requests[0].context, "I ate an apple.");
    EXPECT_FALSE(requests[0].translate);
    EXPECT_EQ(requests[0].meaning, "");
    EXPECT_EQ(busyCalls, QList<bool>{true});
}

TEST_F(Explain, ALateReplyForAnEarlierCardIsDropped) {
    open("apple");
    open("pear");
    // The first card's completion is called after the second card has replaced it. It must not
    // touch the new model, so "pear" stays on loading until its own reply comes.
    reply(0, R"({"ok":true,"kind":"word","meaning":"a fruit"})");
    EXPECT_EQ(controller->model()->text(), "pear");
    EXPECT_EQ(controller->model()->meaning(), MeaningOutcome(Meaning::Loading{}));
    // The busy count still hears of it.
    EXPECT_EQ(busyCalls, (QList<bool>{true, true, false}));
    reply(1, R"({"ok":true,"kind":"word","meaning":"another fruit"})");
    EXPECT_EQ(controller->model()->meaning(), MeaningOutcome(Meaning::Word{"", "another fruit", ""}));

    controller->hide();
    EXPECT_EQ(controller->model(), nullptr);
}

TEST_F(Explain, TheTranslationIsFetchedAheadAndShownOnlyWhenAskedFor) {
    settings.setNativeLanguage("French");
    // Only a word's meaning is sent along with the translation request; for a text the field is
    // empty. The request counts include the lookup itself: 2 means the translation fetched ahead
    // was used, 3 means it failed and asking sent another.
    struct Case {
        const char* name;
        const char* meaning;       // the meaning reply
        const char* prefetch;      // its translation reply, or null to leave it running when asked
        TranslationOutcome shown;  // after asking (and the replies)
        int requestsAfterAsking;
        QString sentMeaning;
    } cases[] = {
        {"ready before asking: shown at once", R"({"ok":true,"kind":"word","meaning":"a fruit"})",
         R"({"ok":true,"translation":"pomme"})", Translation::Done{"pomme"}, 2, "a fruit"},
        {"failed ahead: asking fetches anew", R"({"ok":true,"kind":"text","meaning":"It is late."})",
         R"({"ok":false,"error":"busy"})", Translation::Loading{}, 3, ""},
        {"asked while running: loading, then its result", R"({"ok":true,"kind":"word","meaning":"a fruit"})", nullptr,
         Translation::Done{"pomme"}, 2, "a fruit"},
        {"an empty translation is still one", R"({"ok":true,"kind":"word","meaning":"a fruit"})",
         R"({"ok":true,"translation":""})", Translation::Done{""}, 2, "a fruit"},
    };
    for (const Case& c : cases) {
        // Makes the indexes start again at 0 for each card.
        requests.clear();
        open();
        reply(0, c.meaning);
        ASSERT_EQ(requests.size(), 2) << c.name;
        EXPECT_TRUE(requests[1].translate) << c.name;
        EXPECT_EQ(requests[1].meaning, c.sentMeaning) << c.name;
        if (c.prefetch) reply(1, c.prefetch);
        // Whether the early fetch succeeded, failed or is still running, the card does not show it
        // until asked. A failure at this stage stays out of sight.
        EXPECT_EQ(controller->model()->translation(), TranslationOutcome(Translation::Hidden{})) << c.name;
        controller->hotkey();  // on a card with a hidden translation: show it
        if (!c.prefetch) {
            // Asking while the early fetch runs joins it instead of sending a second request, so
            // the same request 1 then delivers the result.
            EXPECT_EQ(controller->model()->translation(), TranslationOutcome(Translation::Loading{})) << c.name;
            reply(1, R"({"ok":true,"translation":"pomme"})");
        }
        EXPECT_EQ(controller->model()->translation(), c.shown) << c.name;
        EXPECT_EQ(requests.size(), c.requestsAfterAsking) << c.name;
    }
    // A translation that fails when asked for says why, and asking again fetches anew.
    requests.clear();
    open();
    reply(0, R"({"ok":true,"kind":"text","meaning":"It is late."})");
    // This failure happens before anyone asked, so it is not shown; the hot key then sends request
    // 2, whose failure is the one on the card.
    reply(1, R"({"ok":false,"error":"busy"})");
    controller->hotkey();
    reply(2, R"({"ok":false,"error":"local model unavailable: loading"})");
    EXPECT_EQ(controller->model()->translation(),
              TranslationOutcome(Translation::Failed{"The AI model is loading. This takes a moment."}));
    view().button("Try again")->click();
    // Counts the lookup, the early fetch, the fetch by hot key and this retry.
    EXPECT_EQ(requests.size(), 4);
    EXPECT_EQ(controller->model()->translation(), TranslationOutcome(Translation::Loading{}));
}

TEST_F(Explain, NoTranslationIsFetchedWithoutALanguageOrAfterAFailedMeaning) {
    // A language made only of spaces and tabs counts as none, so the meaning reply is not followed
    // by a translation request.
    for (const QString& language : {QString(""), QString("  \t ")}) {
        settings.setNativeLanguage(language);
        requests.clear();
        open();
        reply(0, R"({"ok":true,"kind":"word","meaning":"a fruit"})");
        EXPECT_EQ(requests.size(), 1) << language.size();
    }
    settings.setNativeLanguage("French");
    requests.clear();
    open();
    reply(0, R"({"ok":false,"error":"engine not running"})");
    EXPECT_EQ(requests.size(), 1);
    // Empties the entry and releases its callback but keeps its place in the list. The retry must
    // therefore work without the old callback, and the count goes from 1 to 2.
    requests[0] = {};
    // Retry asks again.
    view().button("Try again")->click();
    EXPECT_EQ(requests.size(), 2);
    EXPECT_EQ(controller->model()->meaning(), MeaningOutcome(Meaning::Loading{}));
}

TEST_F(Explain, TheHotKeyTranslatesOrLooksUpTheSelection) {
    focused = ExplainSelection{"banana", "A banana split.", QRectF(300, 400, 50, 16)};
    settings.setNativeLanguage("French");
    open();
    reply(0, R"({"ok":true,"kind":"word","meaning":"a fruit"})");
    // The early translation was started by the reply above and is still unanswered, so showing it
    // gives the loading state.
    controller->hotkey();
    EXPECT_EQ(controller->model()->text(), "apple");  // the translation, no new card
    EXPECT_EQ(controller->model()->translation(), TranslationOutcome(Translation::Loading{}));

    // With the translation already asked for, there is nothing more to reveal on this card, so the
    // press reads the focused selection and replaces "apple".
    controller->hotkey();  // translation loading: a new lookup
    EXPECT_EQ(controller->model()->text(), "banana");
    EXPECT_EQ(requests.last().context, "A banana split.");

    settings.setNativeLanguage("");
    // The "banana" card has had no reply, so its translation is still hidden. A hidden translation
    // alone would make the press reveal it; the missing language sends the press to a lookup
    // instead.
    controller->hotkey();  // hidden translation but no language: a new lookup
    EXPECT_EQ(requests.last().text, "banana");
    // The focused selection had text each time, so the second reader was not needed.
    EXPECT_EQ(fallbackReads, 0);
}

TEST_F(Explain, WithoutASelectionTheOtherReaderThenTheBeep) {
    input.pointer = QPoint(700, 300);  // y down: 600 from the bottom
    // A selection of whitespace only counts as none, and its bounds are ignored as well: the card
    // opens at the pointer and not at 1, 1.
    focused = ExplainSelection{" \n ", "", QRectF(1, 1, 1, 1)};
    copied = QString("copied words");
    controller->hotkey();
    EXPECT_EQ(fallbackReads, 1);
    ASSERT_NE(controller->model(), nullptr);
    EXPECT_EQ(controller->model()->text(), "copied words");
    EXPECT_EQ(controller->model()->context(), "");
    // The card goes under the pointer.
    EXPECT_EQ(controller->frame().left(), 700);
    // The frame's y goes up, so QRectF's bottom() is the upper edge on the screen. The pointer at
    // 300 from the top of a 900 point screen is at 600, and the card's upper edge lies one gap
    // below it.
    EXPECT_EQ(controller->frame().bottom(), 600 - ExplainController::kGap);

    controller->hide();
    focused.reset();
    copied.reset();
    // Neither reader has text now, so the press gives one beep and opens no card.
    controller->hotkey();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(controller->model(), nullptr);
}

TEST_F(Explain, AFieldWithoutBoundsOpensTheCardAtThePointer) {
    input.pointer = QPoint(200, 100);
    // The text can be looked up although its place is unknown. The pointer stands in for the
    // bounds: 100 from the top is 800 from the bottom.
    focused = ExplainSelection{"apple", "", std::nullopt};
    controller->hotkey();
    EXPECT_EQ(controller->frame().left(), 200);
    EXPECT_EQ(controller->frame().bottom(), 800 - ExplainController::kGap);
}

TEST(ExplainPlace, KeepsTheCardOnTheVisibleFrame) {
    const QList<ExplainScreen> screens{kLaptopScreen};
    // Anchor and frame have y going up. Below an anchor at 500, a gap of 8 and a height of 200
    // give 292. At 100 that would be -108, so the card goes above: 100 + 16 + 8 = 124. A height of
    // 800 would then end at 924, over the limit of 871, so it moves down to 71. At 1000 it cannot
    // keep both margins, and the lower one, 4, is kept. On the right, 1440 - 4 - 360 = 1076.
    struct Case {
        const char* name;
        QRectF anchor;
        qreal height;
        QRectF frame;
    } cases[] = {
        {"under the anchor", {100, 500, 40, 16}, 200, {100, 292, 360, 200}},
        {"above it near the bottom", {100, 100, 40, 16}, 200, {100, 124, 360, 200}},
        {"shifted left near the right edge", {1400, 500, 40, 16}, 200, {1076, 292, 360, 200}},
        {"too tall above it: 4 points from the top", {100, 100, 40, 16}, 800, {100, 71, 360, 800}},
        {"taller than the space: the bottom margin wins", {100, 100, 40, 16}, 1000, {100, 4, 360, 1000}},
        {"an anchor off every screen uses the primary one", {3000, 500, 0, 0}, 200, {1076, 292, 360, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExplainController::place(c.anchor, {360, c.height}, screens), c.frame) << c.name;
    // Without a screen there is nothing to keep the card inside, so the plain position under the
    // anchor is returned even below zero: 10 - 8 - 200 = -198.
    EXPECT_EQ(ExplainController::place({10, 10, 5, 5}, {360, 200}, {}), QRectF(10, -198, 360, 200)) << "no screen";
}

TEST_F(Explain, AGrowingCardKeepsItsTopUntilTheBottomMargin) {
    open();
    // With y going up, bottom() is the card's upper edge. Growth must change the height and the
    // lower edge while this value stays, or the title would jump when the reply arrives.
    const qreal top = controller->frame().bottom();
    reply(0, R"({"ok":true,"kind":"text","meaning":"A long explanation of what this means, in plain words.",
                 "phrases":[{"phrase":"one","meaning":"first"},{"phrase":"two","meaning":"second"}]})");
    EXPECT_EQ(controller->frame().bottom(), top);
    // The frame follows the size the view asks for with its new content, so nothing in the reply
    // is cut off.
    EXPECT_EQ(controller->frame().size(), QSizeF(view().fittingSize()));

    // Near the bottom of the screen, growth pushes the card up to keep 4 points.
    controller->show("apple", "", QRectF(100, 130, 40, 16));
    time.advance(0);
    requests.last().completion(jsonObject(R"({"ok":true,"kind":"text","meaning":"x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x",
        "phrases":[{"phrase":"a","meaning":"b"},{"phrase":"c","meaning":"d"},{"phrase":"e","meaning":"f"}]})"));
    time.advance(0);
    // top() is the lower edge of the frame here, and of the visible area too. This is where the
    // fixed upper edge gives way: the margin at the bottom comes first.
    EXPECT_GE(controller->frame().top(), kLaptopScreen.visible.top() + ExplainController::kMargin);
}

TEST_F(Explain, APressInAnotherApplicationClosesTheCard) {
    // Each kind of press needs a card of its own, because the first press closes it.
    for (const MouseEvent::Kind press : {MouseEvent::Kind::leftDown, MouseEvent::Kind::rightDown}) {
        open();
        ASSERT_TRUE(controller->isMonitoring());
        // Scrolling or releasing a button elsewhere leaves the card open. The release matters
        // because the card may open while a button is still down.
        input.mouse(MouseEvent::Kind::wheel, QPoint(5, 5));
        input.mouse(MouseEvent::Kind::leftUp, QPoint(5, 5));
        EXPECT_NE(controller->model(), nullptr);
        input.mouse(press, QPoint(5, 5));
        EXPECT_EQ(controller->model(), nullptr);
        EXPECT_FALSE(controller->isMonitoring());
        // Closing must also remove the mouse monitor from the input, or each card opened would
        // leave another one listening.
        EXPECT_EQ(input.monitorCount(), 0);
    }
}

TEST_F(Explain, TheCardsButtonsReachTheController) {
    QStringList heard;
    controller->speak = [&](const QString& text) { heard << "speak " + text; };
    controller->openSettings = [&] { heard << "settings"; };
    open();
    view().listenButton()->click();
    // Settings closes the card as well as calling the hook, while listening leaves it open;
    // otherwise this button could not be reached after the first click.
    view().button("Settings")->click();
    EXPECT_EQ(heard, (QStringList{"speak apple", "settings"}));
    EXPECT_EQ(controller->model(), nullptr);
    open();
    view().closeButton()->click();
    EXPECT_EQ(controller->model(), nullptr);
}

// The card view alone.

TEST(ExplainCardText, SubtitlesByMeaningAndTime) {
    // Times under 1000 ms are shown as they are, longer ones in seconds with one decimal, where
    // 1250 gives 1.2. A time of 0 means none is known and is left out. Loading and failed cards
    // show no time even when one is given, and a word without a part of speech falls back to
    // "Meaning".
    struct Case {
        MeaningOutcome meaning;
        qint64 ms;
        QString subtitle;
    } cases[] = {
        {Meaning::Word{"noun", "a fruit", ""}, 850, "noun · 850 ms"},
        {Meaning::Word{"noun", "a fruit", ""}, 999, "noun · 999 ms"},
        {Meaning::Word{"noun", "a fruit", ""}, 1000, "noun · 1.0 s"},
        {Meaning::Word{"noun", "a fruit", ""}, 0, "noun"},
        {Meaning::Word{"", "a fruit", ""}, 850, "Meaning · 850 ms"},
        {Meaning::Text{"It is late.", {}}, 1250, "In plain English · 1.2 s"},
        {Meaning::Failed{"x"}, 850, "Meaning"},
        {Meaning::Loading{}, 850, "Explaining…"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExplainCardView::subtitleFor(c.meaning, c.ms), c.subtitle) << c.subtitle.toStdString();
}

namespace {

class ExplainCard : public ::testing::Test {
protected:
    // Replaces the model and the view, so references from an earlier call no longer hold. No
    // controller or panel is involved: the test sets states on the model itself and sizes the view
    // by hand.
    ExplainCardView& make(const QString& text, std::optional<QString> shortcut = std::nullopt) {
        model = std::make_shared<ExplainModel>(text, "");
        ExplainCardActions actions;
        // The other actions stay empty, so in this fixture a test can follow only the translate
        // button through to its hook.
        actions.translate = [this] { ++translations; };
        view = std::make_unique<ExplainCardView>(model, settings, shortcut, actions);
        view->resize(view->fittingSize());
        return *view;
    }
    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    std::shared_ptr<ExplainModel> model;
    std::unique_ptr<ExplainCardView> view;
    int translations = 0;
};

}  // namespace

TEST_F(ExplainCard, TheTitleIsTheTextForWords) {
    // While the meaning is loading, the number of words decides: four are short enough for the
    // title, five are not.
    make("four words right here");
    EXPECT_EQ(view->title(), "four words right here");
    // Once the reply is in, its kind decides and the word count no longer matters: four words
    // explained as text lose the title, and five explained as a word get it.
    model->setMeaning(Meaning::Text{"It is", {}});
    EXPECT_EQ(view->title(), "Explain");
    make("now five words right here");
    EXPECT_EQ(view->title(), "Explain");
    model->setMeaning(Meaning::Word{"noun", "x", ""});
    EXPECT_EQ(view->title(), "now five words right here");
}

TEST_F(ExplainCard, ContentByMeaning) {
    make("apple");
    EXPECT_EQ(view->contentTexts().first(), "Asking the local AI…");
    model->setMeaning(Meaning::Word{"noun", "a round fruit", ""});
    EXPECT_EQ(view->contentTexts().first(), "a round fruit");
    // An empty example must leave out its line altogether, and not show a pair of quotes with
    // nothing between them.
    EXPECT_FALSE(view->contentTexts().contains("“”"));
    model->setMeaning(Meaning::Word{"noun", "a round fruit", "An apple a day."});
    // Takes only the first entries, because the translation row follows them in the list.
    EXPECT_EQ(view->contentTexts().mid(0, 2), (QStringList{"a round fruit", "“An apple a day.”"}));
    model->setMeaning(Meaning::Text{"Running late.", {{"run late", "be behind"}}});
    EXPECT_EQ(view->contentTexts().mid(0, 3), (QStringList{"Running late.", "run late", "be behind"}));
    model->setMeaning(Meaning::Failed{"engine not running"});
    EXPECT_EQ(view->contentTexts().mid(0, 2), (QStringList{"engine not running", "Try again"}));
    // Without a model, asking again cannot help, and nothing can be translated either.
    settings.setNativeLanguage("French");
    // The false says that no retry is offered. The whole list is compared here, so neither "Try
    // again" nor a translation row may follow, even with a language set.
    model->setMeaning(Meaning::Failed{nomodel::kMessage, false});
    EXPECT_EQ(view->contentTexts(), (QStringList{nomodel::kMessage}));
}

// A model's output quoted in an error, with no space in it, is wrapped inside the pink box and
// the card is tall enough for all of it.
TEST_F(ExplainCard, AFailureQuotingALongRunIsShownWhole) {
    make("letter");
    // The 300 letters after the prefix give no place to break at a space, so ordinary word
    // wrapping could not fit them into the card's width.
    const QString message = "bad meaning JSON: " + QString("abcdefghij").repeated(30);
    model->setMeaning(Meaning::Failed{message});
    // The size is taken after the failure is set, since the fitting height depends on the message.
    view->setFixedSize(view->fittingSize());
    view->show();
    // Applies the layout now rather than with a later event, so that the heights and positions
    // below are final.
    view->layout()->activate();
    QLabel* shown = nullptr;
    for (QLabel* label : view->findChildren<QLabel*>())
        if (label->text() == message) shown = label;
    ASSERT_NE(shown, nullptr);
    // heightForWidth() is the height the wrapped text needs at the width the label was given;
    // anything less would cut off the last lines.
    EXPECT_GE(shown->height(), shown->heightForWidth(shown->width()));
    EXPECT_GT(shown->height(), 4 * shown->fontMetrics().height()) << "the run is wrapped";
    // The label may be nested in other widgets, so its corner is mapped into the card's
    // coordinates before the two rectangles are compared.
    const QRect inCard(shown->mapTo(view.get(), QPoint()), shown->size());
    EXPECT_TRUE(view->rect().contains(inCard));
}

TEST_F(ExplainCard, TheTranslationRowByLanguageAndState) {
    // The language is checked before the state: without one, even a finished translation gives way
    // to the hint about Settings. Surrounding whitespace is removed, so " French\t" is shown as
    // "French". The shortcut is added only to the button that reveals a hidden translation.
    struct Case {
        QString language;
        TranslationOutcome translation;
        std::optional<QString> shortcut;
        QStringList row;
    } cases[] = {
        {"", Translation::Done{"pomme"}, std::nullopt, {"Translations need your native language.", "Settings"}},
        {"   ", Translation::Hidden{}, std::nullopt, {"Translations need your native language.", "Settings"}},
        {" French\t", Translation::Hidden{}, std::nullopt, {"In French", "Show translation"}},
        {"French", Translation::Hidden{}, QString("Ctrl+Alt+E"), {"In French", "Show translation  Ctrl+Alt+E"}},
        {"French", Translation::Loading{}, std::nullopt, {"Translating into French…"}},
        {"French", Translation::Done{"une pomme"}, std::nullopt, {"French", "Copy", "une pomme"}},
        {"French", Translation::Failed{"busy"}, std::nullopt, {"busy", "Try again"}},
    };
    for (const Case& c : cases) {
        settings.setNativeLanguage(c.language);
        make("apple", c.shortcut);
        model->setMeaning(Meaning::Word{"noun", "a fruit", ""});
        model->setTranslation(c.translation);
        // Skips the first entry, the meaning. The word has no example, so everything after it is
        // the translation row.
        EXPECT_EQ(view->contentTexts().mid(1), c.row) << c.row.join('|').toStdString();
    }
}

TEST_F(ExplainCard, CopyPutsExactlyTheTranslationOnTheClipboard) {
    settings.setNativeLanguage("French");
    make("apple");
    model->setMeaning(Meaning::Word{"noun", "a fruit", ""});
    model->setTranslation(Translation::Done{"une pomme"});
    view->button("Copy")->click();
    // The view does the copying itself, with no action set for it. Neither the language name nor
    // the labels beside the translation may come along.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "une pomme");
    EXPECT_TRUE(model->copied());
    ASSERT_NE(view->button("Copied"), nullptr);
    // The label changes on the same card, so the old text must be gone and not stand beside
    // "Copied".
    EXPECT_EQ(view->button("Copy"), nullptr);
}

TEST_F(ExplainCard, ANativeLanguageSetWhileOpenChangesTheRow) {
    make("apple");
    EXPECT_NE(view->button("Settings"), nullptr);
    // No new view is made: the open one must react to the change of settings and rebuild its row,
    // replacing the button for Settings with the one for the translation.
    settings.setNativeLanguage("Spanish");
    EXPECT_EQ(view->button("Settings"), nullptr);
    ASSERT_NE(view->button("Show translation"), nullptr);
    view->button("Show translation")->click();
    EXPECT_EQ(translations, 1);
}

TEST(ExplainContext, TheSentenceAroundTheSelection) {
    const QString text = "I ate an apple. It was red. Then I left";
    using Range = std::optional<std::pair<qint64, qint64>>;
    // The result is each whole sentence the selection touches, so {9, 14} takes in two. The text
    // has 39 characters: {35, 4} ends exactly there and is valid, while {35, 5} goes one past it
    // and gives an empty context instead of a shortened one. A missing value, a missing range or a
    // length of 0 gives an empty context too.
    struct Case {
        std::optional<QString> value;
        Range range;
        QString context;
    } cases[] = {
        {text, std::pair<qint64, qint64>{9, 5}, "I ate an apple."},
        {text, std::pair<qint64, qint64>{19, 3}, "It was red."},
        {text, std::pair<qint64, qint64>{9, 14}, "I ate an apple. It was red."},  // across two sentences
        {text, std::pair<qint64, qint64>{35, 4}, "Then I left"},
        {text, std::nullopt, ""},
        {text, std::pair<qint64, qint64>{9, 0}, ""},
        {text, std::pair<qint64, qint64>{35, 5}, ""},  // past the end: the field changed
        {std::nullopt, std::pair<qint64, qint64>{0, 1}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExplainController::context(c.value, c.range), c.context)
            << (c.range ? c.range->first : -1) << "," << (c.range ? c.range->second : -1);
}
