// The issue card: its rows as values (ids, the 40-row limit, the place of fixed rows), where it
// goes on screen, its height limit and drag bounds, the fixed rows' commits on a manual clock,
// what a row offers, and the timing diagnostics' texts.
#include "cards/CardItems.h"
#include "cards/CardList.h"
#include "cards/CardRow.h"
#include "cards/DiagnosticView.h"
#include "cards/ExplainSection.h"
#include "cards/ExplainStore.h"
#include "cards/FixedCardRow.h"
#include "cards/SuggestionCardController.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "ui/Controls.h"
#include "ui/FlowLayout.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace quillmore {
namespace {

// The end is counted in UTF-16 units, as QString::size does. The category equals the kind unless a
// test changes it, which keeps the header to one line.
Issue issue(qint64 start, const QString& original, QStringList suggestions = {"x"}, const QString& kind = "spelling",
            const QString& source = "rules") {
    Issue i;
    i.start = start;
    i.end = start + original.size();
    i.original = original;
    i.suggestions = suggestions;
    i.kind = kind;
    i.category = kind;
    i.source = source;
    i.message = "Check " + original;
    return i;
}

FixedRow fixedAt(qint64 start) { return {QUuid::createUuid(), issue(start, "fixed"), "done", [] {}, nullptr}; }

QStringList ids(const QList<CardItem>& items) {
    QStringList out;
    for (const CardItem& item : items) out << item.id;
    return out;
}

// Ids hold source, kind, original and suggestion but no offset, so a row can be known again after
// the text moves. The number counts equal issues only: "hmm" is third in the list yet #1.
TEST(CardItems, RowIdsNumberEqualIssuesInListOrder) {
    const Issue first = issue(10, "teh", {"the"});
    const Issue second = issue(50, "teh", {"the"});
    const Issue bare = issue(70, "hmm", {});
    EXPECT_EQ(ids(CardItem::build({first, second, bare}, {})),
              (QStringList{"rules|spelling|teh|the#1", "rules|spelling|teh|the#2", "rules|spelling|hmm|#1"}));
    EXPECT_EQ(ids(CardItem::build({second}, {})), (QStringList{"rules|spelling|teh|the#1"}))
        << "once the first is gone, the second is number 1";
}

TEST(CardItems, FortyIssueRowsAndTheFixedRowsSortedIn) {
    QList<Issue> issues;
    // The limit of 40 is on issue rows alone: 45 issues give 40 rows, w0 to w39, and the two fixed
    // rows come on top, 42 in all.
    for (int i = 0; i < 45; ++i) issues << issue(i * 10, QString("w%1").arg(i));
    const FixedRow early = fixedAt(5);
    const FixedRow tie = fixedAt(20);
    const QList<CardItem> items = CardItem::build(issues, {early, tie});
    ASSERT_EQ(items.size(), 42);
    // By offset the list starts 0, fixed 5, 10, 20, fixed 20, which puts the two fixed rows at
    // index 1 and 4.
    EXPECT_EQ(items[1].id, early.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(items[1].id.size(), 36);
    EXPECT_EQ(items[3].issue->start, 20) << "an issue row comes before a fixed row at the same offset";
    EXPECT_TRUE(items[4].fixed.has_value());
    EXPECT_EQ(items.last().issue->original, "w39");
}

TEST(CardPlacement, UnderTheAnchorInsideTheVisibleFrame) {
    const QRectF visible(0, 40, 1280, 760);  // y-up: a dock along the bottom
    struct Case {
        const char* name;
        QRectF anchor;
        QSizeF size;
        QPointF origin;
    };
    // Below is 500 - 6 - 200 = 294. At anchor y 100 that would be -106, under the frame's 40, so
    // the card goes above, at 116 + 6 = 122. At the right, 1280 - 340 - 4 = 936. For the 1300-wide
    // card the right edge wins over the left: 1280 - 1300 - 4 = -24.
    const Case cases[] = {
        {"below, 6 points under", QRectF(200, 500, 30, 16), QSizeF(340, 200), QPointF(200, 294)},
        {"near the bottom: above, 6 points over", QRectF(200, 100, 30, 16), QSizeF(340, 200), QPointF(200, 122)},
        {"near the right edge: 4 inside", QRectF(1200, 500, 30, 16), QSizeF(340, 200), QPointF(936, 294)},
        {"near the left edge: 4 inside", QRectF(-50, 500, 30, 16), QSizeF(340, 200), QPointF(4, 294)},
        {"wider than the frame: aligned by its right edge", QRectF(10, 500, 30, 16), QSizeF(1300, 200),
         QPointF(-24, 294)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SuggestionCardController::placement(c.anchor, c.size, visible), c.origin);
    }
    EXPECT_EQ(SuggestionCardController::placement(QRectF(200, 10, 30, 16), QSizeF(340, 200), std::nullopt),
              QPointF(200, -196))
        << "without a screen, no correction";
}

TEST(CardPlacement, HeightLimitAndDragBounds) {
    // The limit is 60 % of the frame's height, here 540, and a card over it gets 540 - 5 = 535;
    // one that fits gets no limit at all.
    EXPECT_EQ(SuggestionCardController::heightLimit(600, QRectF(0, 0, 1200, 900)), 535);
    EXPECT_EQ(SuggestionCardController::heightLimit(500, QRectF(0, 0, 1200, 900)), std::nullopt);
    // 60 % of 300 is 180, but the limit does not fall below 240, so a height of 250 gives 240 - 5
    // = 235, and 240 itself still fits.
    EXPECT_EQ(SuggestionCardController::heightLimit(250, QRectF(0, 0, 1200, 300)), 235) << "the limit is 240, not 180";
    EXPECT_EQ(SuggestionCardController::heightLimit(240, QRectF(0, 0, 1200, 300)), std::nullopt);

    const QRectF visible(0, 0, 1280, 800);
    const QSizeF size(340, 200);
    // A strip of the card stays within reach: 60 points at the sides (60 - 340 = -280, 1280 - 60 =
    // 1220) and 40 at the bottom (40 - 200 = -160). The top edge may not pass the frame's top, so
    // y ends at 800 - 200 = 600.
    EXPECT_EQ(SuggestionCardController::dragClamp({-1000, -1000}, size, visible), QPointF(-280, -160));
    EXPECT_EQ(SuggestionCardController::dragClamp({5000, 5000}, size, visible), QPointF(1220, 600));
    EXPECT_EQ(SuggestionCardController::dragClamp({100, 100}, size, visible), QPointF(100, 100));
}

TEST(CardRowContent, SuggestionsActionsAndSource) {
    EXPECT_EQ(CardRow::suggestionLabels(issue(0, "it's", {"", "its"})), (QStringList{"Remove", "its"}));
    EXPECT_EQ(CardRow::suggestionLabels(issue(0, "a", {"1", "2", "3", "4", "5"})), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(CardRow::suggestionLabels(issue(0, "a", {})).isEmpty());
    struct Case {
        QString kind;
        QStringList actions;
    };
    // Kinds are compared with their case: "Spelling" is not "spelling" and gets no dictionary
    // action.
    const Case cases[] = {
        {"logic", {"Got it", "Not a problem", "Never flag this"}},
        {"spelling", {"Dismiss", "Add to dictionary", "Never flag this"}},
        {"grammar", {"Dismiss", "Never flag this"}},
        {"Spelling", {"Dismiss", "Never flag this"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        EXPECT_EQ(CardRow::actionLabels(issue(0, "a", {}, c.kind)), c.actions);
    }
    for (const auto& [source, label] : {std::pair{"llm", "AI"}, {"LLM", "Rule"}, {"rules", "Rule"}, {"", "Rule"}})
        EXPECT_EQ(CardRow::sourceLabel(issue(0, "a", {}, "grammar", source)), label) << source;
    // The header names the kind under the category only where it says something else.
    const struct {
        const char* kind;
        const char* category;
        QStringList lines;
    } headers[] = {
        {"spelling", "spelling", {"Spelling"}},
        {"grammar", "verb_tense", {"Verb tense", "Grammar"}},
        {"spelling", "word_choice", {"Word choice", "Spelling"}},
    };
    // "verb_tense" loses its underscore and gains a capital. A category equal to the kind adds no
    // second line.
    for (const auto& h : headers) {
        Issue shown = issue(0, "a", {}, h.kind);
        shown.category = h.category;
        EXPECT_EQ(CardRow::headerLines(shown), h.lines) << h.category;
    }
    EXPECT_EQ(FixedCardRow::shownReplacement(""), "removed");
    EXPECT_EQ(FixedCardRow::shownReplacement("the"), "the");
}

// A suggestion too long for one line wraps inside its chip, and the rows under the chips
// ("Explain more", the actions) start below it, in a list that scrolls inside a limit too.
TEST(CardRowContent, AWrappedSuggestionPushesTheRowsBelowItDown) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    ExplainStore store;
    const QString longFix = "the committee has been unable to reach an agreement about the budget for next year";
    for (const std::optional<int> limit : {std::optional<int>(), std::optional<int>(240)}) {
        SCOPED_TRACE(limit ? "scrolling" : "whole");
        CardList list(CardActions{}, settings, store);
        QList<CardItem> items;
        for (int i = 0; i < 3; ++i)
            items << CardItem{QString::number(i), i * 10, issue(i * 10, "the comittee have not agree", {longFix, "x"}), {}};
        list.setRows(items);
        list.setMaxHeight(limit);
        list.show();
        // Layouts run when the widget is shown and its events handled; before that the sizes read
        // below would not be final.
        QCoreApplication::processEvents();
        for (const QString& id : list.ids()) {
            QWidget* row = list.row(id);
            ASSERT_TRUE(row);
            auto* explain = row->findChild<ExplainSection*>();
            ASSERT_TRUE(explain);
            // The chips and the section may have different parents, so both are mapped into the
            // row before their edges are compared.
            const QRect below(explain->mapTo(row, QPoint(0, 0)), explain->size());
            for (StickerButton* chip : row->findChildren<StickerButton*>()) {
                const QRect at(chip->mapTo(row, QPoint(0, 0)), chip->size());
                EXPECT_LE(at.bottom(), below.top()) << chip->text().toStdString();
                // A chip as tall as one line would pass the check above while cutting its text, so
                // its height is held against what its own width asks for.
                EXPECT_GE(chip->height(), chip->heightForWidth(chip->width())) << "the wrapped text fits its chip";
            }
        }
    }
}

TEST(CardRowContent, ButtonsCallTheActionsWithTheStoredText) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    ExplainStore store;
    CardActions actions;
    QList<QString> accepted;
    actions.accept = [&](const Issue&, const QString& replacement) { accepted << replacement; };
    QStringList called;
    actions.dismiss = [&](const Issue&) { called << "dismiss"; };
    actions.addWord = [&](const Issue&) { called << "addWord"; };
    actions.never = [&](const Issue&) { called << "never"; };
    CardRow row(issue(0, "it's", {"", "its"}), actions, settings, store);
    // findChildren follows the order of the child lists, and the expected lists below rely on it.
    // One pass clicks suggestions and actions alike.
    for (QAbstractButton* button : row.findChildren<QAbstractButton*>()) button->click();
    EXPECT_EQ(accepted, (QList<QString>{"", "its"})) << "Remove accepts the empty text";
    EXPECT_EQ(called, (QStringList{"dismiss", "addWord", "never"}));

    // Markup in a message shows as it stands.
    CardRow markup(issue(0, "a", {}, "grammar"), actions, settings, store);
    // Qt's default text format guesses whether text is rich, so a label has to be set to plain
    // text to show tags as typed; the format is checked along with the text.
    bool literal = false;
    for (QLabel* label : markup.findChildren<QLabel*>())
        literal |= label->textFormat() == Qt::PlainText && label->text() == "Check a";
    EXPECT_TRUE(literal);
}

TEST(CardRowContent, DiagnosticsOnlyWhenAskedFor) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    ExplainStore store;
    Issue found = issue(0, "teh", {"the"}, "grammar", "llm");
    found.diag = AIDiagnostic{850, std::nullopt, true, "I got teh letter.", QDateTime::currentDateTime()};
    EXPECT_EQ(CardRow(found, {}, settings, store).findChildren<DiagnosticView*>().size(), 0);
    settings.setShowAIDiagnostics(true);
    EXPECT_EQ(CardRow(found, {}, settings, store).findChildren<DiagnosticView*>().size(), 1);
}

TEST(DiagnosticTexts, SecondsTimingAndExcerpt) {
    // Below 1,000 ms, negative values included, the number stays in ms; from there on it is
    // seconds with one decimal, and no minutes: 61000 is "61.0 s". 1049 / 1000 = 1.049 gives "1.0
    // s".
    for (const auto& [ms, text] : {std::pair<qint64, const char*>{0, "0 ms"}, {999, "999 ms"}, {1000, "1.0 s"},
                                   {1049, "1.0 s"}, {12345, "12.3 s"}, {61000, "61.0 s"}, {-5, "-5 ms"}})
        EXPECT_EQ(DiagnosticView::seconds(ms), text) << ms;

    const QString dot = QString::fromUtf8(" \u00b7 ");
    struct Case {
        AIDiagnostic diag;
        QString timing;
    };
    // The queue time is waited less model, and shows from 100 ms on: 4200 - 1300 = 2900 does, 1400
    // - 1320 = 80 and 2000 - 1901 = 99 do not, 2000 - 1900 = 100 just does. A cached result hides
    // the model time even when there is one.
    const Case cases[] = {
        {{850, std::nullopt, true, {}, {}}, "waited 850 ms" + dot + "cached result"},
        {{850, 300, true, {}, {}}, "waited 850 ms" + dot + "cached result"},
        {{4200, 1300, false, {}, {}}, "waited 4.2 s" + dot + "model 1.3 s" + dot + "queued 2.9 s"},
        {{1400, 1320, false, {}, {}}, "waited 1.4 s" + dot + "model 1.3 s"},
        {{2000, 1901, false, {}, {}}, "waited 2.0 s" + dot + "model 1.9 s"},
        {{2000, 1900, false, {}, {}}, "waited 2.0 s" + dot + "model 1.9 s" + dot + "queued 100 ms"},
        {{700, std::nullopt, false, {}, {}}, "waited 700 ms"},
    };
    for (const Case& c : cases) EXPECT_EQ(DiagnosticView::timing(c.diag), c.timing);

    const QString ellipsis(QChar(0x2026));
    const QString x300 = QString("x").repeated(300);
    // Where the original is not found, the first 220 characters stand alone, with an ellipsis, and
    // the other two parts are empty.
    EXPECT_EQ(DiagnosticView::excerpt("teh", x300), (DiagnosticView::Excerpt{x300.left(220) + ellipsis, {}, {}}));
    // The match starts after 200 letters; 110 of them are kept behind an ellipsis, and the 47
    // after it fit whole, so no ellipsis follows.
    const QString snippet = QString("a").repeated(200) + "teh" + QString("b").repeated(47);
    EXPECT_EQ(DiagnosticView::excerpt("teh", snippet),
              (DiagnosticView::Excerpt{ellipsis + QString("a").repeated(110), "teh", QString("b").repeated(47)}));
    EXPECT_EQ(DiagnosticView::excerpt("teh", "teh and teh"), (DiagnosticView::Excerpt{"", "teh", " and teh"}));
    // Characters as the user sees them: a flag is one.
    const QString flags = QString::fromUtf8("🇫🇷").repeated(230);
    // A flag is two code points, or 4 UTF-16 units. Cutting at 220 units would leave 55 flags;
    // cutting by visible characters leaves 220.
    EXPECT_EQ(DiagnosticView::excerpt("", flags).before, QString::fromUtf8("🇫🇷").repeated(220) + ellipsis);
}

TEST(FlowLayoutWidth, AChildWiderThanTheLineIsMeasuredAtItsWidth) {
    QWidget host;
    auto* flow = new FlowLayout(8, &host);
    auto* label = new QLabel(QString("long ").repeated(60));
    label->setWordWrap(true);
    flow->addWidget(label);
    const int height = flow->heightForWidth(200);
    EXPECT_GT(height, label->fontMetrics().lineSpacing() * 3) << "the wrapped text grows taller";
    host.resize(200, height);
    flow->setGeometry(QRect(0, 0, 200, height));
    // setGeometry has to give the child the same height as heightForWidth promised, or the wrapped
    // text would be cut.
    EXPECT_EQ(label->geometry(), QRect(0, 0, 200, height));
    EXPECT_EQ(FlowLayout(8).sizeHint(), QSize(0, 0));
}

// Holds a card controller on a manual clock, a fake pointer and one 1280 × 800 screen whose
// visible frame is the whole of it. Timed work such as a row's expiry runs when a test calls
// time.advance; the slide of the card runs on the real event loop instead.
class CardControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = std::make_unique<Settings>(dir.filePath("settings.json"));
        card = std::make_unique<SuggestionCardController>(SuggestionCardController::Services{
            *settings, time, input, store,
            [] { return QList<SuggestionCardController::Screen>{{QRectF(0, 0, 1280, 800), QRectF(0, 0, 1280, 800)}}; },
            [] { return 800.0; }, openCard});
        card->onFixedExpired = [this] { ++expired; };
        card->onHide = [this] { ++hidden; };
    }
    // The name is captured by value, as callers pass temporaries, and the log by reference, so
    // confirms from several handles add to one list in the order they happen.
    std::shared_ptr<FixHandle> handle(QStringList& log, const QString& name) {
        auto h = std::make_shared<FixHandle>();
        h->confirm = [&log, name] { log << name; };
        return h;
    }

