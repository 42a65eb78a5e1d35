// The native-language notes: the catalog's data (rows per language, the note texts, every row's
// own example correction), the word comparison and the tests rows carry, the resolution of typed
// language names, and the lookup for a correction, a practice answer and the learner's settings.
#include "learner/NativeNotes.h"

#include "engine/Models.h"
#include "preferences/Settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>

using namespace quillmore;
using namespace quillmore::NativeNotes;

namespace {

// Checks the notes from the data up: the catalog's rows, the word comparison their tests use, the
// resolution of typed language names, then the lookups built on all three. note() resolves the
// language and takes the first of its rows that lists the category and whose `when` test, if it
// has one, holds for the Change between the two texts. forUser() puts the learner's settings in
// front of that and, for a practice answer, cuts the sentence away. Rows are numbered from 1 in
// catalog order, so adding, removing or moving one shifts the numbers in the tables here.
const Entry& row(int number) { return catalog()[number - 1]; }

// The row's test on a correction.
bool holds(int number, const QString& original, const QString& fix) {
    const Entry& entry = row(number);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. The && below
    // then keeps a missing test from being called.
    EXPECT_TRUE(entry.when) << "row " << number << " has no test";
    return entry.when && entry.when(Change(original, fix));
}

QSet<QString> set(std::initializer_list<const char*> words) {
    QSet<QString> out;
    for (const char* w : words) out.insert(w);
    return out;
}

}  // namespace

TEST(NativeNotesCatalog, HoldsTheRowsOfEachLanguageInOrder) {
    ASSERT_EQ(catalog().size(), 161u);
    // The counts add up to the 161 rows and give each language's first row: 15 Ukrainian rows put
    // Russian at 16, and 15 Russian ones put Polish at 31. The row numbers in the sample table
    // further down follow from them.
    const std::vector<std::pair<QString, int>> expected{
        {"Ukrainian", 15}, {"Russian", 15}, {"Polish", 16}, {"Spanish", 16},  {"Portuguese", 13},
        {"French", 16},    {"Italian", 17}, {"German", 16}, {"Turkish", 5},   {"Arabic", 3},
        {"Hindi", 5},      {"Chinese", 8},  {"Japanese", 6}, {"Korean", 6},   {"Vietnamese", 4}};
    std::vector<std::pair<QString, int>> runs;
    for (const Entry& entry : catalog()) {
        // Opens a new run whenever the language changes, so a row placed away from its language
        // makes an extra run, which a plain count per language would not show.
        if (runs.empty() || runs.back().first != entry.lang) runs.push_back({entry.lang, 0});
        ++runs.back().second;
    }
    EXPECT_EQ(runs, expected) << "each language's rows stand together, in catalog order";
    QStringList names;
    for (const auto& [language, count] : expected) names << language;
    // languages() goes by name, not by catalog order: Arabic comes first there, though its rows
    // begin at 130.
    names.sort();
    EXPECT_EQ(languages(), names);
    EXPECT_EQ(endonyms().size(), 15);
}

TEST(NativeNotesCatalog, EveryNoteIsOneShortSentenceOpeningWithItsLanguage) {
    // Openings accepted besides the language's name; a note of these three languages may use
    // either.
    const QHash<QString, QString> otherOpenings{{"Hindi", "Devanagari"}, {"Korean", "Hangul"}, {"Chinese", "Spoken Chinese"}};
    const QSet<QString> categories = set({"article", "verb_tense", "verb_form", "grammar", "word_choice", "redundancy",
                                          "preposition", "collocation", "punctuation", "capitalization", "word_order",
                                          "agreement", "spelling"});
    int number = 0;
    for (const Entry& entry : catalog()) {
        ++number;
        SCOPED_TRACE("row " + std::to_string(number) + ": " + entry.note.toStdString());
        // The bounds count UTF-16 units, as QString::size() does.
        EXPECT_GE(entry.note.size(), 60);
        EXPECT_LE(entry.note.size(), 121);
        EXPECT_TRUE(entry.note.endsWith('.'));
        for (QChar curly : {QChar(0x2018), QChar(0x2019), QChar(0x201C), QChar(0x201D)})
            EXPECT_FALSE(entry.note.contains(curly)) << "quotes are straight";
        EXPECT_FALSE(entry.note.contains('<')) << "no placeholder is left";
        // The space after the name makes it a whole word, so a longer word that merely begins like
        // the language does not pass.
        EXPECT_TRUE(entry.note.startsWith(entry.lang + ' ') ||
                    (otherOpenings.contains(entry.lang) && entry.note.startsWith(otherOpenings[entry.lang] + ' ')));
        for (const QString& category : entry.categories) EXPECT_TRUE(categories.contains(category)) << category.toStdString();
    }
}

