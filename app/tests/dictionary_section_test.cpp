// The personal dictionary over a scripted engine: the model's reload, add and remove with the
// dictionaryChanged notice, failed replies, and the section's add field, filter, chips, more-note
// and texts, drawn as plain text; a removal whose replies come at once.
#include "vocabulary/PersonalDictionarySection.h"

#include "platform/fake/FakeAppearance.h"
#include "support/CheckingFakes.h"
#include "support/ScriptedEngine.h"
#include "ui/Controls.h"
#include "ui/TextLabels.h"
#include "vocabulary/DictionaryEvents.h"
#include "vocabulary/VocabCounter.h"
#include "vocabulary/WordChip.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace quillmore;
using namespace quillmore::testing;

namespace {

QJsonObject wordsReply(const QStringList& words) {
    return {{"ok", true}, {"words", QJsonArray::fromStringList(words)}};
}

// Numbers are padded to three digits, so numbered(2, "a") gives a000 and a001.
QStringList numbered(int count, const QString& stem = "word") {
    QStringList out;
    for (int i = 0; i < count; ++i) out << QString("%1%2").arg(stem).arg(i, 3, 10, QChar('0'));
    return out;
}

class DictionarySectionTest : public ::testing::Test {
protected:
    DictionarySectionTest() {
        // The theme gets a pointer to a member of the fixture, so the destructor hands back
        // nullptr before that member is destroyed.
        Theme::setAppearance(&appearance);
        section = std::make_unique<PersonalDictionarySection>(engine.client);
        section->resize(520, 400);
        // Showing the section sends the first list_words, which stays unanswered until a test
        // calls holds().
        section->show();
    }
    ~DictionarySectionTest() override { Theme::setAppearance(nullptr); }

    // The words the engine holds, answered to the waiting reload.
    void holds(const QStringList& words) {
        // Needs a list_words that is still waiting, so tests call model().reload() before they
        // answer with a new list.
        engine.answerLast("list_words", wordsReply(words));
        settle();
    }
    void settle() {
        // processEvents() alone does not deliver deferred deletions posted at this loop level, so
        // they are sent by hand; otherwise chips given to deleteLater() would still exist when a
        // test looks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QStringList chipWords() {
        settle();
        QStringList out;
        for (WordChip* chip : section->chips()) out << chip->word();
        return out;
    }
    // isVisibleTo() looks at hiding between the widget and the section, so the answer does not
    // depend on the window itself. A widget that was not created counts as not shown.
    bool shows(QWidget* widget) { return widget && widget->isVisibleTo(section.get()); }

    FakeAppearance appearance;
    // Declared before the section, so it is destroyed after it: the section uses engine.client for
    // as long as it lives.
    ScriptedEngine engine;
    std::unique_ptr<PersonalDictionarySection> section;
    // Watches an object shared by the whole process. Each test has its own spy and so counts from
    // zero, and it is already listening when the constructor body creates the section.
    QSignalSpy notices{&DictionaryEvents::shared(), &DictionaryEvents::dictionaryChanged};
};

}  // namespace

TEST_F(DictionarySectionTest, ComingOnScreenReadsTheListAndShowsItAsChips) {
    ASSERT_EQ(engine.count("list_words"), 1);
    EXPECT_TRUE(shows(section->emptyText())) << "until the first reply";
    holds({"kubectl", "quillmoring"});
    EXPECT_EQ(chipWords(), (QStringList{"kubectl", "quillmoring"})) << "in the engine's order";
    EXPECT_FALSE(shows(section->emptyText()));
    section->hide();
    section->show();
    EXPECT_EQ(engine.count("list_words"), 2) << "each time it comes on screen";
}

TEST_F(DictionarySectionTest, AddingSendsTheTrimmedWordAndReadsTheListRightBehind) {
    holds({});
    QTest::keyClicks(section->addField(), " Quillmoring ");
    EXPECT_TRUE(section->addButton()->isEnabled());
    QTest::keyClick(section->addField(), Qt::Key_Return);
    EXPECT_EQ(engine.last("add_word").value("word").toString(), "Quillmoring") << "trimmed, capital kept";
    // The reload goes out while add_word is still unanswered; it relies on the engine taking
    // requests in the order they were sent.
    EXPECT_EQ(engine.requests.last().cmd(), "list_words");
    EXPECT_EQ(notices.count(), 1) << "without waiting for the engine";
    EXPECT_EQ(section->addField()->text(), "");
    holds({"quillmoring"});
    EXPECT_EQ(chipWords(), QStringList{"quillmoring"}) << "as the engine keeps it";

    // A word already there: the notice and the reload all the same.
    section->model().add("QUILLMORING");
    EXPECT_EQ(notices.count(), 2);
    holds({"quillmoring"});
    EXPECT_EQ(chipWords(), QStringList{"quillmoring"});
}

