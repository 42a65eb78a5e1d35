// The language gate: noise, letter counts and scripts, the recognizer's hypotheses, the cache and
// its log, and the real recognizer on a few clear lines and on bad input.
#include "checking/LanguageGate.h"
#include "platform/fake/FakeLanguageRecognizer.h"
#include "platform/linux/Cld2Recognizer.h"
#include "support/LogReader.h"

#include <gtest/gtest.h>

namespace quillmore {

// GoogleTest finds this by argument-dependent lookup, which does not look into an unnamed
// namespace, so it has to stand in `quillmore` itself.
void PrintTo(const LanguageGate::Verdict& v, std::ostream* os) {
    // Indexed by the number of the kind, so the names must keep the order of the enum's values.
    static const char* kinds[] = {"other", "english", "unsure"};
    *os << kinds[int(v.kind)] << "(" << v.language.toStdString() << " " << v.confidence << ")";
}

namespace {

using GateKind = LanguageGate::Kind;
using Verdict = LanguageGate::Verdict;
using testing::LogReader;

// An English verdict carries no language and a confidence of 0, even when the recognizer gave a
// probability such as 0.97; comparing with this constant checks that too.
const Verdict kEnglish{GateKind::english, {}, 0};
const Verdict kUnsure{};
Verdict otherLanguage(const QString& language, double confidence) { return {GateKind::other, language, confidence}; }

// The last field tells an unsure verdict reached without the recognizer from one reached after
// asking it.
TEST(LanguageGate, Detect) {
    const QString english = "We met at the station this morning.";
    const QString french = "Nous avons pris le train ce matin.";
    const QString spread = "Lorem ipsum dolor sit amet, consectetur.";
    const QString fifteen = "abcdefg hijklmno";
    struct Case {
        const char* name;
        QString text;
        Verdict verdict;
        bool asksRecognizer;
    };
    // Latin text needs 15 letters before the recognizer is asked: "abcdefg hijklmn" has 7 + 7 = 14
    // and is not sent, while one letter more is. Letters of another script need no such length, as
    // the six of the Russian word show, and their verdict has confidence 1.0.
    const Case cases[] = {
        {"empty", "", kUnsure, false},
        {"digits and punctuation", "12:30 - 45.6%, (7)!", kUnsure, false},
        {"only a web address", "https://example.com/some/long/path?query=yes", kUnsure, false},
        {"only www", "www.example.com/another/long/path", kUnsure, false},
        {"only an e-mail token", "someone.with.a.long.name@example.org", kUnsure, false},
        {"only an @ word and a # tag", "@averylongusername #anotherlongtag", kUnsure, false},
        {"only back-quoted code", "`let configuration = loadEverything()`", kUnsure, false},
        {"only an emoji code", ":thumbsupeverybodyhere:", kUnsure, false},
        {"short Cyrillic, named", "\u041F\u0440\u0438\u0432\u0435\u0442", otherLanguage("ru", 1.0), true},
        {"short Japanese, unnamed", "\u3053\u3093\u306B\u3061\u306F", otherLanguage("non-latin", 1.0), true},
        {"14 letters", "abcdefg hijklmn", kUnsure, false},
        {"15 letters, no hypotheses", fifteen, kUnsure, true},
        {"English", english, kEnglish, true},
        {"French", french, otherLanguage("fr", 0.8), true},
        {"English uncertain", spread, kUnsure, true},
    };
    FakeLanguageRecognizer recognizer;
    // Short non-Latin text is named from `dominant`. The Japanese row has no entry there, so its
    // verdict falls back to "non-latin".
    recognizer.dominant.insert("\u041F\u0440\u0438\u0432\u0435\u0442", "ru");
    recognizer.hypothesesOf.insert(english, {{"en", 0.97}});
    recognizer.hypothesesOf.insert(french, {{"fr", 0.8}, {"en", 0.1}});
    // Another language leads, but English at 0.3 is likely enough to leave the verdict unsure. In
    // the French text English has only 0.1, which does not hold the verdict back.
    recognizer.hypothesesOf.insert(spread, {{"la", 0.5}, {"en", 0.3}});
    CachedLanguageGate gate(recognizer);
    for (const Case& c : cases) {
        // The gate and the fake serve all rows, so the record is emptied to show only what this
        // row asked.
        recognizer.asked.clear();
        EXPECT_EQ(gate.detect(c.text), c.verdict) << c.name;
        EXPECT_EQ(!recognizer.asked.isEmpty(), c.asksRecognizer) << c.name;
    }
}

TEST(LanguageGate, NoiseIsBlankedBeforeLettersAreCounted) {
    FakeLanguageRecognizer recognizer;
    CachedLanguageGate gate(recognizer);
    // Eight letters of words around long noise: too few for the recognizer.
    EXPECT_EQ(gate.detect("see https://example.com/abcdefghij and `codecodecode` ok"), kUnsure);
    EXPECT_TRUE(recognizer.asked.isEmpty());
    // Noise is replaced by blanks, so the words around it do not run together; `simplified` folds
    // the blanks that remain.
    EXPECT_EQ(CachedLanguageGate::withoutNoise("mail a@b.co or :smile: #tag now").simplified(), "mail or now");
}

// With every hypothesis weak, English on top must not make the text "another language".
TEST(LanguageGate, WeakEnglishOnTopIsUnsureNeverAnotherLanguage) {
    // The made-up words have 24 letters, enough for the recognizer to be asked.
    const QString text = "Xoq vint marel tuzo pelk dran.";
    FakeLanguageRecognizer recognizer;
    CachedLanguageGate gate(recognizer);
    recognizer.hypothesesOf.insert(text, {{"en", 0.12}, {"fr", 0.10}, {"de", 0.08}});
    EXPECT_EQ(gate.detect(text), kUnsure);
    recognizer.hypothesesOf.insert(text, {{"fr", 0.12}, {"en", 0.10}});
    // The same text gets a new answer because `detect` works it out on each call; `verdict` is the
    // one that remembers.
    EXPECT_EQ(gate.detect(text), otherLanguage("fr", 0.12));
    // Of equally probable languages, the first.
    recognizer.hypothesesOf.insert(text, {{"it", 0.4}, {"es", 0.4}});
    EXPECT_EQ(gate.detect(text), otherLanguage("it", 0.4));
}

// A decomposed accent is part of its Latin letter: it neither adds a letter nor a foreign one.
TEST(LanguageGate, DecomposedAccentsCountAsLatin) {
    FakeLanguageRecognizer recognizer;
    CachedLanguageGate gate(recognizer);
    // 12 letters composed, 15 if each combining accent counted.
    EXPECT_EQ(gate.detect("re\u0301sume\u0301 cafe\u0301 ok"), kUnsure);
    EXPECT_TRUE(recognizer.asked.isEmpty());
    // The recognizer gets the composed text.
    const QString composed = "Le caf\u00E9 de la gare est ferm\u00E9.";
    // The fake answers only for the exact string it was given. The decomposed text passed below
    // gets "fr" only if the gate composes it before asking; otherwise there would be no hypotheses
    // and the verdict would be unsure.
    recognizer.hypothesesOf.insert(composed, {{"fr", 0.9}});
    EXPECT_EQ(gate.detect(QString(composed).replace("\u00E9", "e\u0301")), otherLanguage("fr", 0.9));
    EXPECT_FALSE(LanguageGate::hasNonLatinLetters("cafe\u0301 na\u00EFve stra\u00DFe"));
    EXPECT_TRUE(LanguageGate::hasNonLatinLetters("caf\u00E9 \u043A\u043E\u0442"));
    // Digits and signs are not letters, so they do not count as non-Latin.
    EXPECT_FALSE(LanguageGate::hasNonLatinLetters("12 + 3 = 15"));
}

TEST(LanguageGate, VerdictsAreCachedAndForeignOnesLoggedOnce) {
    const QString french = "Nous sommes arriv\u00E9s \u00E0 la gare tr\u00E8s t\u00F4t ce matin, avant tout le monde.";
    FakeLanguageRecognizer recognizer;
    recognizer.hypothesesOf.insert(french, {{"fr", 0.934}});
    CachedLanguageGate gate(recognizer);
    LogReader log;
    // The log rounds the confidence to two decimals, 0.934 to 0.93, while the verdict keeps the
    // full value.
    const QString line = QString("skipping non-English text (fr 0.93): %1 chars").arg(french.size());
    EXPECT_EQ(gate.verdict(french), otherLanguage("fr", 0.934));
    EXPECT_EQ(gate.verdict(french), otherLanguage("fr", 0.934));
    EXPECT_EQ(recognizer.asked.size(), 1);
    EXPECT_EQ(log.count(line), 1);

    // 500 further texts push the first one out: it is detected and logged again.
    for (int i = 0; i < CachedLanguageGate::kCacheSize - 1; ++i) gate.verdict(QString("text %1").arg(i));
    gate.verdict(french);
    // The filler texts have four letters each, too few for the recognizer, so `asked` counts the
    // French text alone.
    EXPECT_EQ(recognizer.asked.size(), 1) << "499 later texts keep it";
    gate.verdict("text 499");
    // The French text was read from the cache just before "text 499" came in and is dropped all
    // the same. Entries leave in the order they were added, and a hit does not renew them.
    gate.verdict(french);
    EXPECT_EQ(recognizer.asked.size(), 2);
    EXPECT_EQ(log.count(line), 2);
}

// The log says how long a foreign text was, never a word of it.
TEST(LanguageGate, TheLogHoldsNoWordOfTheText) {
    FakeLanguageRecognizer recognizer;
    // The size is 4 + 39 + 2 = 45, as the emoji takes two UTF-16 units in a QString. The logged
    // length counts those units, not visible characters.
    const QString cyrillic = "\u041A\u043E\u0442 " + QString("\u043A").repeated(39) + QString::fromUtf8("\xF0\x9F\x98\x80");
    CachedLanguageGate gate(recognizer);
    LogReader log;
    gate.verdict(cyrillic);
    EXPECT_EQ(log.count(QString("skipping non-English text (non-latin 1.00): %1 chars").arg(cyrillic.size())), 1);
    EXPECT_TRUE(log.lines().filter("\u041A\u043E\u0442").isEmpty());
}

// These verdicts come from CLD2 itself, so the confidence of Latin text is checked by range. The
// Russian one can be exact because the gate gives non-Latin text 1.0.
TEST(Cld2Recognizer, ClearLines) {
    Cld2Recognizer recognizer;
    CachedLanguageGate gate(recognizer);
    EXPECT_EQ(gate.detect("I went to the market this morning and bought some fresh bread."), kEnglish);
    const Verdict french = gate.detect("Je suis all\u00E9 au march\u00E9 ce matin pour acheter du pain frais.");
    EXPECT_EQ(french.kind, GateKind::other);
    EXPECT_EQ(french.language, "fr");
    EXPECT_GT(french.confidence, 0.5);
    EXPECT_LE(french.confidence, 1.0);
    EXPECT_EQ(gate.detect("\u0421\u0435\u0433\u043E\u0434\u043D\u044F \u044F \u0438\u0434\u0443 \u0432 "
                          "\u043C\u0430\u0433\u0430\u0437\u0438\u043D."),
              otherLanguage("ru", 1.0));
    // Learner English with misspellings stays English.
    for (const char* line : {"I recieve teh letter.", "My freind is verry nice", "I goed to school yesterday"})
        EXPECT_EQ(gate.detect(line), kEnglish) << line;
    const Verdict german = gate.detect("Wo ist der Bahnhof bitte");
    EXPECT_EQ(german.kind, GateKind::other);
    EXPECT_EQ(german.language, "de");
    // "un" is CLD2's code for an unknown language and must not reach the gate as if it named one.
    for (const LanguageHypothesis& h : recognizer.hypotheses("Hello there, my good friend.", 3)) {
        EXPECT_NE(h.language, "un");
        EXPECT_GT(h.probability, 0);
    }
}

TEST(Cld2Recognizer, LargeOddInputGivesAClearVerdict) {
    Cld2Recognizer recognizer;
    CachedLanguageGate gate(recognizer);
    // A hundred thousand digits hold no letter, so length alone does not earn a verdict.
    EXPECT_EQ(gate.verdict(QString("0123456789").repeated(10'000)), kUnsure);
    // Latin, Cyrillic, Greek, Han, Arabic, an emoji and a lone surrogate, over and over.
    QString mixed;
    // The lone surrogate is not valid UTF-16 and has no UTF-8 form, while CLD2 reads UTF-8, so the
    // conversion has to cope with it.
    while (mixed.size() < 100'000)
        mixed += QString("word \u0441\u043B\u043E\u0432\u043E \u03BB\u03AD\u03BE\u03B7 \u5B57 "
                         "\u0643\u0644\u0645\u0629 ") +
                 QString::fromUtf8("\xF0\x9F\x98\x80 ") + QChar(0xD800) + " ";
    const Verdict verdict = gate.verdict(mixed);
    EXPECT_EQ(verdict.kind, GateKind::other);
    EXPECT_FALSE(verdict.language.isEmpty());
    EXPECT_EQ(verdict.confidence, 1.0);
    // Each repeat has six Latin and three Cyrillic letters, 96,000 characters in all.
    const QString latinMix = QString("the cat \u043A\u043E\u0442 ").repeated(8'000);
    const Verdict latin = gate.verdict(latinMix);
    // Built with the verdict's own confidence, so the inequality rests on kind and language alone:
    // mixed text may be unsure or foreign, but English must not be named as the foreign language.
    EXPECT_NE(latin, otherLanguage("en", latin.confidence));
    EXPECT_EQ(gate.verdict(latinMix), latin);
    // The gate still answers ordinary text afterwards.
    EXPECT_EQ(gate.verdict("I went to the market this morning and bought some fresh bread."), kEnglish);
    // A text of this size gives the same verdict when it is asked about again after others.
    EXPECT_EQ(gate.verdict(mixed), verdict);
}

}  // namespace
}  // namespace quillmore