TEST(NativeNotesCatalog, TheRomanceLanguagesTestEveryRowAndTheOthersHaveOneRowWithout) {
    std::map<QString, int> untested;
    // Adds 0 for a row with a test, so a language whose rows all have one still gets its entry and
    // is checked below.
    for (const Entry& entry : catalog()) untested[entry.lang] += entry.when ? 0 : 1;
    for (const auto& [language, count] : untested) {
        const bool romance = QStringList{"Spanish", "Portuguese", "French", "Italian"}.contains(language);
        // Demands no untested row for the four Romance languages and at least one for each other
        // language. Such a row fits whatever the correction is: empty texts can reach it, and
        // sample() prefers it.
        EXPECT_EQ(count == 0, romance) << language.toStdString();
    }
}

// Each row's own correction reaches its note through the lookup under one of its categories,
// and its test holds for it: no earlier row of the language takes it.
TEST(NativeNotesCatalog, EveryRowsExampleFindsItsNote) {
    int number = 0;
    for (const Entry& entry : catalog()) {
        ++number;
        SCOPED_TRACE("row " + std::to_string(number) + ": " + entry.example.original + " -> " + entry.example.fix);
        const QString original = QString::fromUtf8(entry.example.original);
        const QString fix = QString::fromUtf8(entry.example.fix);
        EXPECT_NE(original, fix);
        // A row without a test has nothing to call; the lookup below still has to find it.
        if (entry.when) {
            EXPECT_TRUE(entry.when(Change(original, fix)));
        }
        // One category is enough. Under another category the row lists, an earlier row of the
        // language may fit the same correction and win.
        bool found = false;
        for (const QString& category : entry.categories)
            found = found || note(category, entry.lang, original, fix) == entry.note;
        EXPECT_TRUE(found);
    }
}

TEST(NativeNotesChange, ComparesTheWordsOfACorrection) {
    // Words are runs of letters in lower case, accented ones included. The apostrophe splits
    // "don't" into "don" and "t", "2010" yields nothing, and a repeated word stays in the list.
    EXPECT_EQ(Change::words("I don't know, I've 2010 times ÉTÉ"),
              (QStringList{"i", "don", "t", "know", "i", "ve", "times", "été"}));
    // Whole words are compared, not stems: "rain" counts as removed and "rains" as added, while
    // "if" and "it" are on both sides and drop out.
    const Change rain("if it will rain", "if it rains");
    EXPECT_EQ(rain.removed, set({"will", "rain"}));
    EXPECT_EQ(rain.added, set({"rains"}));
    // "the" is present before and after, so losing one of two copies is no change. That is why the
    // same pair is not article-only in the table below.
    const Change duplicate("the the end", "the end");
    EXPECT_TRUE(duplicate.added.isEmpty() && duplicate.removed.isEmpty()) << "by membership";
    const Change nothing("", "");
    EXPECT_TRUE(nothing.before.isEmpty() && nothing.after.isEmpty() && nothing.added.isEmpty() &&
                nothing.removed.isEmpty());

    // "an car" to "a car" removes one article and adds another, yet counts as a swap and not as
    // article-only. "a big the" to "the big" removes just "a", since word order is not seen. In "a
    // dog" to "the cat" the changed nouns rule out both.
    const struct {
        const char* original;
        const char* fix;
        bool aAnSwap;
        bool articleOnly;
    } cases[] = {
        {"I have car", "I have a car", false, true},
        {"a apple", "an apple", true, false},
        {"an car", "a car", true, false},
        {"the the end", "the end", false, false},
        {"a big the", "the big", false, true},
        {"a dog", "the cat", false, false},
    };
    for (const auto& c : cases) {
        const Change change(c.original, c.fix);
        EXPECT_EQ(change.isOnlyAAnSwap(), c.aAnSwap) << c.original;
        EXPECT_EQ(change.isArticleOnly(), c.articleOnly) << c.original;
    }
}