    QTemporaryDir dir;
    std::unique_ptr<Settings> settings;
    ManualTime time;
    FakeInputMonitor input;
    ExplainStore store;
    OpenCard openCard;
    // Declared after the clock, input, store and the rest it is built from, so it is destroyed
    // before them.
    std::unique_ptr<SuggestionCardController> card;
    int expired = 0;
    int hidden = 0;
};

TEST_F(CardControllerTest, ShowUpdateAndTheFollowingOfTheIssues) {
    const Issue a = issue(0, "teh", {"the"});
    const Issue b = issue(10, "quikk", {"quick"});
    card->show({a, b}, QRectF(200, 500, 30, 16));
    ASSERT_TRUE(card->isShown());
    // The card slides in over 0.22 s, later on a busy machine: after a stall, a fixed 0.4 s of the
    // event loop could end with the card still on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !card->motion().isPresenting(); }, 10'000));
    EXPECT_EQ(card->frame().top() + card->frame().height(), 494) << "its top edge 6 points under the anchor";
    EXPECT_EQ(card->list()->ids().size(), 2);
    EXPECT_FALSE(card->list()->hasRule(card->list()->ids()[0]));
    EXPECT_TRUE(card->list()->hasRule(card->list()->ids()[1]));
    // The pointer is taken while the second issue is in second place. Its id does not hold its
    // place, so after the update the same widget is first.
    QWidget* kept = card->list()->row(card->list()->ids()[1]);
    card->update({b});
    EXPECT_EQ(card->shownIssues(), (QList<Issue>{b}));
    EXPECT_EQ(card->list()->row(card->list()->ids()[0]), kept) << "a row that stays keeps its widget";
    // With no fixed rows either, an empty update leaves the card as it is; with fixed rows left,
    // the list shrinks to those instead, as a later test shows.
    card->update({});
    EXPECT_EQ(card->shownIssues(), (QList<Issue>{b})) << "emptying the card is the owner's business";
}

