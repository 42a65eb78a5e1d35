// The deep cache on its own: how many chunks it keeps, the tone its findings hold for, and the
// findings an edit carries into the chunks of the new text.
#include "checking/DeepCache.h"
#include "support/CheckingFakes.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

using testing::issueAt;

TEST(DeepCache, KeepsThreeHundredChunks) {
    DeepCache cache;
    for (int i = 0; i < 301; ++i) cache.store(QString("chunk %1").arg(i), {}, i == 0);
    EXPECT_EQ(cache.order().size(), 300);
    EXPECT_FALSE(cache.contains("chunk 0"));
    EXPECT_FALSE(cache.isStale("chunk 0"));
    cache.store("chunk 1", {}, true);
    EXPECT_EQ(cache.order().last(), "chunk 1") << "a stored text moves to the end";
    EXPECT_EQ(cache.order().count("chunk 1"), 1);
    cache.store("chunk 301", {}, false);
    EXPECT_EQ(cache.order().first(), "chunk 3");
}

TEST(DeepCache, AnotherToneEmptiesIt) {
    DeepCache cache;
    EXPECT_TRUE(cache.setTone("neutral"));
    cache.store("The cat sat on the mat.", {}, false);
    EXPECT_FALSE(cache.setTone("neutral"));
    EXPECT_TRUE(cache.contains("The cat sat on the mat."));
    EXPECT_TRUE(cache.setTone("formal"));
    EXPECT_TRUE(cache.isEmpty());
    EXPECT_EQ(cache.tone(), "formal");
}

// One paragraph with a finding on "recieve" is cached; the text is edited.
TEST(DeepCache, AnEditCarriesTheFindingsOfTheChunkItTouched) {
    const QString text = "We recieve many letters each day.";
    struct Case {
        const char* name;
        QString edited;
        QList<Issue> carried;  // at their offsets in the edited text
    };
    const Case cases[] = {
        {"an edit before the word moves it", "Yes, we recieve many letters each day.",
         {issueAt("Yes, we recieve many letters each day.", "recieve")}},
        {"an edit after the word keeps it", "We recieve many letters every day.",
         {issueAt("We recieve many letters every day.", "recieve")}},
        {"a letter typed right after the word drops it", "We recieved many letters each day.", {}},
        {"a letter typed right before the word drops it", "We xrecieve many letters each day.", {}},
        {"an edit of the word drops it", "We reciave many letters each day.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeepCache cache;
        cache.store(text, {issueAt(text, "recieve")}, false);
        cache.rebase(text, c.edited, TextEdit::between(text, c.edited));
        EXPECT_EQ(cache.issuesIn(c.edited), c.carried);
        EXPECT_TRUE(cache.isStale(c.edited)) << "shown, and checked again";
        EXPECT_TRUE(cache.contains(text) && !cache.isStale(text)) << "the old text's findings stay";
    }
}

TEST(DeepCache, ParagraphsTheEditDidNotTouchKeepTheirFindings) {
    const QString text = "We recieve many letters.\nThe second paragraph is about cats.\nThe third one ends it.";
    QString edited = text;
    edited.replace("about cats", "about dogs");
    DeepCache cache;
    cache.store("We recieve many letters.", {issueAt(text, "recieve")}, false);
    cache.rebase(text, edited, TextEdit::between(text, edited));
    EXPECT_FALSE(cache.contains("The second paragraph is about dogs.")) << "nothing cached to carry";
    EXPECT_EQ(cache.issuesIn(edited), (QList<Issue>{issueAt(edited, "recieve")}));

    // The edited paragraph's findings, found again: they are now at its place in the text.
    const QString second = "The second paragraph is about dogs.";
    Issue dogs = issueAt(second, "dogs", "style", {"hounds"}, "word_choice");
    cache.store(second, {dogs}, false);
    dogs.start += edited.indexOf(second);
    dogs.end += edited.indexOf(second);
    EXPECT_EQ(cache.issuesIn(edited), (QList<Issue>{issueAt(edited, "recieve"), dogs}));
}

}  // namespace
}  // namespace quillmore