TEST(NativeNotesChange, TheRowTestsDecideOnTheirCases) {
    const struct {
        int row;  // a row carrying the test
        const char* original;
        const char* fix;
        bool holds;
    } cases[] = {
        // futureDropped
        {2, "if it will rain", "if it rains", true},
        {2, "if I will go", "if I go", true},
        {2, "I will go", "I went", false},
        {2, "I'll see", "I see", true},
        // lrSwap
        {148, "I collect stamps", "I correct stamps", true},
        {148, "lice", "rise", false},
        {148, "light", "light", false},
        // spaceBeforeMark
        {90, "Vraiment ?", "Vraiment?", true},
        {90, "Vraiment\u00A0!", "Vraiment!", true},
        {90, "Quoi ? Vraiment ?", "Quoi? Vraiment ?", false},
        // commaSplice
        {144, "I was tired, I went home", "I was tired. I went home", true},
        {144, "I was tired, I went home", "I was tired; I went home", true},
        {144, "I was tired, I went home.", "I was tired. I went home.", false},
        // nounLowercased
        {123, "On Monday The Weather Was Nice", "On Monday the weather was nice", true},
        {123, "On Monday the weather was nice", "On Monday The Weather Was Nice", false},
        {123, "the Car", "the bike", false},
        // calendarCapitalised, in either direction
        {14, "on monday", "on Monday", true},
        {14, "in May", "in may", true},
        {14, "the March", "the march", true},
        {14, "my Cat", "my cat", false},
        // pluralAdded
        {127, "two book", "two books", true},
        {127, "3 box", "3 boxes", true},
        {127, "book", "books", false},
        {127, "\u0663 book", "\u0663 books", true},
        // uncountable
        {43, "informations", "information", true},
        {43, "an advice", "advice", true},
        {43, "a fact", "facts", false},
        // perfectAdded, beAdded
        {3, "I live here since 2010", "I have lived here since 2010", true},
        {3, "I am here since May", "I have been here since May", true},
        {4, "I student", "I am student", true},
        {4, "I was student", "I am student", false},
        // doubleNegative, makeToTake, willToWant
        {5, "I don't know nothing", "I don't know anything", true},
        {5, "I know nothing", "I know something", false},
        {9, "make a photo", "take a photo", true},
        {112, "I will a coffee", "I want a coffee", true},
        // the makers: any, removed, swap
        {6, "It depends from you", "It depends on you", true},
        {6, "It hangs from you", "It hangs on you", false},
        {47, "The life is short", "Life is short", true},
        {50, "Maria lost his keys", "Maria lost her keys", true},
        {50, "Maria lost her keys", "Maria lost his keys", true},
        {50, "Maria lost his keys", "Maria lost the keys", false},
    };
    // holds() also fails for a row that carries no test, so a row number that has shifted onto
    // such a row is reported as that and not as a wrong answer.
    for (const auto& c : cases)
        EXPECT_EQ(holds(c.row, c.original, c.fix), c.holds) << "row " << c.row << ": " << c.original << " -> " << c.fix;
}