// Another card opening closes the issue card as its own hide would, once, and only while it is
// open: a card closed meanwhile (its closing restores the field's selection) or gone is left alone.
TEST_F(CardControllerTest, AnotherCardOpeningClosesItOnlyWhileItIsOpen) {
    QObject other;
    card->show({issue(0, "teh", {"the"})}, QRectF(200, 500, 30, 16));
    openCard.opens(&other, [] {});
    EXPECT_FALSE(card->isShown());
    EXPECT_EQ(hidden, 1);
    card->show({issue(0, "teh", {"the"})}, QRectF(200, 500, 30, 16));
    card->hide();
    // The first closing came from the opener, the second from hide(); a callback run again here
    // would make it 3.
    openCard.opens(&other, [] {});
    EXPECT_EQ(hidden, 2) << "closed by itself before";

    int gone = 0;
    auto shortLived = std::make_unique<QObject>();
    openCard.opens(shortLived.get(), [&] { ++gone; });
    // The owner dies before the next opening, so its callback must be dropped, as it could refer
    // to things that died with it.
    shortLived.reset();
    openCard.opens(&other, [] {});
    EXPECT_EQ(gone, 0);
}

TEST_F(CardControllerTest, FixedRowsCommitOnceEachAtExpiryOrWhenTheCardCloses) {
    QStringList commits;
    const Issue a = issue(0, "teh", {"the"});
    EXPECT_EQ(card->markFixed(a, "the", handle(commits, "early")), std::nullopt) << "not while hidden";
    card->show({a, issue(10, "b"), issue(20, "c")}, QRectF(200, 500, 30, 16));
    // The three rows start at 0, 500 and 1000 ms, and the clock stands at 1500 after the loop. The
    // same issue marked again makes a row of its own.
    for (const char* name : {"one", "two", "three"}) {
        ASSERT_TRUE(card->markFixed(a, "the", handle(commits, name)).has_value());
        time.advance(500);
    }
    EXPECT_EQ(card->fixed().size(), 3);
    // 1500 + 1500 = 3000 reaches the first row's time only; the others would be due at 3500 and
    // 4000.
    time.advance(1500);  // 3 s after the first
    EXPECT_EQ(commits, (QStringList{"one"}));
    EXPECT_EQ(expired, 1);
    card->update({});
    EXPECT_EQ(card->list()->ids().size(), 2) << "with no issues the list shrinks to the fixed rows";
    card->hide();
    EXPECT_EQ(commits, (QStringList{"one", "two", "three"})) << "closing commits the rest, in order";
    EXPECT_EQ(hidden, 1);
    // Both remaining due times pass here. Commits made by closing do not count as expiries, so
    // expired stays at 1.
    time.advance(5000);
    EXPECT_EQ(commits.size(), 3) << "nothing commits twice";
    EXPECT_EQ(expired, 1);
}