TEST_F(DictionarySectionTest, BlankInputIsNeverSent) {
    holds({});
    // Counted after the first list was answered, so a difference can only come from the blank
    // input.
    const qsizetype before = engine.requests.size();
    QTest::keyClicks(section->addField(), " \t ");
    EXPECT_FALSE(section->addButton()->isEnabled());
    QTest::keyClick(section->addField(), Qt::Key_Return);
    EXPECT_EQ(section->addField()->text(), "") << "Return empties the field";
    // Goes past the field and its disabled button: the model has to refuse blank words itself.
    section->model().add("\n  \n");
    EXPECT_EQ(engine.requests.size(), before);
    EXPECT_EQ(notices.count(), 0);
}

TEST_F(DictionarySectionTest, RemovingTakesTheChipAwayAtOnceAndReloadsAfterTheReply) {
    holds({"alpha", "beta", "gamma"});
    QWidget* button = section->chips()[1]->removeButton();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(chipWords(), (QStringList{"alpha", "gamma"})) << "before the engine answers";
    EXPECT_EQ(engine.last("remove_word").value("word").toString(), "beta");
    // Unlike adding, removing holds the notice back until the engine has replied.
    EXPECT_EQ(notices.count(), 0);
    engine.answerLast("remove_word", {{"ok", false}, {"error", "database is locked"}});
    EXPECT_EQ(notices.count(), 1) << "whatever the reply says";
    // The refused removal left beta in the engine, so the reload brings back the chip that was
    // taken away early.
    holds({"alpha", "beta", "gamma"});
    EXPECT_EQ(chipWords(), (QStringList{"alpha", "beta", "gamma"})) << "the reload shows what the engine holds";
}

// Words added or removed elsewhere (an issue card's "Add to dictionary") while the list is shown:
// it is read again once the engine has them.
TEST_F(DictionarySectionTest, AWordAddedElsewhereShowsInTheList) {
    holds({"alpha"});
    // Sent straight through the client, so the section's model takes no part in the request.
    engine.client.addWord("Quillmoring");
    // Counted after the request went out; the extra list must therefore be caused by the answer.
    const qsizetype lists = engine.count("list_words");
    engine.answerLast("add_word", {{"ok", true}});
    ASSERT_EQ(engine.count("list_words"), lists + 1);
    holds({"alpha", "quillmoring"});
    EXPECT_EQ(chipWords(), (QStringList{"alpha", "quillmoring"}));

    // A removal of the list's own is read back once, after the engine's answer.
    QWidget* button = section->chips()[0]->removeButton();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    const qsizetype before = engine.count("list_words");
    engine.answerLast("remove_word", {{"ok", true}});
    // Exactly one more: the model's own reload and the one for words changed elsewhere must not
    // both run for the same removal.
    EXPECT_EQ(engine.count("list_words"), before + 1);
}

TEST_F(DictionarySectionTest, AFailedListShowsTheEmptyText) {
    // In turn: a list that really is empty, no list, a list of the wrong type, a list with one
    // entry that is not text, and a refusal. The mixed list is dropped whole; alpha is not kept.
    const char* replies[] = {
        R"({"ok":true,"words":[]})",
        R"({"ok":true})",
        R"({"ok":true,"words":"alpha"})",
        R"({"ok":true,"words":["alpha",7]})",
        R"({"ok":false,"error":"engine not running"})",
    };
    for (const char* reply : replies) {
        // Each round first shows alpha again, so the empty list must come from this reply and
        // cannot be left over from the round before.
        section->model().reload();
        holds({"alpha"});
        section->model().reload();
        engine.answerLast("list_words", QJsonDocument::fromJson(reply).object());
        EXPECT_TRUE(chipWords().isEmpty()) << reply;
        EXPECT_TRUE(shows(section->emptyText())) << reply;
    }
}

TEST_F(DictionarySectionTest, TheFilterAppearsFromNineWordsAndMatchesRegardlessOfCase) {
    holds(numbered(8));
    EXPECT_FALSE(shows(section->filterField()));
    section->model().reload();
    holds({"Straße", "kubectl", "KubeCon", "quillmoring", "a", "b", "c", "d", "e"});
    ASSERT_TRUE(shows(section->filterField()));
    EXPECT_EQ(section->filterField()->placeholderText(), "Filter 9 words");
    // Blanks around the filter are cut off, and a filter of blanks alone shows everything. A match
    // may lie inside a word, as becon does in KubeCon. Ignoring case does not turn ß into ss, so
    // STRASSE finds nothing while straße finds Straße.
    const struct {
        const char* filter;
        QStringList shown;
    } cases[] = {
        {"  \t", {"Straße", "kubectl", "KubeCon", "quillmoring", "a", "b", "c", "d", "e"}},
        {"KUBE", {"kubectl", "KubeCon"}},
        {"  becon\t", {"KubeCon"}},
        {"MORI", {"quillmoring"}},
        {"STRASSE", {}},
        {"straße", {"Straße"}},
        {"zzz", {}},
    };
    for (const auto& c : cases) {
        section->filterField()->setText(QString::fromUtf8(c.filter));
        EXPECT_EQ(chipWords(), c.shown) << c.filter;
    }
    // The filter is still zzz here, so no chip is shown although the dictionary holds nine words.
    EXPECT_FALSE(shows(section->emptyText())) << "a filter that matches nothing is no empty dictionary";
}

