// The "Words you lean on" card over a scripted engine: decoding the profile (a missing note
// fails it, a missing or null "practicing" is absent), what the card says without groups and
// with them, the rows' colours, tags, rates and trend badges, and a failed reload hiding it.
#include "vocabulary/VocabInsightsSection.h"

#include "platform/fake/FakeAppearance.h"
#include "support/ScriptedEngine.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace quillmore;
using namespace quillmore::testing;

namespace {

// Builds a group that decodes, then applies the changes to it, so each case names just the field
// it is about.
QJsonObject group(const QString& key, QJsonObject changes = {}) {
    QJsonObject g{{"group", key},       {"label", key},     {"count", 7},        {"rate", 3.46},
                  {"baseline", 1},      {"ratio", 3.46},    {"prev_count", 2},   {"prev_rate", 1.1},
                  {"trend", "worse"},   {"overused", false}, {"swaps", QJsonArray{"extremely", "truly"}},
                  {"note", "A filler."}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // "<remove>" takes the key out, while null is inserted as a value. That lets a case test a
        // missing key and a null one separately.
        if (it.value().isUndefined() || it.value() == QJsonValue("<remove>"))
            g.remove(it.key());
        else
            g.insert(it.key(), it.value());
    }
    return g;
}

// The minimum stays at 200 words, so the word count passed in decides which side of it a profile
// is on.
QJsonObject profileReply(qint64 words, QJsonArray groups) {
    return {{"ok", true}, {"vocab", QJsonObject{{"words", words}, {"prev_words", 0}, {"min_words", 200}, {"groups", groups}}}};
}

class VocabInsightsTest : public ::testing::Test {
protected:
    VocabInsightsTest() {
        // The theme gets its appearance before the card is built and shown, so the colours painted
        // and those the tests compare with come from the same source.
        Theme::setAppearance(&appearance);
        section = std::make_unique<VocabInsightsSection>(engine.client);
        section->resize(560, 500);
        section->show();
    }
    // The theme holds a pointer to a member of this fixture, so it is cleared before that member
    // is destroyed.
    ~VocabInsightsTest() override { Theme::setAppearance(nullptr); }

    // Replies to the newest profile request, then runs the queued events so that the card has
    // settled before a test looks at it.
    void answer(const QJsonObject& reply) {
        engine.answerLast("vocab_profile", reply);
        QCoreApplication::processEvents();
    }
    QImage grab() {
        // The card's height follows its contents, so it is fitted again before each picture.
        section->adjustSize();
        return section->grab().toImage();
    }
    // Pixels within a rounding step of `color`.
    int pixels(const QImage& image, const QColor& color) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Adds 1 when all three channels are within 2 of the wanted colour; transparency
                // is not compared.
                n += std::abs(c.red() - color.red()) <= 2 && std::abs(c.green() - color.green()) <= 2 &&
                     std::abs(c.blue() - color.blue()) <= 2;
            }
        return n;
    }

    FakeAppearance appearance;
    ScriptedEngine engine;
    std::unique_ptr<VocabInsightsSection> section;
};

// Half the pastel over the card's white.
QColor halfOver(const QColor& pastel, const QColor& under) {
    // The added 1 rounds halves up: channels 200 and 255 give 228.
    return QColor((pastel.red() + under.red() + 1) / 2, (pastel.green() + under.green() + 1) / 2,
                  (pastel.blue() + under.blue() + 1) / 2);
}

}  // namespace

TEST_F(VocabInsightsTest, WithoutGroupsTheCardSaysWhy) {
    // Showing the card in the fixture's constructor already sent this request, and the test has
    // not answered it yet.
    ASSERT_EQ(engine.count("vocab_profile"), 1) << "loaded once when first shown";
    EXPECT_TRUE(section->texts().isEmpty()) << "nothing before the reply";
    // The limit itself is enough: 150 words ask for more writing, while 200 words already get the
    // message for a text without overused fillers.
    const struct {
        qint64 words;
        const char* text;
    } cases[] = {
        {150, "Keep writing: this appears after 200 words (150 so far in the last 2 weeks)."},
        {0, "Keep writing: this appears after 200 words (0 so far in the last 2 weeks)."},
        {800, "No filler words above the usual rate in the last 2 weeks. Nice variety!"},
        {200, "No filler words above the usual rate in the last 2 weeks. Nice variety!"},
    };
    for (const auto& c : cases) {
        // Every reload sends a request of its own, which the next answer() then serves.
        section->reload();
        answer(profileReply(c.words, {}));
        EXPECT_EQ(section->texts(), (QStringList{"Words you lean on", c.text})) << c.words;
    }
}