TEST(FixedRowLength, ThreeSecondsUnlessTheEnvironmentGivesAPositiveNumberOfSecondsUpToAnHour) {
    const struct {
        const char* seconds;
        // Text that is empty, no number, not above 0 or over 3600 falls back to 3000. 3600 itself
        // is allowed, blanks around the number are skipped, and 0.0001 s = 0.1 ms becomes 1 rather
        // than 0.
        int ms;
    } cases[] = {{"", 3000}, {"60", 60000}, {" 1.5 ", 1500}, {"3600", 3600000}, {"0.0001", 1},
                 {"0", 3000}, {"-2", 3000}, {"3601", 3000}, {"nan", 3000}, {"inf", 3000}, {"ten", 3000}};
    for (const auto& c : cases)
        EXPECT_EQ(SuggestionCardController::fixedRowMsFrom(c.seconds), c.ms) << '"' << c.seconds << '"';
}

TEST_F(CardControllerTest, ACardLeftWithOnlyAFixedRowKeepsItsHeight) {
    QStringList commits;
    const Issue a = issue(0, "teh", {"the"});
    card->show({a}, QRectF(200, 500, 30, 16));
    ASSERT_TRUE(card->markFixed(a, "the", handle(commits, "fix")).has_value());
    card->update({});
    time.advance(400);  // the refits after the row change
    EXPECT_GT(card->list()->naturalHeight(), 50);
    EXPECT_GT(card->frame().height(), 50) << "the fixed row with its Undo is on screen";
}

