// The rewrite card: the word diff and its display, mention pills folded and mapped back, list
// markers, the card view's states, and the controller on a fake field, clipboard and keys with a
// manual clock: reading the selection, asking each style once, the language notice, and writing
// only the changed words back (with the paste fallback and the user's clipboard put back).
#include "cards/FieldText.h"
#include "cards/RewriteCardView.h"
#include "cards/RewriteController.h"
#include "cards/RewriteDiff.h"
#include "support/CheckingFakes.h"
#include "support/LogReader.h"
#include "support/ReadyModel.h"
#include "support/Screens.h"
#include "widgets/CardPanel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>

#include <random>
#include <utility>

namespace quillmore {
namespace {

using RewriteDiff::Edit;
using testing::kLaptopScreen;

// Goes from the last edit to the first, so the offsets of those still to come stay true. In "a b",
// writing "xx" over the a first would leave the edit meant for the b, at offset 2, on the space.
// The edits must be ascending and must not overlap.
QString applied(QString text, const QList<Edit>& edits) {
    for (qsizetype i = edits.size() - 1; i >= 0; --i)
        text.replace(edits[i].range.location, edits[i].range.length, edits[i].replacement);
    return text;
}

TEST(RewriteTokens, WordsSpacesAndSingleMarks) {
    // Fine tokens keep inner apostrophes and hyphens and a leading # or @ with the word. A run of
    // white space is one token, while marks come singly: ".." gives two.
    struct Case {
        QString text;
        QStringList fine;
    } cases[] = {
        {"don't e-mail #tag, ok..", {"don't", " ", "e-mail", " ", "#tag", ",", " ", "ok", ".", "."}},
        {"it’s @ann_b 42x", {"it’s", " ", "@ann_b", " ", "42x"}},
        {"a\n\n b", {"a", "\n\n ", "b"}},
        {"", {}},
        // A joined emoji is one character: one token, never split inside.
        {"hi 👩‍💻!", {"hi", " ", "👩‍💻", "!"}},
        {"e\u0301te", {"e\u0301te"}},
    };
    for (const Case& c : cases) EXPECT_EQ(RewriteDiff::fineTokens(c.text), c.fine) << c.text.toStdString();
    // The coarse split breaks at white space alone, so punctuation stays on its word.
    EXPECT_EQ(RewriteDiff::tokens("One, two  three."), (QStringList{"One,", " ", "two", "  ", "three."}));
    // Counts characters as the reader sees them: five letters and one family emoji, which is 8
    // UTF-16 units long.
    EXPECT_EQ(RewriteDiff::graphemeCount("hello👨‍👩‍👧"), 6);
}

TEST(RewriteEdits, TheChangedStretchesOfTheOldText) {
    // Ranges are offset and length in UTF-16 units of `from`. In the first case {2, 5} covers "has
    // a": the unchanged space between two changed words is taken into one edit. In "Hello big
    // world" the deletion takes a space with the word, so no double space is left.
    struct Case {
        QString from, to;
        QList<Edit> edits;
    } cases[] = {
        {"I has a apple", "I have an apple", {{{2, 5}, "have an"}}},
        {"one, two", "one; two", {{{3, 1}, ";"}}},
        {"We met yesterday.", "We met yesterday.", {}},
        {"We met", "We met today", {{{6, 0}, " today"}}},
        {"Hello big world", "Hello world", {{{6, 4}, ""}}},
        // A word between two changes keeps them apart.
        {"a b c d e", "a X c Y e", {{{2, 1}, "X"}, {{6, 1}, "Y"}}},
        // Composed and decomposed accents are the same word.
        {"caf\u00e9 ok", "cafe\u0301 ok", {}},
        {"", "New text", {{{0, 0}, "New text"}}},
        {"Old text", "", {{{0, 8}, ""}}},
    };
    for (const Case& c : cases) {
        const QList<Edit> edits = RewriteDiff::edits(c.from, c.to);
        EXPECT_EQ(edits, c.edits) << c.from.toStdString() << " -> " << c.to.toStdString();
        // Where the texts differ only in how accents are composed, the edits are empty and
        // applying them gives the old spelling. QString compares code units, so that result would
        // not equal `to`.
        if (c.from.normalized(QString::NormalizationForm_C) != c.to.normalized(QString::NormalizationForm_C)) {
            EXPECT_EQ(applied(c.from, edits), c.to);
        }
    }
}

// Checks the property the write-back stands on: applying the edits to the old text gives the new
// one exactly, spaces and line breaks included.
TEST(RewriteEdits, ApplyingThemGivesTheRewriteForRandomWordLists) {
    const QStringList words{"the", "a", "cat", "sat", "on", "mat", ",", ".", "don't", "e-mail", "42", "ünïcode",
                            "👍", "\n", "  ", "I", "have", "an", "apple"};
    // A fixed seed makes each run use the same sentences, so a failure can be repeated.
    std::mt19937 random(20261227);
    const auto sentence = [&](int count) {
        QString out;
        for (int i = 0; i < count; ++i) {
            out += words[random() % words.size()];
            // About one time in three no space follows, so words and marks also run together into
            // tokens that are not in the list.
            if (random() % 3) out += ' ';
        }
        return out;
    };
    for (int round = 0; round < 400; ++round) {
        const QString a = sentence(int(random() % 30));
        // Odd rounds compare unrelated sentences. Even rounds put three words in front of the same
        // text, so that long equal stretches occur too.
        const QString b = round % 2 ? sentence(int(random() % 30)) : applied(a, {{{0, 0}, sentence(3)}});
        const QList<Edit> edits = RewriteDiff::edits(a, b);
        ASSERT_EQ(applied(a, edits), b) << a.toStdString() << " -> " << b.toStdString();
        // An edit may end where the next begins but must not reach into it. applied() and a
        // write-back from the end would otherwise damage text already written.
        for (qsizetype i = 1; i < edits.size(); ++i)
            ASSERT_LE(edits[i - 1].range.end(), edits[i].range.location) << "ascending and apart";
    }
}

enum class Mark { plain, added, removed };

// Reduces each run's format to one mark, so that the tests compare words and marks instead of
// whole text formats.
QList<std::pair<QString, Mark>> marks(const QList<RewriteDiff::Run>& runs, const QColor& added) {
    QList<std::pair<QString, Mark>> out;
    for (const RewriteDiff::Run& run : runs) {
        Mark mark = Mark::plain;
        // Strike-out is looked at first. For the highlight the brush style counts too, because an
        // unset background still returns a colour.
        if (run.format.fontStrikeOut()) mark = Mark::removed;
        else if (run.format.background().color() == added && run.format.background().style() != Qt::NoBrush)
            mark = Mark::added;
        out.append({run.text, mark});
    }
    return out;
}

TEST(RewriteDisplay, NewWordsHighlightedAndRemovedOnesStruckWhereTheyStood) {
    const QColor added(0xFF, 0xF0, 0xC9);
    using P = std::pair<QString, Mark>;
    // The removed words stand before the words that replace them, so the whole changed stretch
    // reads as old, then new: "has a" struck, "have an" highlighted.
    EXPECT_EQ(marks(RewriteDiff::attributed("I has a apple", "I have an apple", true, added), added),
              (QList<P>{{"I", Mark::plain}, {" ", Mark::plain}, {"has", Mark::removed}, {" ", Mark::plain},
                        {"a", Mark::removed}, {" ", Mark::plain}, {"have", Mark::added}, {" ", Mark::plain},
                        {"an", Mark::added}, {" ", Mark::plain}, {"apple", Mark::plain}}));
    // Without removed words the runs joined together are exactly the rewrite.
    EXPECT_EQ(marks(RewriteDiff::attributed("I has a apple", "I have an apple", false, added), added),
              (QList<P>{{"I", Mark::plain}, {" ", Mark::plain}, {"have", Mark::added}, {" ", Mark::plain},
                        {"an", Mark::added}, {" ", Mark::plain}, {"apple", Mark::plain}}));
    // Trailing removed words follow the text, a space before each unless it already ends in one.
    EXPECT_EQ(marks(RewriteDiff::attributed("Thanks a lot", "Thanks", true, added), added),
              (QList<P>{{"Thanks", Mark::plain}, {" ", Mark::plain}, {"a", Mark::removed}, {" ", Mark::plain},
                        {"lot", Mark::removed}}));
    // The rewrite's own final space serves as the gap, so no second one is put before the struck
    // word.
    EXPECT_EQ(marks(RewriteDiff::attributed("Thanks a", "Thanks ", true, added), added),
              (QList<P>{{"Thanks", Mark::plain}, {" ", Mark::plain}, {"a", Mark::removed}}));
}

// The raw text a mention pill leaves in a field: 22 units, of which the card shows the 5 of
// "@anna". The invisible U+FEFF is written as an escape to keep it visible here.
const QString kPill = QString::fromUtf16(u"@anna\n\nProduct lead\n\uFEFF\n");  // 5 + 2 + 12 + 1 + 1 + 1

// The rewrite is made on the folded text, while edits must land in the raw text. These cases fix
// how offsets are carried from one to the other.
TEST(RewriteFieldText, PillsFoldToTheirMentionAndEditsMapBack) {
    const QString raw = "Hi " + kPill + " see you";
    ASSERT_EQ(kPill.size(), 22);
    const FieldText field(raw);
    EXPECT_EQ(field.text, "Hi @anna see you");
    ASSERT_EQ(field.spans.size(), 1);
    // The folded range comes first, then the raw one. Both start at 3, and the lengths differ by
    // 22 - 5 = 17, the shift for what lies behind the pill.
    EXPECT_EQ(field.spans[0], (FieldText::Span{{3, 5}, {3, 22}}));

    // An empty optional means that the edits cannot be mapped, which is different from an empty
    // list, where there is nothing to write.
    struct Case {
        const char* name;
        QList<Edit> edits;
        std::optional<QList<Edit>> raw;
    } cases[] = {
        {"before the pill", {{{0, 2}, "Hello"}}, QList<Edit>{{{0, 2}, "Hello"}}},
        {"after the pill moves 17 units right", {{{9, 3}, "meet"}}, QList<Edit>{{{26, 3}, "meet"}}},
        {"ending where the pill starts", {{{2, 1}, ", "}}, QList<Edit>{{{2, 1}, ", "}}},
        {"an insertion at the pill's start lies before it", {{{3, 0}, "dear "}}, QList<Edit>{{{3, 0}, "dear "}}},
        {"an insertion at the pill's end lies after it", {{{8, 0}, ","}}, QList<Edit>{{{25, 0}, ","}}},
        {"touching the mention", {{{0, 2}, "Hey"}, {{4, 4}, "Ann"}}, std::nullopt},
        {"over the whole pill", {{{2, 7}, " "}}, std::nullopt},
        {"no edits", {}, QList<Edit>{}},
    };
    // An insertion at folded offset 8, the pill's end, goes to raw offset 3 + 22 = 25. One edit
    // inside a mention makes the whole list fail, even when the others could be mapped, so a
    // rewrite is not written in part.
    for (const Case& c : cases) EXPECT_EQ(field.rawEdits(c.edits), c.raw) << c.name;

    // An address or a plain mention followed by a line break is not a pill and stays as typed.
    EXPECT_EQ(FieldText("a@b.c and @x\nnot a pill").text, "a@b.c and @x\nnot a pill");
    const FieldText two(kPill + kPill);
    EXPECT_EQ(two.text, "@anna@anna");
    // With two pills in a row the second starts at 5 folded and 22 raw: the shift of the earlier
    // pill is already in its raw offset.
    EXPECT_EQ(two.spans[1], (FieldText::Span{{5, 5}, {22, 22}}));
}

TEST(RewriteListMarker, TakenOffTheRewrite) {
    // `marker` is what stood before the selection in the field. When it is empty, a marker in the
    // rewrite belongs to the text and stays.
    struct Case {
        QString marker, text, out;
    } cases[] = {
        {"", "- Buy milk", "- Buy milk"},
        {"- ", "- Buy milk", "Buy milk"},
        {"- ", "* Buy milk", "Buy milk"},
        {"1. ", "  12) Call Ann", "Call Ann"},
        {"- ", "\u2022 Tea", "Tea"},
        {"- ", "\u2013 Tea", "Tea"},
        {"- ", "1234. Tea", "1234. Tea"},
        {"- ", "-Tea", "-Tea"},
        {"- ", "Buy milk", "Buy milk"},
    };
    // The rewrite's marker need not be the same as the field's: a star, a bullet, a dash or "12)"
    // goes for "- " too, with the spaces before it. "1234." is no list number here, and "-Tea"
    // lacks the space that makes a marker.
    for (const Case& c : cases)
        EXPECT_EQ(RewriteController::droppingListMarker(c.marker, c.text), c.out) << c.text.toStdString();
}

TEST(RewriteLanguage, NamedAsTheLocaleNamesIt) {
    EXPECT_EQ(RewriteController::languageName("fr", QLocale("en_US")), "French");
    EXPECT_EQ(RewriteController::languageName("fr", QLocale("de_DE")), "Französisch");
    // A code the locale has no name for is returned as it is, so the notice still has a word to
    // show.
    EXPECT_EQ(RewriteController::languageName("non-latin", QLocale("en_US")), "non-latin");
    EXPECT_EQ(RewriteController::languageName("qqq", QLocale("en_US")), "qqq");
    // The script part does not take part in the name.
    EXPECT_EQ(RewriteController::languageName("zh-Hans", QLocale("en_US")), "Chinese");
}

// --- The card view --------------------------------------------------------------------------

TEST(RewriteCardTexts, SubtitlesMessagesAndCounts) {
    // RewriteDone holds the text, the time taken in milliseconds and whether the text came back
    // unchanged. Below 1000 the time is shown in ms, from 1000 on in seconds with one decimal.
    struct Case {
        RewriteStyle style;
        RewriteOutcome outcome;
        QString subtitle;
    } cases[] = {
        {RewriteStyle::natural, RewriteLoading{}, "Natural · writing…"},
        {RewriteStyle::natural, RewriteDone{"x", 999, false}, "Natural · 999 ms"},
        {RewriteStyle::natural, RewriteDone{"x", 1000, false}, "Natural · 1.0 s"},
        {RewriteStyle::shorter, RewriteDone{"x", 1500, true}, "Shorter · 1.5 s"},
        {RewriteStyle::formal, RewriteFailed{"No."}, "Formal"},
    };
    for (const Case& c : cases) EXPECT_EQ(RewriteCardView::subtitleFor(c.style, c.outcome), c.subtitle);
    // The joined emoji counts as one character, so the figure is 5 + 1 = 6 and not the string's
    // size.
    EXPECT_EQ(RewriteCardView::loadingText("hello👩‍💻", RewriteStyle::friendly),
              "Rewriting 6 characters in friendly style…");
}

// Holds the view without a controller. The actions only record what was pressed, so nothing but
// the test itself answers a click.
class RewriteCard : public ::testing::Test {
protected:
    RewriteCardView& make(const QString& original = "I has a apple") {
        model = std::make_shared<RewriteModel>(original);
        RewriteCardActions actions;
        actions.pick = [this](RewriteStyle style) { picks << style; };
        actions.replace = [this](const QString& text) { replaced << text; };
        actions.close = [this] { ++closes; };
        view = std::make_unique<RewriteCardView>(model, actions);
        // Gives the widget the size it asks for, since no panel is there to do it.
        view->resize(view->fittingSize());
        return *view;
    }
    std::shared_ptr<RewriteModel> model;
    std::unique_ptr<RewriteCardView> view;
    QList<RewriteStyle> picks;
    QStringList replaced;
    int closes = 0;
};

TEST_F(RewriteCard, EachOutcomeShowsItsState) {
    // `content` lists the texts shown in the body, and `actionable` tells whether there is a
    // changed result to copy or write back.
    struct Case {
        RewriteStyle style;
        RewriteOutcome outcome;
        QStringList content;
        bool actionable;
    } cases[] = {
        {RewriteStyle::formal, RewriteLoading{}, {"Rewriting 13 characters in formal style…"}, false},
        {RewriteStyle::natural, RewriteDone{"I has a apple", 40, true},
         {"This already sounds natural. Nothing to change."}, false},
        {RewriteStyle::shorter, RewriteDone{"I has a apple", 40, true}, {"This is already about as short as it gets."}, false},
        {RewriteStyle::formal, RewriteDone{"I has a apple", 40, true},
         {"The model kept your text as it was in this style."}, false},
        {RewriteStyle::friendly, RewriteDone{"I has a apple", 40, true},
         {"The model kept your text as it was in this style."}, false},
        {RewriteStyle::natural, RewriteFailed{"The rewrite failed."}, {"The rewrite failed.", "Try again"}, false},
        {RewriteStyle::natural, RewriteDone{"I have an apple", 40, false}, {"I have an apple", "Show removed words"}, true},
    };
    for (const Case& c : cases) {
        make();
        model->setStyle(c.style);
        // A style without a stored result already reads as loading, so there is nothing to set for
        // that case.
        if (!std::holds_alternative<RewriteLoading>(c.outcome)) model->setResult(c.style, c.outcome);
        EXPECT_EQ(view->contentTexts(), c.content) << c.content.value(0).toStdString();
        EXPECT_EQ(view->button("Copy")->isEnabled(), c.actionable);
        EXPECT_EQ(view->button("Replace")->isEnabled(), c.actionable);
        // Copy, Replace and the note go together: they are there for a result that differs from
        // the original and for no other state.
        EXPECT_EQ(view->noteShown(), c.actionable);
        EXPECT_EQ(view->subtitle(), RewriteCardView::subtitleFor(c.style, c.outcome));
        // A stale click on a disabled button does nothing.
        view->button("Replace")->setEnabled(true);
        view->button("Replace")->click();
        EXPECT_EQ(replaced.size(), c.actionable ? 1 : 0);
        // The list belongs to the fixture and not to the view, so it is emptied before the next
        // case counts.
        replaced.clear();
    }
}

TEST_F(RewriteCard, ChipsTryAgainCopyAndRemovedWords) {
    make();
    model->setResult(RewriteStyle::natural, RewriteFailed{"No model."});
    view->button("Try again")->click();
    view->chip(RewriteStyle::shorter)->click();
    // Try again picks the style shown, a chip its own. The view only reports the pick: nothing
    // here changes the model's style, so the natural result set next is the one displayed.
    EXPECT_EQ(picks, (QList<RewriteStyle>{RewriteStyle::natural, RewriteStyle::shorter}));

    model->setResult(RewriteStyle::natural, RewriteDone{"I have an apple", 12, false});
    // Puts a different text in first, so that the check below can pass only if Copy wrote to the
    // clipboard.
    QGuiApplication::clipboard()->setText("earlier");
    view->button("Copy")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), "I have an apple");
    EXPECT_TRUE(model->copied());
    EXPECT_NE(view->button("Copied"), nullptr);