TEST(NativeNotesLanguage, ResolvesWhatTheLearnerTyped) {
    // Case, accents and letter width do not matter, nor does what follows a code: "pt_BR" gives
    // Portuguese. Other words around a name are passed over, as in "my mother tongue is Polish".
    // English is not among the catalog's languages, so "English, German" gives German and
    // "English" alone gives none.
    const struct {
        const char* typed;
        const char* language;  // "" for none
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"English", ""},
        {"Swahili", ""},
        {"native language", ""},
        {"es", "Spanish"},
        {"ES", "Spanish"},
        {"Español", "Spanish"},
        {"pt_BR", "Portuguese"},
        {"zh-Hant", "Chinese"},
        {"Brazilian Portuguese", "Portuguese"},
        {"Français", "French"},
        {"francais", "French"},
        {"FRENCH", "French"},
        {"Tiếng Việt", "Vietnamese"},
        {"tieng viet", "Vietnamese"},
        {"Українська мова", "Ukrainian"},
        {"my mother tongue is Polish", "Polish"},
        {"Spanish/English", "Spanish"},
        {"English, German", "German"},
        {"  русский   язык ", "Russian"},
        {"\uFF27\uFF45\uFF52\uFF4D\uFF41\uFF4E", "German"},  // full-width letters
        {"język polski", "Polish"},
        {"廣東話", "Chinese"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(canonicalLanguage(QString::fromUtf8(c.typed)).value_or(""), QString::fromUtf8(c.language)) << c.typed;
}

TEST(NativeNotesLanguage, EveryAliasNamesOneLanguageAndFillersFoldTogether) {
    // The index is keyed by folded spelling, so two aliases that fold alike would share one key
    // and lower the count.
    EXPECT_EQ(aliasIndex().size(), 100) << "no two spellings of different languages fold alike";
    EXPECT_EQ(fillers().size(), 16);
    // Fillers are held folded as well, "język" as "jezyk" and "Tiếng" as "tieng", so they can be
    // compared with the folded words of what was typed.
    EXPECT_TRUE(fillers().contains("jezyk") && fillers().contains("lingua") && fillers().contains("tieng"));
    for (auto it = aliasIndex().begin(); it != aliasIndex().end(); ++it)
        EXPECT_EQ(canonicalLanguage(it.key()), it.value()) << it.key().toStdString();
    for (const QString& language : languages()) {
        EXPECT_EQ(canonicalLanguage(language), language);
        // A language missing from endonyms() would pass an empty string here, which resolves to
        // none, so the gap fails the test.
        EXPECT_EQ(canonicalLanguage(endonyms().value(language)), language);
    }
}

TEST(NativeNotesLookup, FindsTheFirstRowThatFitsTheCorrection) {
    // Categories are compared without case, and the language is resolved as a typed name is: "uk",
    // "zh" and "Deutsch" all work. "grammar" and "other" fall back on the article row when just an
    // article changed; "spelling" does not. A swap of a and an finds no note even under "article".
    // Polish row 36 answers to both "preposition" and "word_choice", so one row can serve several
    // categories.
    const struct {
        const char* category;
        const char* language;
        const char* original;
        const char* fix;
        int row;  // 0 for no note
    } cases[] = {
        // a grammar finding that only adds an article falls back on the article row
        {"grammar", "Ukrainian", "I have car", "I have a car", 1},
        {"other", "uk", "I have car", "I have a car", 1},
        {"spelling", "Ukrainian", "I have car", "I have a car", 0},
        {"article", "Spanish", "a apple", "an apple", 0},
        {"grammar", "Chinese", "a apple", "an apple", 0},
        {"Article", "Russian", "", "", 16},
        {"ARTICLE", "German", "The life is hard", "Life is hard", 109},
        {"tone", "German", "x", "y", 0},
        {"article", "Klingon", "I have car", "I have a car", 0},
        // empty texts reach only rows without a test
        {"word_order", "German", "", "", 124},
        {"verb_tense", "German", "", "", 0},
        // the issue's own category over the whole catalog before the article rows
        {"grammar", "Ukrainian", "I student", "I am a student", 4},
        {"verb_tense", "French", "I have seen him yesterday", "I saw him yesterday", 78},
        {"verb_tense", "French", "I know her since 2015", "I have known her since 2015", 79},
        {"preposition", "Polish", "I have lived here since three years", "I have lived here for three years", 36},
        {"word_choice", "Polish", "I have lived here since three years", "I have lived here for three years", 36},
        {"punctuation", "zh", "I was tired, I went home", "I was tired. I went home", 144},
        {"capitalization", "Deutsch", "I bought a new Car", "I bought a new car", 123},
    };
    for (const auto& c : cases) {
        const auto found = note(c.category, QString::fromUtf8(c.language), c.original, c.fix);
        // Row 0 demands an empty result. Otherwise "none" takes the place of a missing note, so
        // the failure shows a readable mismatch and an empty optional is not read.
        if (c.row == 0)
            EXPECT_FALSE(found) << c.category << " " << c.original;
        else
            EXPECT_EQ(found.value_or("none"), row(c.row).note) << c.category << " " << c.original;
    }
}

TEST(NativeNotesLookup, SamplesTheFirstRowWithoutATestElseTheFirstRow) {
    // Every language of the catalog has a sample: the setup's hint and the cards and practice
    // agree on which languages have notes.
    const std::map<QString, int> samples{{"Ukrainian", 1},  {"Russian", 16},  {"Polish", 31},   {"Spanish", 47},
                                         {"Portuguese", 63}, {"French", 76},  {"Italian", 92},  {"German", 124},
                                         {"Turkish", 125},   {"Arabic", 130}, {"Hindi", 133},   {"Chinese", 138},
                                         {"Japanese", 146},  {"Korean", 152}, {"Vietnamese", 158}};
    // Ten of the languages open with a row that has no test, so their sample is their first row.
    // German has its only candidate at the end of its rows 109 to 124, hence 124. Spanish,
    // Portuguese, French and Italian test every row and fall back on their first: 47, 63, 76 and
    // 92.
    for (const QString& language : languages()) {
        const auto it = samples.find(language);
        // Ends the test before it->second is read through the end iterator, as would happen for a
        // language added to the catalog but not to this table.
        ASSERT_NE(it, samples.end()) << language.toStdString() << " has no sample in this table";
        EXPECT_EQ(sample(language).value_or("none"), row(it->second).note) << language.toStdString();
        // Ties the table to the catalog: a number that has slipped into a neighbouring language's
        // rows is caught here.
        EXPECT_EQ(row(it->second).lang, language);
    }
    // sample() takes a typed name too and resolves it first; a name that resolves to no language
    // has no sample.
    EXPECT_EQ(sample("deutsch"), row(124).note);
    EXPECT_EQ(sample("Français"), row(76).note);
    EXPECT_FALSE(sample("Swahili"));
}

TEST(NativeNotesLookup, FollowsTheLearnersSettingsAtEveryCall) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    EXPECT_FALSE(forUser(settings, "article", "I have car", "I have a car")) << "no language set";
    // A language is set now, but it resolves to none of the catalog's, which has the same result
    // as having none.
    settings.setNativeLanguage("Swahili");
    EXPECT_FALSE(forUser(settings, "article", "I have car", "I have a car"));
    settings.setNativeLanguage("ukrainian");
    EXPECT_EQ(forUser(settings, "article", "I have car", "I have a car"), row(1).note);
    // The language is still Ukrainian, so the switch alone silences the note.
    settings.setShowNativeNotes(false);
    EXPECT_FALSE(forUser(settings, "article", "I have car", "I have a car")) << "the notes switch is off";
}