TEST_F(CardControllerTest, ALastFixedRowLeavesWithTheCardAtItsExpiry) {
    QStringList commits;
    const Issue a = issue(0, "teh", {"the"});
    card->show({a}, QRectF(200, 500, 30, 16));
    ASSERT_TRUE(card->markFixed(a, "the", handle(commits, "fix")).has_value());
    card->update({});
    // Asks for the length in force, as the environment may set another than 3000.
    time.advance(SuggestionCardController::fixedRowMs());
    EXPECT_EQ(commits, QStringList{"fix"});
    EXPECT_FALSE(card->isShown()) << "nothing is left to show";
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(card->list()->ids().size(), 1) << "the card fades out with its row, not as an empty outline";
    EXPECT_EQ(expired, 1);
}

TEST_F(CardControllerTest, AWithdrawnRowNeverCommits) {
    QStringList commits;
    const Issue a = issue(0, "teh", {"the"});
    card->show({a}, QRectF(200, 500, 30, 16));
    const auto row = card->markFixed(a, "", handle(commits, "undone"));
    ASSERT_TRUE(row.has_value());
    // After this neither way to commit is left: the clock passes the row's time, and closing finds
    // no row to confirm.
    card->withdrawFixed(row->id);
    time.advance(5000);
    card->hide();
    EXPECT_TRUE(commits.isEmpty());
    EXPECT_EQ(expired, 0);
}