    const int before = view->resultHeight();
    view->button("Show removed words")->click();
    EXPECT_TRUE(model->showRemoved());
    // The display text holds the old words followed by the new ones. It is not the rewrite, which
    // is why Copy and Replace must not take their text from it.
    EXPECT_EQ(view->contentTexts().value(0), "I has a have an apple");
    // The longer display may still fit on the same line, so the height need not grow, but it must
    // not shrink.
    EXPECT_GE(view->resultHeight(), before);
    view->button("Replace")->click();
    // Replace hands over the rewrite alone, even while the removed words are on show.
    EXPECT_EQ(replaced, QStringList{"I have an apple"});
    view->closeButton()->click();
    EXPECT_EQ(closes, 1);
}

// Copy and Replace act on the outcome shown when they are pressed; a pointer into a temporary
// outcome would read it after its end, so only an outcome that outlives the pointer is taken.
template <class Outcome>
concept GivesChangedResult = requires(Outcome&& outcome) { changedResult(std::forward<Outcome>(outcome)); };

TEST(RewriteOutcome, ChangedResultTakesOnlyAnOutcomeThatOutlivesIt) {
    // As a template argument the plain type stands for a temporary, the const reference for a
    // named outcome. Compiling is the test: the first call must not be possible.
    static_assert(!GivesChangedResult<RewriteOutcome>);
    static_assert(GivesChangedResult<const RewriteOutcome&>);
    const RewriteOutcome done = RewriteDone{"I have an apple", 12, false};
    ASSERT_NE(changedResult(done), nullptr);
    EXPECT_EQ(changedResult(done)->text, "I have an apple");
    const RewriteOutcome unchanged = RewriteDone{"I have an apple", 12, true};
    // The flag decides, not the text: an outcome marked as unchanged gives null, although it holds
    // text.
    EXPECT_EQ(changedResult(unchanged), nullptr);
}