TEST_F(DictionarySectionTest, SixtyChipsAtMostThenTheMoreNote) {
    for (const int count : {60, 61, 200}) {
        holds(numbered(count));
        section->filterField()->clear();
        EXPECT_EQ(section->chips().size(), 60) << count;
        // Exactly 60 words need no note; 61 give "and 1 more" and 200 give "and 140 more". A
        // missing note is compared as an empty string, so it fails the expectation instead of
        // crashing the test.
        if (count == 60)
            EXPECT_FALSE(section->more()) << count;
        else
            EXPECT_EQ(section->more() ? section->more()->text() : QString(),
                      QString("and %1 more; type to filter").arg(count - 60));
        // Leaves a request waiting for holds() in the next round, and after the last round for the
        // one below the loop.
        section->model().reload();
    }
    // 161 words, of which the filter B matches 61. The note must say 61 - 60 = 1 and not 161 - 60
    // = 101.
    holds(numbered(100, "a") + numbered(61, "b"));
    section->filterField()->setText("B");
    EXPECT_EQ(section->chips().size(), 60);
    EXPECT_EQ(section->more()->text(), "and 1 more; type to filter") << "counts the shown words";
}

TEST_F(DictionarySectionTest, ALongOrMarkedUpWordIsShownAsPlainTextCutInTheMiddle) {
    // Different letters at the two ends show that both survive the cut.
    const QString longWord = QString(250, 'a') + QString(250, 'z');
    holds({longWord, "<b>bold</b>"});
    const QList<WordChip*> chips = section->chips();
    ASSERT_EQ(chips.size(), 2);
    const QString shown = chips[0]->shownText();
    EXPECT_LT(shown.size(), longWord.size());
    EXPECT_TRUE(shown.startsWith('a') && shown.endsWith('z') && shown.contains(QChar(0x2026))) << "cut in the middle";
    EXPECT_LE(chips[0]->width(), section->width());
    EXPECT_EQ(chips[1]->shownText(), "<b>bold</b>");
    EXPECT_EQ(chips[1]->removeButton()->toolTip(), "Remove \u201C<b>bold</b>\u201D from the dictionary");

    const QImage chip = chips[1]->grab().toImage();
    const QColor mint = Theme::mint.pastel.current();
    // The image is measured in device pixels, so two logical pixels from the top are scaled by the
    // ratio, while its width already is in device pixels. The point lies halfway across, clear of
    // the rounded ends, and above the text.
    EXPECT_EQ(chip.pixelColor(int(chip.width() / 2), int(2 * chip.devicePixelRatio())).rgb(), mint.rgb())
        << "on a mint capsule";
}

// With no engine the replies come at once, inside the click: the notice reaches the checking
// side, which stops the counter, and the reload that follows still shows the list.
TEST_F(DictionarySectionTest, ARemovalAnsweredAtOnceLosesNothing) {
    holds({"alpha", "beta"});
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    FakeCheckingEngine checking;
    FakeLanguageGate gate;
    ManualTime time;
    VocabCounter counter(checking, settings, time, gate);
    // Starts a scan and leaves it unanswered, so the counter has work under way when the notice
    // stops it.
    counter.observe("Hello.", {":1.1", "/f"}, "app");
    QStringList seen;
    // The signal's sender outlives this test. With context as the receiver the connection ends
    // here, before the counter and the list that the lambda refers to are gone.
    QObject context;
    QObject::connect(&DictionaryEvents::shared(), &DictionaryEvents::dictionaryChanged, &context, [&] {
        counter.stop();
        seen = section->model().words();
    });
    // From here on both requests are answered while they are being sent, so the reply, the notice
    // and the reload all run inside the mouse click below.
    engine.answerAtOnce("remove_word", {{"ok", false}, {"error", "engine not running"}});
    engine.answerAtOnce("list_words", {{"ok", false}, {"error", "engine not running"}});
    QWidget* button = section->chips()[0]->removeButton();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    // Fixes the order: alpha leaves the list, then the notice goes out, and only then does the
    // failed reload empty it.
    EXPECT_EQ(seen, QStringList{"beta"}) << "the chip was gone when the checker heard of it";
    EXPECT_TRUE(chipWords().isEmpty());
    EXPECT_TRUE(shows(section->emptyText()));
    // The scan's answer arrives after stop() and must not lead to a count.
    checking.answerScan(0, VocabScan{{{"very", 1}}, 1, {}});
    EXPECT_TRUE(checking.counts.isEmpty());
}
