// The muted-rules section over a settings store: the keys as rules with titles, their order,
// the categories, the filter, the cut at 60, turning things back on one by one and all at once,
// and the section following changes made elsewhere.
#include "vocabulary/MutedSection.h"

#include "platform/fake/FakeAppearance.h"
#include "preferences/Settings.h"
#include "ui/Controls.h"
#include "ui/TextLabels.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmore;

namespace {

// Changes Settings and reads the widgets of a live MutedSection back, so the checks see what the
// section makes of a change it was not told about directly. settle() lets pending events and
// deletions run, shown() and actions() then collect what is visible, and click() presses a link
// whose effect is read from Settings. The settings are kept in a file in a temporary folder, which
// lets a second Settings object check what was stored. The MutedRules test works on the keys
// alone, without a widget.
QSet<QString> keys(const QStringList& list) { return {list.begin(), list.end()}; }

QStringList labels(const QList<MutedSection::Rule>& rules) {
    QStringList out;
    for (const auto& rule : rules) out << rule.label();
    return out;
}

class MutedSectionTest : public ::testing::Test {
protected:
    MutedSectionTest() : settings(dir.filePath("settings.json")) {
        Theme::setAppearance(&appearance);
        section = std::make_unique<MutedSection>(settings);
        section->resize(520, 600);
        section->show();
    }
    // The body runs before any member is destroyed, so Theme is given null while `appearance`
    // still exists.
    ~MutedSectionTest() override { Theme::setAppearance(nullptr); }

    // Outside a running event loop processEvents() leaves deleteLater() requests waiting, so they
    // are sent by hand first. Without that, a row removed by deleteLater() would still be found
    // among the section's children.
    void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The texts of the rows and lines shown, top to bottom.
    QStringList shown() {
        settle();
        QStringList out;
        // findChildren() follows the tree of children, not positions on screen, so the list reads
        // top to bottom as long as rows are added in the order they are shown.
        for (QWidget* w : section->findChildren<QWidget*>()) {
            // Asks whether the widget or a parent below the section is hidden, whatever the state
            // of the section's own window.
            if (!w->isVisibleTo(section.get())) continue;
            // Links are buttons, not labels, so "Un-mute" and the like stay out of the list.
            if (auto* label = qobject_cast<QLabel*>(w)) out << label->text();
            if (auto* elided = qobject_cast<ElidedLabel*>(w)) out << elided->text();
        }
        return out;
    }
    QList<LinkAction*> actions(const QString& text) {
        settle();
        QList<LinkAction*> out;
        for (LinkAction* a : section->findChildren<LinkAction*>())
            if (a->isVisibleTo(section.get()) && a->text() == text) out << a;
        return out;
    }
    // A failed ASSERT leaves this helper only, not the calling test, so the tests check how many
    // links there are before they take one. A click can replace the rows; ask actions() again
    // afterwards instead of keeping its pointers.
    void click(QAbstractButton* button) {
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settle();
    }

    // Has to come before `settings`, which is built from its path. Destruction runs the other way:
    // the section goes first, then the settings it was built over, the folder last.
    QTemporaryDir dir;
    FakeAppearance appearance;
    Settings settings;
    std::unique_ptr<MutedSection> section;
};

}  // namespace