TEST_F(RewriteCard, TheResultBoxGrowsWithItsTextUpTo260) {
    // The height of one line depends on the font installed, so it is only held between loose
    // bounds.
    const int line = RewriteCardView::resultHeightFor("Short.");
    EXPECT_GT(line, 6);
    EXPECT_LT(line, 40);
    // 4400 characters would need far more room; from 260 on the box stops growing.
    EXPECT_EQ(RewriteCardView::resultHeightFor(QString("many words ").repeated(400)), 260);
    make();
    model->setResult(RewriteStyle::natural, RewriteDone{"I have an apple", 12, false});
    // The box on the card and the static calculation must agree, as the size of the card depends
    // on it.
    EXPECT_EQ(view->resultHeight(), RewriteCardView::resultHeightFor("I have an apple"));
    EXPECT_EQ(view->fittingSize().width(), 400);
}

// --- The controller -------------------------------------------------------------------------

struct Request {
    QString text;
    RewriteStyle style;
    QString app;
    std::function<void(RewriteOutcome)> completion;
};

// The real controller and accessibility layer on fake parts. A usual test selects text, opens the
// card, answers a request and presses Replace, moving the clock by hand between the steps.
// `controller` is declared last, so it is destroyed before the members it was built on.
class Rewrite : public ::testing::Test {
public:
    Rewrite() {
        // Off by default, so the language notice does not come between the selection and the
        // request.
        settings.setEnglishOnly(false);
        app = accessibility.addApplication(42, ":1.42");
        field = accessibility.addField(app);
        accessibility.focus(app, field);
        // The process id 42 matches the accessible application above, so the focused field belongs
        // to the application in front.
        workspace.frontmost = RunningApplication{"org.example.Chat", "Chat", 42, ""};
        // The last function reads `followed` when it is called, so a test can change the followed
        // field after the controller has been made.
        controller = std::make_unique<RewriteController>(RewriteServices{
            settings, ax, workspace, input, time, pasteboard, keys, beep, gate,
            [this](const QString& text, RewriteStyle style, const QString& appID,
                   std::function<void(RewriteOutcome)> completion) {
                // The request is kept and not answered; reply() does that when the test says so.
                requests.append({text, style, appID, std::move(completion)});
            },
            [] { return QList<ExplainScreen>{kLaptopScreen}; }, 7, modelState, openCard,
            [this] { return followed; }});
        controller->onBusy = [this](bool busy) { busyCalls << busy; };
        // Known contents for the clipboard. Tests compare against this text to see that the
        // controller put it back.
        pasteboard.copyBy("the user's own text");
    }