// The expected text is cut to the part between the exercise's sentence pieces only when it holds
// both and is long enough; the l/r test shows which text the lookup saw, since it compares
// texts of equal length.
TEST(NativeNotesLookup, APracticeAnswerIsLookedUpWithoutItsSentence) {
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    settings.setNativeLanguage("ja");
    Exercise exercise;
    exercise.category = "spelling";
    exercise.before = "I ";
    exercise.after = " every day.";
    exercise.wrong = "collect";
    const struct {
        const char* expected;
        bool note;
    } cases[] = {
        {"I correct every day.", true},    // cut to "correct"
        {"We correct every day.", false},  // does not start with the part before
        {"I correct daily.", false},       // does not end with the part after
        {"I every day.", false},           // shorter than the two together
    };
    for (const auto& c : cases) {
        Grade grade;
        grade.expected = c.expected;
        // An expected text that is not cut is compared whole with "collect". The lengths differ,
        // the l/r test does not hold, and no note comes back.
        EXPECT_EQ(forUser(settings, exercise, grade).has_value(), c.note) << c.expected;
    }
    Grade grade;
    grade.expected = "I correct every day.";
    // has_value() above shows only that some note was found; this makes sure it is the l/r row's.
    EXPECT_EQ(forUser(settings, exercise, grade), row(148).note);
    exercise.before = "é ";  // one character as the learner sees it, two units
    grade.expected = "é correct every day.";
    EXPECT_EQ(forUser(settings, exercise, grade), row(148).note);
}