TEST(MutedRules, KeysSplitAtTheirFirstBarAndSortByTitleThenWord) {
    // Only the first bar splits: "word_choice|a|b|c" has the word "a|b|c". A key without a bar is
    // all word, with an empty title and no "title: " in its label, while the search text keeps the
    // joining space, as in " nobar". "odd_new_kind" gets a title made from its identifier with
    // every word capitalised, unlike "Word choice".
    const struct {
        const char* key;
        const char* title;
        const char* label;
        const char* search;
    } cases[] = {
        {"spelling|teh", "Spelling", "Spelling: \u201Cteh\u201D", "Spelling teh"},
        {"word_choice|a|b|c", "Word choice", "Word choice: \u201Ca|b|c\u201D", "Word choice a|b|c"},
        {"a|b|c", "A", "A: \u201Cb|c\u201D", "A b|c"},
        {"|", "", "\u201C\u201D", " "},
        {"", "", "\u201C\u201D", " "},
        {"nobar", "", "\u201Cnobar\u201D", " nobar"},
        {"verb_form|goed", "Verb form", "Verb form: \u201Cgoed\u201D", "Verb form goed"},
        {"odd_new_kind|x", "Odd New Kind", "Odd New Kind: \u201Cx\u201D", "Odd New Kind x"},
    };
    for (const auto& c : cases) {
        const auto rule = MutedSection::Rule::of(c.key);
        EXPECT_EQ(rule.title, c.title) << c.key;
        EXPECT_EQ(rule.label(), c.label) << c.key;
        EXPECT_EQ(rule.searchText(), c.search) << c.key;
    }

    // By title (a category's title, not its identifier), then by word part; keys without a bar
    // first, by the whole key. Composed forms by code point: "é" typed as e + U+0301 sorts as é.
    const auto sorted = MutedSection::sortedRules(keys({"word_choice|then", "verb_form|goed", "zeta", "spelling|zed",
                                                        "spelling|e\u0301t\u00E9", "spelling|f", "alpha",
                                                        "spelling|\U0001F600", "spelling|\uFF21"}));
    // The spelling rows show the comparison at work. Uncomposed, e + U+0301 would sort before "f";
    // composed to U+00E9 it follows "z". U+1F600 begins with the UTF-16 unit D83D, below FF21, so
    // comparing QStrings directly would swap the last two spelling rows. The labels keep the text
    // as typed.
    EXPECT_EQ(labels(sorted), (QStringList{"\u201Calpha\u201D", "\u201Czeta\u201D", "Spelling: \u201Cf\u201D",
                                           "Spelling: \u201Czed\u201D", "Spelling: \u201Ce\u0301t\u00E9\u201D",
                                           "Spelling: \u201C\uFF21\u201D", "Spelling: \u201C\U0001F600\u201D",
                                           "Verb form: \u201Cgoed\u201D", "Word choice: \u201Cthen\u201D"}))
        << "U+FF21 before U+1F600, as code points go, though not as UTF-16 units do";
    EXPECT_EQ(MutedSection::sortedCategories(keys({"word_order", "article", "Zed", "spelling"})),
              (QStringList{"Zed", "article", "spelling", "word_order"})) << "by identifier, case-sensitive";
}

TEST_F(MutedSectionTest, NothingMutedShowsTheEmptyTextAndUnmuteAllFromTwoEntries) {
    EXPECT_EQ(shown(), QStringList{"Nothing muted. \u201CNever flag this\u201D on a suggestion, or \u201CStop "
                                   "flagging\u201D in Insights, adds it here."});
    EXPECT_EQ(section->title(), "Muted");
    EXPECT_TRUE(actions("Un-mute all").isEmpty());
    settings.setIgnored({"spelling|teh"});
    EXPECT_TRUE(actions("Un-mute all").isEmpty()) << "one entry";
    settings.setMutedCategories({"article"});
    ASSERT_EQ(actions("Un-mute all").size(), 1) << "two entries of any kinds";
    click(actions("Un-mute all").first());
    EXPECT_TRUE(settings.ignored().isEmpty());
    EXPECT_TRUE(settings.mutedCategories().isEmpty());
    // Loads the file anew, so this checks what was written and not only what the first object
    // holds in memory.
    Settings reread(dir.filePath("settings.json"));
    EXPECT_TRUE(reread.ignored().isEmpty() && reread.mutedCategories().isEmpty()) << "both stored";
}