    // The field holds `text` with `selected` selected.
    void select(const QString& text, const QString& selected) {
        // The text goes in first, as the selection is an offset into it. `selected` must occur in
        // `text`, and its first occurrence is taken. An empty string gives an empty selection at
        // 0.
        accessibility.type(field, text);
        accessibility.field(field).selection = {text.indexOf(selected), selected.size()};
    }
    void open(const QString& text, const QString& selected) {
        select(text, selected);
        controller->start();
        // Runs what is due now without moving the clock, so work put off by start() has been done
        // when the test goes on.
        time.advance(0);
    }
    // `index` counts the requests in the order they were made, from 0. The completion stays in the
    // list after the call.
    void reply(int index, RewriteOutcome outcome) {
        requests[index].completion(std::move(outcome));
        time.advance(0);
    }
    // Rewrites the selection and presses Replace; then lets the write-back run.
    void rewriteTo(const QString& rewrite, qint64 run = 5000) {
        // Answers the newest request. The flag says "changed" even where a test passes the
        // original text, so the same path is taken.
        reply(int(requests.size()) - 1, RewriteDone{rewrite, 30, false});
        controller->replace(rewrite);
        // Five seconds cover the write checks and the return of the clipboard. Tests that look at
        // the steps in between pass 0 and advance the clock themselves.
        time.advance(run);
    }
    QString fieldText() { return accessibility.field(field).text.value_or("<unreadable>"); }

    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    ManualTime time;
    FakeAccessibility accessibility;
    AX ax{accessibility, time, [] { return 900.0; }};
    FakeWorkspace workspace;
    FakeInputMonitor input;
    FakePasteboard pasteboard;
    FakeKeys keys;
    FakeBeep beep;
    testing::FakeLanguageGate gate;
    AccessibleElement app;
    AccessibleElement field;
    std::optional<AccessibleElement> followed;  // the field checking follows
    quillmore::testing::ReadyModel modelState;
    OpenCard openCard;
    QList<Request> requests;
    QList<bool> busyCalls;
    std::unique_ptr<RewriteController> controller;
};

TEST_F(Rewrite, AFieldSelectionOpensACardAndAsksForTheLastStyle) {
    // A name that is not a style must not stop the card; it opens with natural.
    settings.setLastRewriteStyle("poetic");
    open("Note: I has a apple. Bye", "I has a apple.");
    ASSERT_NE(controller->model(), nullptr);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].text, "I has a apple.");
    EXPECT_EQ(requests[0].style, RewriteStyle::natural) << "a stored value that names no style";
    EXPECT_EQ(requests[0].app, "org.example.Chat");
    // "Note: " is 6 units and the selected sentence 14. The range is kept so that the rewrite can
    // go back to the same place.
    EXPECT_EQ(controller->target()->range, (TextRange{6, 14}));
    // The field gave its selection directly, so no copy key was needed.
    EXPECT_TRUE(keys.presses.isEmpty());
    EXPECT_TRUE(controller->isMonitoring());

    // Picking a style also stores it, and so the next card starts with formal instead of natural.
    controller->run(RewriteStyle::formal);
    EXPECT_EQ(settings.lastRewriteStyle(), "formal");
    controller->hide();
    open("Note: I has a apple. Bye", "I has a apple.");
    EXPECT_EQ(requests.last().style, RewriteStyle::formal);
}