// A row whose write failed says so in place of its Undo until its time is up, and commits
// nothing then or when the card closes.
TEST_F(CardControllerTest, AFailedRowSaysWhyWithoutUndoAndNeverCommits) {
    QStringList commits;
    const Issue a = issue(0, "teh", {"the"});
    card->show({a}, QRectF(200, 500, 30, 16));
    const auto row = card->markFixed(a, "the", handle(commits, "failed"));
    ASSERT_TRUE(row.has_value());
    card->failFixed(row->id, "Couldn't write the fix into Writer.");
    card->update({a});
    ASSERT_EQ(card->list()->ids().size(), 2) << "the issue listed again, and the failed row";
    FixedCardRow* shown = nullptr;
    for (const QString& id : card->list()->ids())
        if (auto* found = card->list()->row(id)->findChild<FixedCardRow*>()) shown = found;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->undoButton(), nullptr);
    QStringList texts;
    for (const QLabel* label : shown->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Not fixed")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("Couldn't write the fix into Writer.")) << texts.join('|').toStdString();
    // Time running out and closing are both tried, since a fix that never reached the text has
    // nothing to confirm by either.
    time.advance(5000);
    EXPECT_EQ(card->fixed().size(), 0) << "gone when its time is up";
    card->hide();
    EXPECT_TRUE(commits.isEmpty());
}