TEST_F(MutedSectionTest, CategoriesAndRulesEachTurnBackOn) {
    settings.setMutedCategories({"word_choice", "article"});
    settings.setIgnored({"spelling|teh", "nobar"});
    EXPECT_EQ(shown(), (QStringList{"Article suggestions", "Word choice suggestions", "\u201Cnobar\u201D",
                                    "Spelling: \u201Cteh\u201D"}));
    // The links come in row order: first() belongs to "article", the upper category, and last() of
    // the "Un-mute" links to "teh", since "nobar" with its empty title sorts first.
    ASSERT_EQ(actions("Turn on").size(), 2);
    click(actions("Turn on").first());
    EXPECT_EQ(settings.mutedCategories(), keys({"word_choice"}));
    ASSERT_EQ(actions("Un-mute").size(), 2);
    click(actions("Un-mute").last());
    EXPECT_EQ(settings.ignored(), keys({"nobar"}));
    EXPECT_EQ(shown(), (QStringList{"Word choice suggestions", "\u201Cnobar\u201D"})) << "the rows go at once";
}

TEST_F(MutedSectionTest, TheFilterFromNineRulesSearchesTitlesAndWordsButNeverHidesCategories) {
    settings.setMutedCategories({"article"});
    QStringList eight;
    for (int i = 0; i < 8; ++i) eight << QString("spelling|w%1").arg(i);
    settings.setIgnored(keys(eight));
    EXPECT_FALSE(section->filterField()->isVisibleTo(section.get())) << "8 rules and a category";
    // The ninth rule brings the field. The muted category counts neither towards the nine nor in
    // the placeholder's number.
    settings.setIgnored(keys(eight + QStringList{"verb_form|goed"}));
    ASSERT_TRUE(section->filterField()->isVisibleTo(section.get()));
    EXPECT_EQ(section->filterField()->placeholderText(), "Filter 9 rules");
    // A filter of blanks acts as none, and case is ignored. "verb form" matches the title, with a
    // space where the key has an underscore; "w7" matches a word.
    const struct {
        const char* filter;
        int rules;
    } cases[] = {{" \t ", 9}, {"SPELL", 8}, {"verb form", 1}, {"GOED", 1}, {"w7", 1}, {"nothing", 0}};
    for (const auto& c : cases) {
        section->filterField()->setText(c.filter);
        const QStringList texts = shown();
        // One more than the matching rules, for the category row. For "nothing" that row is all
        // that is left: no line says that no rule matched.
        EXPECT_EQ(texts.size(), c.rules + 1) << c.filter;
        EXPECT_EQ(texts.first(), "Article suggestions") << c.filter;
    }
}

TEST_F(MutedSectionTest, SixtyRuleRowsAtMostThenTheMoreNote) {
    QStringList many;
    for (int i = 0; i < 61; ++i) many << QString("spelling|w%1").arg(i, 2, 10, QChar('0'));
    settings.setIgnored(keys(many));
    QStringList texts = shown();
    // 60 rows and the note make 61 texts, as many as 61 uncut rows would, so the last text is what
    // proves the cut. Exactly 60 rules stay whole.
    EXPECT_EQ(texts.size(), 61);
    EXPECT_EQ(texts.last(), "and 1 more; type to filter");
    settings.setIgnored(keys(many.mid(0, 60)));
    texts = shown();
    EXPECT_EQ(texts.size(), 60);
    EXPECT_NE(texts.last(), "and 1 more; type to filter");
}

TEST_F(MutedSectionTest, RowsAreDrawnInTheirCategorysHue) {
    settings.setMutedCategories({"article"});
    settings.setIgnored({"spelling|teh", "nobar"});
    settle();
    const QImage image = section->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    // Counts exact matches only, so pixels blended at a rounded edge do not count and the areas
    // asked for below are lower bounds.
    const auto count = [&](const QColor& color) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y).rgb() == color.rgb();
        return n;
    };
    // The grabbed image is in device pixels, so areas grow with the square of the ratio: at a
    // ratio of 2 this asks for more than 160 pixels.
    EXPECT_GT(count(Theme::amber.pastel.current()), int(40 * scale * scale)) << "the article category's tag";
    EXPECT_GT(count(Theme::pink.strong.current()), int(10 * scale * scale)) << "the spelling rule's dot";
    EXPECT_GT(count(Theme::hueForCategory("nobar").strong.current()), int(10 * scale * scale))
        << "a key without a bar takes the hue of the whole key";
}