TEST_F(Rewrite, WithoutTheModelTheCardSaysSoAndLeadsToItsSetupWithoutAsking) {
    int opened = 0;
    modelState.openSettings = [&] { ++opened; };
    // File and engine status are set together: no file, and an engine that reports no model.
    modelState.setModelFile(false);
    modelState.setEngineStatus("no model configured");
    open("I has a apple.", "I has a apple.");
    EXPECT_TRUE(requests.isEmpty()) << "a rewrite that cannot run is not sent";
    EXPECT_TRUE(busyCalls.isEmpty());
    const RewriteOutcome shown = controller->model()->current();
    ASSERT_TRUE(std::holds_alternative<RewriteFailed>(shown));
    EXPECT_TRUE(std::get<RewriteFailed>(shown).message.startsWith("Rewrite needs the AI model. No AI model is installed"));
    auto* view = qobject_cast<RewriteCardView*>(controller->panel()->content());
    ASSERT_TRUE(view);
    // Trying again cannot help without a model, so the button that leads to the settings takes its
    // place.
    EXPECT_FALSE(view->button("Try again"));
    ASSERT_TRUE(view->button("Set up AI model"));
    view->button("Set up AI model")->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(controller->model(), nullptr) << "the card makes way for the settings";
    // Once the model is ready, the same selection is rewritten.
    modelState.setModelFile(true);
    // Readiness is looked at when a card opens. Nothing of the earlier failure is kept, so the
    // same text goes out now.
    modelState.setEngineStatus("ready");
    open("I has a apple.", "I has a apple.");
    EXPECT_EQ(requests.size(), 1);
}

TEST_F(Rewrite, EachStyleIsAskedOnceWhileGoodOrOnItsWay) {
    open("I has a apple.", "I has a apple.");
    controller->run(RewriteStyle::natural);  // loading: not again
    controller->run(RewriteStyle::formal);   // both under way
    ASSERT_EQ(requests.size(), 2);
    // Answered in reverse order: each reply must land on its own style, whatever arrives first and
    // whichever style is shown.
    reply(1, RewriteDone{"I have an apple.", 900, false});
    reply(0, RewriteFailed{"The rewrite failed."});
    EXPECT_EQ(controller->model()->results().value(RewriteStyle::formal),
              RewriteOutcome(RewriteDone{"I have an apple.", 900, false}));
    controller->model()->setCopied(true);
    // The result is already there, so nothing is sent, but picking a style clears the "Copied"
    // mark, which belonged to the earlier press.
    controller->run(RewriteStyle::formal);
    EXPECT_EQ(requests.size(), 2) << "a done style is shown from the card's results";
    EXPECT_FALSE(controller->model()->copied());
    controller->run(RewriteStyle::natural);
    EXPECT_EQ(requests.size(), 3) << "a failed style is asked for again";
    // One true for each request sent and one false for each reply. The picks that sent nothing
    // left no entry.
    EXPECT_EQ(busyCalls, (QList<bool>{true, true, false, false, true}));

    controller->hide();
    reply(2, RewriteDone{"late", 1, false});
    EXPECT_EQ(controller->model(), nullptr) << "a reply for a closed card is dropped";
    // The late reply shows nothing but still ends the busy state; otherwise the indicator would
    // stay on after the card has gone.
    EXPECT_EQ(busyCalls.last(), false);
}

TEST_F(Rewrite, EnglishOnlyNamesTheLanguageAndSendsNothingUntilAsked) {
    settings.setEnglishOnly(true);
    // The fake gate looks up its verdict by the text, so this string must be the one that gets
    // selected.
    gate.verdicts.insert("Je suis content.", {LanguageGate::Kind::other, "fr", 0.9});
    const QLocale before;
    // The notice names the language in the default locale, so it is fixed to English while the
    // card opens and then put back for the other tests.
    QLocale::setDefault(QLocale("en_US"));
    open("Je suis content.", "Je suis content.");
    QLocale::setDefault(before);
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_EQ(controller->model()->current(),
              RewriteOutcome(RewriteFailed{"This looks like French. Rewrite is made for English text, so it may "
                                           "translate it. Try again or pick a style to rewrite it anyway."}));
    // Picking a style by hand skips the language check, even for the style already shown: its
    // failed notice does not count as a result.
    controller->run(controller->model()->style());
    EXPECT_EQ(requests.size(), 1);
}

TEST_F(Rewrite, NeverCheckedAppsAreNotReadAndGetNoKeys) {
    workspace.frontmost = RunningApplication{"xterm", "XTerm", 42, ""};
    select("ls -la", "ls -la");
    // Forgets the calls made while setting up, so the count below is about start() alone.
    accessibility.resetCalls();
    controller->start();
    // Long enough for a delayed copy to have shown itself, so the empty key list means that none
    // was sent.
    time.advance(1000);
    EXPECT_EQ(beep.beeps, 1);
    EXPECT_TRUE(keys.presses.isEmpty());
    EXPECT_EQ(accessibility.calls("selectedText"), 0);
    EXPECT_EQ(controller->model(), nullptr);
    EXPECT_EQ(pasteboard.text(), "the user's own text");
}