TEST_F(CardControllerTest, ALongListScrollsInsideTheLimit) {
    QList<Issue> many;
    for (int i = 0; i < 45; ++i) many << issue(i * 10, QString("w%1").arg(i), {"fix"});
    card->show(many, QRectF(200, 700, 30, 16));
    EXPECT_EQ(card->list()->ids().size(), 40);
    EXPECT_EQ(card->list()->maxHeight(), 475) << "60 % of 800, less 5";
    EXPECT_LE(card->frame().height(), 480 + CardList::kPlate);
}

TEST_F(CardControllerTest, RowsShownAgainAreKeptWithTheIssueWhereItStandsNow) {
    QList<Issue> accepted;
    card->actions.accept = [&](const Issue& i, const QString&) { accepted << i; };
    const Issue a = issue(0, "teh", {"the"});
    const Issue b = issue(10, "quikk", {"quick"});
    card->show({a, b}, QRectF(200, 500, 30, 16));
    const QStringList shown = card->list()->ids();
    QWidget* rowA = card->list()->row(shown[0]);
    QWidget* rowB = card->list()->row(shown[1]);
    card->hide();

    // The text moved on by five units; the second issue now says something else.
    Issue movedA = a;
    movedA.start += 5;
    movedA.end += 5;
    Issue changedB = b;
    changedB.start += 5;
    changedB.end += 5;
    // The message is not part of the id, so the row keeps its id but has to be drawn again; for
    // the first issue only the offsets changed, which the row does not show.
    changedB.message = "Did you mean \"quick\"?";
    card->show({movedA, changedB}, QRectF(200, 500, 30, 16));
    ASSERT_EQ(card->list()->ids(), shown);
    EXPECT_EQ(card->list()->row(shown[0]), rowA) << "drawn the same: the widget is kept";
    EXPECT_NE(card->list()->row(shown[1]), rowB) << "drawn differently: made anew";
    // A kept widget still has to take over the new issue: one that held on to the old copy would
    // accept at 0, five units too early.
    for (QAbstractButton* button : card->list()->row(shown[0])->findChildren<QAbstractButton*>())
        if (button->text() == "the") button->click();
    ASSERT_EQ(accepted.size(), 1);
    EXPECT_EQ(accepted[0].start, 5) << "the kept row accepts the issue where it stands now";
}