TEST_F(VocabInsightsTest, EachGroupShowsItsLabelRateTrendAndThreeSwaps) {
    // The first group has five swaps, of which three are shown; the second keeps the helper's two.
    answer(profileReply(1200, {group("very", {{"swaps", QJsonArray{"extremely", "truly", "deeply", "highly", "so"}}}),
                               group("just", {{"trend", "improving"}, {"practicing", true}, {"rate", 12.04},
                                              {"baseline", 0.26}})}));
    // Rates and baselines are rounded to one decimal: 3.46 reads 3.5, 12.04 reads 12.0 and 0.26
    // reads 0.3. The trend "worse" is worded "more", because it is about how often the word is
    // used.
    EXPECT_EQ(section->texts(),
              (QStringList{"Words you lean on",
                           "Uses per 1,000 words in the last 2 weeks (1200 words). Only counts are kept, never your text.",
                           "\u201Cvery\u201D", "3.5 per 1k \u00B7 usual 1.0", "more", "extremely   \u00B7   truly   \u00B7   deeply",
                           "\u201Cjust\u201D", "12.0 per 1k \u00B7 usual 0.3", "less", "extremely   \u00B7   truly"}));
    EXPECT_EQ(section->findChildren<Tag*>().size(), 1) << "only the group in practice";
}

TEST_F(VocabInsightsTest, TrendsAndOveruseChooseTheColours) {
    // A trend that isn't known, or an empty one, looks the same as "steady", so a new value from
    // the engine still gives a complete badge.
    const struct {
        const char* trend;
        const char* symbol;
        const char* word;
        Hue hue;
    } cases[] = {
        {"improving", "arrow-down-right", "less", Theme::mint},
        {"worse", "arrow-up-right", "more", Theme::amber},
        {"steady", "arrow-right", "steady", Theme::blue},
        {"sideways", "arrow-right", "steady", Theme::blue},
        {"", "arrow-right", "steady", Theme::blue},
    };
    for (const auto& c : cases) {
        const auto trend = VocabInsightsSection::trend(c.trend);
        EXPECT_STREQ(trend.symbol, c.symbol);
        EXPECT_STREQ(trend.word, c.word);
        EXPECT_EQ(trend.hue, c.hue) << c.trend;
        EXPECT_TRUE(Theme::hasSymbol(c.symbol)) << c.symbol;
    }

    // Overused and improving at once: the row turns amber from the first and the badge mint from
    // the second, which shows that the two colours are chosen separately.
    answer(profileReply(900, {group("very", {{"overused", true}, {"trend", "improving"}})}));
    QImage image = grab();
    const QColor card = Theme::card.current();
    // A row is filled with the pastel at half strength and a badge with the full pastel, so
    // counting each colour tells them apart. The numbers are lower bounds and not exact areas.
    EXPECT_GT(pixels(image, halfOver(Theme::amber.pastel.current(), card)), 2000) << "an overused group on amber";
    EXPECT_GT(pixels(image, Theme::mint.pastel.current()), 100) << "the 'less' badge";
    EXPECT_EQ(pixels(image, halfOver(Theme::blue.pastel.current(), card)), 0);

    section->reload();
    // The group is not overused by default, so the row is blue.
    answer(profileReply(900, {group("very", {{"trend", "steady"}})}));
    image = grab();
    EXPECT_GT(pixels(image, halfOver(Theme::blue.pastel.current(), card)), 2000) << "any other on blue";
    EXPECT_GT(pixels(image, Theme::blue.pastel.current()), 100) << "the blue 'steady' badge";
}

TEST_F(VocabInsightsTest, AProfileThatDoesNotDecodeOrAFailedReplyHidesTheCard) {
    // "practicing" may be missing or null, but a missing note, a count given as text or one swap
    // that isn't text makes the whole profile fail. The last case has "ok" false beside a complete
    // profile and is still shown: what decides is whether the profile decodes.
    const struct {
        QJsonObject reply;
        bool shown;
    } cases[] = {
        {profileReply(900, {group("very", {{"practicing", "<remove>"}})}), true},
        {profileReply(900, {group("very", {{"practicing", QJsonValue::Null}})}), true},
        {profileReply(900, {group("very", {{"note", "<remove>"}})}), false},
        {profileReply(900, {group("very", {{"count", "7"}})}), false},
        {profileReply(900, {group("very", {{"swaps", QJsonArray{"ok", 3}}})}), false},
        {{{"ok", true}}, false},
        {{{"ok", false}, {"error", "engine not running"}}, false},
        {{{"ok", false}, {"vocab", QJsonObject{{"words", 1}, {"prev_words", 0}, {"min_words", 200}, {"groups", QJsonArray{}}}}},
         true},
    };
    for (const auto& c : cases) {
        section->reload();
        // Each case starts from a card that shows something, so an empty one afterwards is the
        // work of the reply under test and not of the case before.
        answer(profileReply(100, {}));
        ASSERT_FALSE(section->texts().isEmpty());
        section->reload();
        answer(c.reply);
        EXPECT_EQ(!section->texts().isEmpty(), c.shown) << QJsonDocument(c.reply).toJson().toStdString();
        // The stored profile has to go along with the texts; a failed reload doesn't keep the old
        // one.
        EXPECT_EQ(section->vocab().profile().has_value(), c.shown);
    }
    EXPECT_FALSE(section->findChildren<Tag*>().size()) << "no 'in practice' without the key";
}

TEST_F(VocabInsightsTest, AReplyAfterTheCardIsGoneIsDropped) {
    // The request sent on first showing is still open when the card goes away. The client belongs
    // to the engine and lives on, so the reply is delivered and must not touch the destroyed card;
    // the test passes by getting to its end.
    section.reset();
    answer(profileReply(900, {}));
    SUCCEED();
}