// The copy goes through the user's clipboard: the key is sent, the clipboard read after 200 ms and
// its old contents put back, whether or not a card opens.
TEST_F(Rewrite, WithoutAFieldSelectionTheSelectionIsCopied) {
    struct Case {
        const char* name;
        std::optional<QString> copied;
        bool opens;
    } cases[] = {
        {"a copied text opens the card", QString("Copied words"), true},
        {"a blank copy beeps", QString(" \n "), false},
        {"nothing copied beeps", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closes the card of the case before; the check that no card is open before the wait has
        // ended needs it gone.
        controller->hide();
        pasteboard.copyBy("the user's own text");
        keys.presses.clear();
        beep.beeps = 0;
        // A selection of nothing but white space counts as none, which leads to the copy.
        select("  \n ", "  \n ");
        // Plays the application's answer to the copy key. Without a text it leaves the clipboard
        // alone, and the user's own text in it must then not be taken for the selection.
        keys.onPress = [&](const FakeKeys::Press&) {
            if (c.copied) pasteboard.copyBy(*c.copied);
        };
        controller->start();
        EXPECT_EQ(keys.presses, (QList<FakeKeys::Press>{{SyntheticKeys::kKeyC, SyntheticKeys::kCommandFlag}}));
        time.advance(199);
        // At 199 ms the copy has not been read yet; the last millisecond completes the wait of
        // 200.
        EXPECT_EQ(controller->model(), nullptr);
        time.advance(1);
        EXPECT_EQ(pasteboard.text(), "the user's own text");
        EXPECT_EQ(controller->model() != nullptr, c.opens);
        EXPECT_EQ(beep.beeps, c.opens ? 0 : 1);
        if (c.opens) {
            // The copy does not tell which field it came from, so the target has no element, and
            // there is no field to write the changes into.
            EXPECT_FALSE(controller->target()->element.has_value());
        }
    }
}

TEST_F(Rewrite, TheSelectionIsReadAsTheSelectionCheckAndTheExplainCardReadIt) {
    // The focused field's selection; the field checking follows when the application reports no
    // focus (GTK while a hot key's grab lasts); else PRIMARY when the application in front owns
    // it; the copy last.
    const QString text = "Note: I has a apple. Bye";
    // Each case takes away the source above it, so the next in the order has to answer. `read` is
    // different for each kind of source and shows which one was used.
    struct Case {
        const char* name;
        bool focusReported;
        bool followedField;
        qint64 primaryOwner;
        QString read;
        bool inField;
        bool copied;
    } cases[] = {
        {"the focused field's selection", true, false, 0, "I has a apple.", true, false},
        {"no focus reported: the followed field's selection", false, true, 0, "I has a apple.", true, false},
        {"no field: PRIMARY of the application in front", false, false, 42, "primary words", false, false},
        {"PRIMARY of another application: copied", false, false, 99, "copied words", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->hide();
        requests.clear();
        keys.presses.clear();
        select(text, "I has a apple.");
        // An empty selection means that the field has nothing to offer, so the reader goes on to
        // the next source.
        if (!c.inField) accessibility.field(field).selection = {0, 0};
        accessibility.focus(app, c.focusReported ? std::optional(field) : std::nullopt);
        followed = c.followedField ? std::optional(field) : std::nullopt;
        pasteboard.primary = "primary words";
        // PRIMARY holds text in all cases; the owner decides. 42 is the application in front,
        // while 99 is another one, whose selection the user did not mean.
        pasteboard.primaryPid = c.primaryOwner;
        keys.onPress = [this](const FakeKeys::Press&) { pasteboard.copyBy("copied words"); };
        controller->start();
        time.advance(SelectionReader::kCopyWait.count());
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].text, c.read);
        EXPECT_EQ(keys.presses.size(), c.copied ? 1 : 0);
        // A range exists only when a field gave the text. The field checking follows counts as
        // one, so its rewrite can be written back in place.
        EXPECT_EQ(controller->target()->range, c.inField ? std::optional(TextRange{6, 14}) : std::nullopt);
    }
}

TEST_F(Rewrite, ReplaceWritesOnlyTheChangedWords) {
    testing::LogReader log;
    open("Note: I has a apple. Bye", "I has a apple.");
    // Opening the card also makes accessibility calls; the counts below are for the write-back
    // alone.
    accessibility.resetCalls();
    rewriteTo("I have an apple.");
    EXPECT_EQ(fieldText(), "Note: I have an apple. Bye");
    // "has a" and "have an" form one edit at offset 2 of the selection, so a single write at 6 + 2
    // = 8 in the field does it.
    EXPECT_EQ(accessibility.calls("replace"), 1);
    EXPECT_EQ(accessibility.calls("setSelectedRange"), 1) << "only the locating selection, no select-then-write";
    EXPECT_EQ(log.count("rewrite: writing 1 changes in org.example.Chat"), 1);
    EXPECT_TRUE(keys.presses.isEmpty());
    EXPECT_EQ(controller->model(), nullptr) << "the card closes first";
}

TEST_F(Rewrite, EditsAreWrittenFromTheLastToTheFirst) {
    open("a b c d e f g", "a b c d e f g");
    rewriteTo("A b C d E f G");
    EXPECT_EQ(fieldText(), "A b C d E f G");
    // A, C, E and G change, and the words between them stay and keep the edits apart: four
    // separate writes. Going from the end leaves the offsets of the earlier ones valid.
    EXPECT_EQ(accessibility.calls("replace"), 4);
}

// A write is checked against the field afterwards. When the text has not changed, the same edit is
// made with keys on the selected range, and the clipboard is put back after the last paste.
TEST_F(Rewrite, AnAppIgnoringWritesGetsPastesAndItsClipboardBack) {
    testing::LogReader log;
    open("I has a apple and a pear.", "I has a apple and a pear.");
    // Set once the card is open, so reading works as usual and only the writing fails.
    accessibility.field(field).ignoresWrites = true;
    // The paste key writes the clipboard over the selection, as a real field would; Delete removes it.
    keys.onPress = [&](const FakeKeys::Press& press) {
        FakeField& f = accessibility.field(field);
        const QString with = press.key == SyntheticKeys::kKeyV ? pasteboard.text().value_or("") : QString();
        f.text->replace(f.selection.location, f.selection.length, with);
        f.selection = {f.selection.location + with.size(), 0};
    };
    // No time is run yet, as a longer run would already have put the clipboard back before it is
    // looked at.
    rewriteTo("I have an apple and pear.", 0);
    time.advance(RewriteController::kWriteCheck.count() * 4);
    EXPECT_EQ(fieldText(), "I have an apple and pear.");
    // The edits go from the end: first the deletion of the "a" before "pear", which needs just the
    // Delete key, then "has a" replaced by pasting.
    EXPECT_EQ(keys.presses, (QList<FakeKeys::Press>{{SyntheticKeys::kKeyDelete, 0},
                                                     {SyntheticKeys::kKeyV, SyntheticKeys::kCommandFlag}}));
    // A deletion takes no snapshot, so the paste after it says so again.
    EXPECT_EQ(log.count("rewrite: AX replace ignored in org.example.Chat; using paste"), 2);
    // The piece pasted last is still there. A slow application may read the clipboard some time
    // after the key, so it is not restored at once.
    EXPECT_EQ(pasteboard.text(), "have an");
    time.advance(RewriteController::kPasteRestore.count());
    EXPECT_EQ(pasteboard.text(), "the user's own text");
}