TEST_F(CardControllerTest, ALongCardShownAgainStartsAtItsTop) {
    QList<Issue> many;
    for (int i = 0; i < 45; ++i) many << issue(i * 10, QString("w%1").arg(i), {"fix"});
    card->show(many, QRectF(200, 700, 30, 16));
    auto* scroll = card->list()->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // Without this the last check would also pass for a list too short to scroll.
    ASSERT_GT(scroll->verticalScrollBar()->value(), 0);
    card->hide();
    card->show(many, QRectF(200, 700, 30, 16));
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
}

// The card's edges in its y-up frame.
qreal topEdge(const QRectF& frame) { return frame.y() + frame.height(); }

TEST_F(CardControllerTest, AfterADragRefitsKeepTheTopEdgeWhereTheUserPutIt) {
    struct Case {
        const char* name;
        QPoint dragBy;           // screen pixels, y down
        bool bottomStopsBelow;   // the grown card reaches below the visible frame
    };
    // The second case takes x to 200 + 800 = 1000, where the 340-wide card reaches 1340, past the
    // screen; a refit that placed it afresh would pull it back to 936. In the third the top edge
    // ends near the bottom, so the taller card has to run out of the frame.
    const Case cases[] = {
        {"to the middle: grows downward from its top edge", {100, -100}, false},
        {"past the right side: no side clamp", {800, 0}, false},
        {"down to the bottom: stops 1 point below the visible frame", {0, 470}, true},
    };
    const Issue a = issue(0, "teh", {"the"});
    const QList<Issue> more{a, issue(10, "quikk", {"quick"}), issue(20, "brwn", {"brown"})};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        card->show({a}, QRectF(200, 500, 30, 16));
        const QRectF before = card->frame();
        input.pointer = QPoint(300, 300);
        // The first call sets where the drag starts, the second moves the card by how far the
        // pointer went since, and true ends it. The start point itself does not matter.
        card->list()->drag(false);
        input.pointer += c.dragBy;
        card->list()->drag(false);
        card->list()->drag(true);
        const QRectF dragged = card->frame();
        ASSERT_EQ(dragged.x(), std::min(before.x() + c.dragBy.x(), 1280.0 - 60));
        card->update(more);
        // An advance of 0 runs what is already due, here the refit that follows a change of rows.
        time.advance(0);
        const QRectF grown = card->frame();
        EXPECT_GT(grown.height(), dragged.height());
        EXPECT_EQ(grown.x(), dragged.x());
        if (c.bottomStopsBelow) {
            EXPECT_EQ(grown.y(), -1);
        } else {
            EXPECT_EQ(topEdge(grown), topEdge(dragged));
        }
        card->hide();
        time.advance(1000);
    }
}

TEST_F(CardControllerTest, ReduceMotionDropsTheSlideButNotTheRefits) {
    FakeAppearance appearance;
    // The theme keeps a pointer to this local object, so it is set back to null at the end, before
    // the object goes.
    Theme::setAppearance(&appearance);
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
        appearance.reduce = reduce;
        const Issue a = issue(0, "teh", {"the"});
        card->show({a, issue(10, "quikk", {"quick"})}, QRectF(200, 500, 30, 16));
        EXPECT_EQ(topEdge(card->frame()) == 494, reduce) << "at rest at once only without the slide";
        const qreal full = card->frame().height();
        QStringList commits;
        ASSERT_TRUE(card->markFixed(a, "the", handle(commits, "fix")).has_value());
        card->update({issue(10, "quikk", {"quick"})});
        time.advance(0);
        EXPECT_EQ(card->frame().height(), full) << "the refit at once only grows";
        time.advance(350);
        EXPECT_LT(card->frame().height(), full) << "the later refit shrinks it";
        card->hide();
        time.advance(5000);
    }
    Theme::setAppearance(nullptr);
}

}  // namespace
}  // namespace quillmore