TEST_F(Rewrite, AClipboardTheUserChangedMeanwhileIsNotRestored) {
    open("I has a apple.", "I has a apple.");
    accessibility.field(field).ignoresWrites = true;
    // The field never shows the paste: the chain waits out its 30 checks.
    rewriteTo("I have an apple.", 0);
    // Far enough for the ignored write to be noticed and the paste key to go out, but well within
    // the wait for the field to show it.
    time.advance(RewriteController::kWriteCheck.count() + 100);
    ASSERT_EQ(keys.presses.size(), 1);
    pasteboard.copyBy("copied by the user during the write-back");
    time.advance(5000);
    // What the user copied last wins. Putting the saved text back is right only while the
    // clipboard still holds the controller's own paste.
    EXPECT_EQ(pasteboard.text(), "copied by the user during the write-back");
}

TEST_F(Rewrite, TheWholeSelectionIsReplacedWhenWordsCannotBeWrittenOneByOne) {
    // 31 words change, with an unchanged "x" after each to keep them apart, so the diff gives 31
    // edits: too many to be written singly.
    QString many, rewritten;
    for (int i = 0; i < 31; ++i) {
        many += QString("w%1 x ").arg(i);
        rewritten += QString("W%1 x ").arg(i);
    }
    struct Case {
        const char* name;
        QString text, selected, rewrite, result;
        bool pastes;
    } cases[] = {
        {"31 edits", "<" + many + ">", many, rewritten, "<" + rewritten + ">", false},
        {"an edit over a pill", "Hi " + kPill + " see you", "Hi " + kPill + " see you", "Hi @ann see you",
         "Hi @ann see you", false},
        // Nothing to change: written whole, and as the value then reads the same, pasted too.
        {"a rewrite equal to the selection", "Same words.", "Same words.", "Same words.", "Same words.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys.presses.clear();
        // `text` is what the whole field holds, `selected` the part rewritten. The angle brackets
        // in the first case show that nothing beyond the selection is overwritten.
        open(c.text, c.selected);
        accessibility.resetCalls();
        rewriteTo(c.rewrite);
        EXPECT_EQ(fieldText(), c.result);
        // One write for the whole selection, whether there are too many edits, one that cannot be
        // mapped into the raw text, or none at all.
        EXPECT_EQ(accessibility.calls("replace"), 1);
        // A write that leaves the same text cannot be told from an ignored one, so the case of
        // equal texts goes on to the paste.
        EXPECT_EQ(keys.presses.size(), c.pastes ? 1 : 0);
    }
    EXPECT_EQ(pasteboard.text(), "the user's own text");
}

// The change from "see" to "meet" starts at 9 in the folded text and at 26 in the field. Written
// at 9, it would land inside the pill's raw text.
TEST_F(Rewrite, AnEditRightAfterAPillLandsAfterTheWholePill) {
    const QString text = "Hi " + kPill + " see you";
    open(text, text);
    rewriteTo("Hi @anna meet you");
    // The pill keeps its 22 units, although the rewrite names just the mention.
    EXPECT_EQ(fieldText(), "Hi " + kPill + " meet you");
}

TEST_F(Rewrite, AListMarkerIsSentAndTakenOffTheRewrite) {
    // The selection starts behind the first marker, as it does when a line's words are selected by
    // hand.
    open("- Buy milk\n- Call Ann", "Buy milk\n- Call Ann");
    ASSERT_EQ(controller->target()->listMarker, "- ");
    // The marker is put in front, so both lines look like items of one list. The card's original
    // has it too, so the diff does not show it as added.
    EXPECT_EQ(requests[0].text, "- Buy milk\n- Call Ann");
    EXPECT_EQ(controller->model()->original(), "- Buy milk\n- Call Ann");
    rewriteTo("- Buy some milk\n- Call Ann");
    // The field still has its own "- " before the selection. Left on the rewrite, the marker would
    // appear twice: "- - Buy some milk".
    EXPECT_EQ(fieldText(), "- Buy some milk\n- Call Ann");
}

TEST_F(Rewrite, AFieldEditedSinceTheReadGetsAPasteOverItsSelection) {
    open("I has a apple.", "I has a apple.");
    reply(0, RewriteDone{"I have an apple.", 30, false});
    // The text no longer matches what was read, so the stored range and the edits cannot be relied
    // on.
    accessibility.type(field, "I has an apple.");
    controller->replace("I have an apple.");
    // No time has passed since replace(): there is no write to try and check first, so the paste
    // goes out at once, with the whole rewrite.
    EXPECT_EQ(keys.presses, (QList<FakeKeys::Press>{{SyntheticKeys::kKeyV, SyntheticKeys::kCommandFlag}}));
    EXPECT_EQ(pasteboard.text(), "I have an apple.");
    // This field never shows the paste: the clipboard comes back once the wait for it ends.
    time.advance(RewriteController::kSettleTries * RewriteController::kSettleInterval.count() +
                 RewriteController::kPasteRestore.count());
    EXPECT_EQ(pasteboard.text(), "the user's own text");
}

// A busy application may not say at first which field has its focus: it is asked again, and the
// paste goes out once it says the target's. The user's clipboard comes back only once the field
// shows the paste.
TEST_F(Rewrite, ABusyApplicationGetsItsPasteOnceItSaysWhereItsFocusIs) {
    // The two cases reach the paste by different ways, after an ignored write and directly. The
    // wait for the focus has to hold for both.
    struct Case {
        const char* name;
        bool ignoresWrites;
        QString typedSince;  // what the field holds by the Replace, when it changed since the read
    } cases[] = {
        {"an edit pasted into a field ignoring writes", true, {}},
        {"the whole rewrite pasted over a field edited since the read", false, "I has an apple."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys.presses.clear();
        beep.beeps = 0;
        open("I has a apple.", "I has a apple.");
        accessibility.field(field).ignoresWrites = c.ignoresWrites;
        reply(int(requests.size()) - 1, RewriteDone{"I have an apple.", 30, false});
        if (!c.typedSince.isEmpty()) {
            accessibility.type(field, c.typedSince);
            // The whole new text is selected, so the paste of the full rewrite replaces it
            // entirely.
            accessibility.field(field).selection = {0, qint64(c.typedSince.size())};
        }
        const QString before = fieldText();
        // The application in front stays the same; it just reports no focused field. That is a
        // reason to wait, while a different field would be a reason to give up.
        accessibility.focus(app, std::nullopt);
        controller->replace("I have an apple.");
        // Past the check of the write and ten more questions about the focus, with neither a key
        // nor a beep: the attempt is still open.
        time.advance(RewriteController::kWriteCheck.count() + 10 * RewriteController::kSettleInterval.count());
        EXPECT_TRUE(keys.presses.isEmpty()) << "no keys while the focus is not known";
        EXPECT_EQ(beep.beeps, 0);
        accessibility.focus(app, field);
        // One more interval is enough, as the question is repeated at each.
        time.advance(RewriteController::kSettleInterval.count());
        ASSERT_EQ(keys.presses.size(), 1);
        EXPECT_EQ(keys.presses[0], (FakeKeys::Press{SyntheticKeys::kKeyV, SyntheticKeys::kCommandFlag}));
        // The field gets to the key late: the clipboard still holds the paste past the delay.
        time.advance(RewriteController::kPasteRestore.count() + RewriteController::kSettleInterval.count());
        // The delay for restoring has passed, but it counts from the moment the field shows the
        // paste, and that has not happened.
        EXPECT_NE(pasteboard.text(), "the user's own text");
        const TextRange selected = accessibility.field(field).selection;
        QString pasted = before;
        // Does what the late field would do, with the clipboard as it is now. In the first case
        // that is the changed words over their range, in the second the whole rewrite over
        // everything.
        pasted.replace(selected.location, selected.length, pasteboard.text().value_or(""));
        accessibility.type(field, pasted);
        time.advance(RewriteController::kSettleInterval.count() + RewriteController::kPasteRestore.count());
        EXPECT_EQ(fieldText(), "I have an apple.");
        EXPECT_EQ(pasteboard.text(), "the user's own text");
        EXPECT_EQ(beep.beeps, 0);
    }
}

// Keys go to whatever has the focus, so the target is looked at again right before they are sent.
// If the focus has moved, the write-back ends with one beep.
TEST_F(Rewrite, KeysAreNeverPostedOnceTheFocusLeftTheTarget) {
    struct Case {
        const char* name;
        // The terminal has the same process id as the target, so the id alone is not enough. In
        // the last case even the application is the same and only the field differs.
        std::function<void(Rewrite&)> move;
    } cases[] = {
        {"another application", [](Rewrite& t) { t.workspace.frontmost = RunningApplication{"org.other", "O", 43, ""}; }},
        {"a terminal", [](Rewrite& t) { t.workspace.frontmost = RunningApplication{"xterm", "XTerm", 42, ""}; }},
        {"another field", [](Rewrite& t) { t.accessibility.focus(t.app, t.accessibility.addField(t.app)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has moved the application and the focus away; both have to be back
        // before the card opens.
        workspace.frontmost = RunningApplication{"org.example.Chat", "Chat", 42, ""};
        accessibility.focus(app, field);
        keys.presses.clear();
        beep.beeps = 0;
        open("I has a apple.", "I has a apple.");
        accessibility.field(field).ignoresWrites = true;
        reply(int(requests.size()) - 1, RewriteDone{"I have an apple.", 30, false});
        controller->replace("I have an apple.");
        // Moved after Replace was pressed but before the write is checked, the gap in which a
        // paste could go to the wrong place.
        c.move(*this);
        time.advance(5000);
        EXPECT_TRUE(keys.presses.isEmpty());
        EXPECT_EQ(beep.beeps, 1);
        EXPECT_EQ(pasteboard.text(), "the user's own text");
    }
}

TEST_F(Rewrite, ACardFromTheClipboardPastesOnlyIntoItsApp) {
    // An empty selection leaves the copy as the way to the text, so the card has no field as its
    // target.
    select("", "");
    keys.onPress = [&](const FakeKeys::Press& press) {
        if (press.key == SyntheticKeys::kKeyC) pasteboard.copyBy("I has a apple.");
    };
    controller->start();
    time.advance(200);
    ASSERT_NE(controller->model(), nullptr);
    reply(0, RewriteDone{"I have an apple.", 30, false});
    workspace.frontmost = RunningApplication{"org.other", "O", 43, ""};
    // Drops the copy key sent while opening, so what is left would be a paste.
    keys.presses.clear();
    controller->replace("I have an apple.");
    // Without a field, the application the text came from is the one thing to compare, and another
    // is now in front. It is refused within replace(), before any wait.
    EXPECT_TRUE(keys.presses.isEmpty());
    EXPECT_EQ(beep.beeps, 1);
}

TEST_F(Rewrite, ALongSelectionWithJoinedEmojiIsRewrittenWordByWord) {
    QString text;
    for (int i = 0; i < 1000; ++i) text += "word ";
    text += "👩‍👩‍👧 ok";
    open(text, text);
    // 1000 times 5 characters, 1 for the joined emoji and 3 for " ok" make 5004.
    EXPECT_EQ(RewriteCardView::loadingText(controller->model()->original(), RewriteStyle::natural),
              "Rewriting 5004 characters in natural style…");
    QString rewrite = text;
    rewrite.replace("ok", "fine");
    // The emoji is one character but 8 UTF-16 units, so "ok" stands at 5000 + 8 + 1 = 5009 units.
    // An offset counted in characters, 5002, would write into the middle of the emoji.
    rewriteTo(rewrite);
    EXPECT_EQ(fieldText(), rewrite);
}

TEST_F(Rewrite, ACardKeepsItsTopEdgeAndClosesOnAClickElsewhere) {
    open("I has a apple.", "I has a apple.");
    const qreal top = controller->top();
    // The frame's y grows upwards, so bottom(), the larger y, is the edge seen at the top.
    EXPECT_EQ(controller->frame().bottom(), top);
    reply(0, RewriteDone{QString("A much longer rewrite. ").repeated(30), 30, false});
    // The longer result makes the card higher, and the growth goes downwards: the edge the user
    // sees first does not move.
    EXPECT_EQ(controller->frame().bottom(), top);
    EXPECT_GT(controller->frame().height(), 100);
    // A point outside the card. The press comes through the input monitor, as the click goes to
    // some other window.
    input.mouse(MouseEvent::Kind::leftDown, QPoint(5, 5));
    EXPECT_EQ(controller->model(), nullptr);
    // Watching ends with the card, so later clicks are no longer looked at.
    EXPECT_FALSE(controller->isMonitoring());
}

// The card never has the keyboard's focus (the user's field keeps it), so Escape is heard
// wherever it is pressed; any other key, or Escape with a modifier, leaves the card open.
TEST_F(Rewrite, EscapeAloneClosesTheCard) {
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    } cases[] = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier, true},
        {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier, false},
        {"a letter", Qt::Key_A, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open("I has a apple.", "I has a apple.");
        // Sent through the input monitor and not to the panel, in the way the controller gets to
        // hear keys.
        input.key(c.key, QString(), c.modifiers);
        EXPECT_EQ(controller->model() == nullptr, c.closes);
        EXPECT_EQ(controller->isMonitoring(), !c.closes);
        // Closes the card in the cases that left it open and changes nothing where Escape already
        // did.
        controller->hide();
        EXPECT_EQ(input.monitorCount(), 0) << "every watch ends with the card";
    }
}

}  // namespace
}  // namespace quillmore
