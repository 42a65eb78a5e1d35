// The catalog of native-language notes: the named word sets, the tests a row may carry, and the
// 161 rows in the order the lookup walks them. Each row carries a correction it applies to; a
// test runs them all.
#include "learner/NativeNotes.h"

#include <unicode/uchar.h>

#include <vector>

namespace quillmore::NativeNotes {
namespace {

using Words = QSet<QString>;

// Walks the second set and looks each word up in the first, so an empty set on either side gives
// false. Words are compared whole: "dependent" in one set doesn't meet "independent" in the other.
bool shares(const QSet<QString>& a, const Words& b) {
    for (const QString& word : b)
        if (a.contains(word)) return true;
    return false;
}

// --- Named word sets ----------------------------------------------------------------------

const Words kHave{"have", "has", "ve"};
const Words kWill{"will", "ll"};
// Used by beAdded to see whether a form of the verb was there before. It holds the past forms and
// "be" as well, so a change from "was" to "is" counts as a replaced verb, not as a missing one.
const Words kBe{"am", "is", "are", "was", "were", "be"};
// Used with any(), so one of these words in either text is enough, changed or not. Rows with this
// set therefore sit below the more exact preposition rows of the same language.
const Words kInOnAt{"in", "on", "at"};
const Words kDepend{"depend", "depends", "depended", "depending", "dependent"};
const Words kMake{"make", "makes", "made", "making"};
// "don't" and "doesn't" are not seen as forms of "do", since they split into "don" or "doesn" and
// "t". A fix that brings in "don't" therefore doesn't count as a change to "do".
const Words kDoForms{"do", "does", "did", "doing", "done"};
const Words kTake{"take", "takes", "took", "taken", "taking"};
const Words kHe{"he", "him", "his", "himself"};
const Words kShe{"she", "her", "hers", "herself"};
const Words kHis{"his"};
// Has "their" and "its" beside the feminine forms, so "his" to "its" fits too. "her" is also an
// object form in English, but the other side of the swap has to be "his".
const Words kHer{"her", "hers", "their", "its"};
// Stands in for a digit in pluralAdded. "one" is absent, as a singular noun follows it; "many" and
// "several" are present because they need a plural just as a number does.
const Words kNumberWords{"two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "twenty",
                         "hundred", "thousand", "million", "many", "several"};
// Lower case, like the word lists it is compared with, even though the fix writes these words with
// a capital. "may" and "march" are ordinary words as well, so calendarCapitalised also requires
// that nothing but case has changed.
const Words kCalendarWords{
    "monday",    "tuesday",  "wednesday",  "thursday", "friday",    "saturday", "sunday",   "january",
    "february",  "march",    "april",      "may",      "june",      "july",     "august",   "september",
    "october",   "november", "december",   "english",  "british",   "american", "ukrainian", "russian",
    "polish",    "spanish",  "portuguese", "brazilian", "french",   "german",   "italian",  "turkish",
    "arabic",    "hindi",    "indian",     "chinese",  "japanese",  "korean",   "vietnamese", "european",
    "mexican",   "canadian", "latin"};

// --- Test makers ----------------------------------------------------------------------------

Test any(Words set) {
    // The set is moved into the closure, so the test owns its words and can stay in the catalog
    // after the maker has returned. mentions() also sees words that stay the same, which suits
    // corrections that change a comma, a neighbour or the order around a word.
    return [set = std::move(set)](const Change& c) { return c.mentions(set); };
}
// Fits when at least one word of the set is in the original and nowhere in the fix. One remaining
// copy is enough to block it: if the fix still has a "the" elsewhere, "the" isn't in c.removed.
Test removed(Words set) {
    return [set = std::move(set)](const Change& c) { return shares(c.removed, set); };
}
Test swap(Words a, Words b) {
    return [a = std::move(a), b = std::move(b)](const Change& c) {
        return (shares(c.removed, a) && shares(c.added, b)) || (shares(c.removed, b) && shares(c.added, a));
    };
}

// --- Fixed tests ------------------------------------------------------------------------------

bool perfectAdded(const Change& c) { return shares(c.added, kHave) || c.added.contains("been"); }

bool beAdded(const Change& c) { return shares(c.added, {"am", "is", "are"}) && !shares(c.removed, kBe); }

// Recognises a future turned into a present by its words alone. "if it will rain" to "if it rains"
// removes {will, rain} and adds {rains}; without "will" the rest is {rain}, and "rain" plus "s" is
// in the added set. The conjunction isn't looked at, so "if" or "when" is not required.
bool futureDropped(const Change& c) {
    if (!shares(c.removed, kWill)) return false;
    QSet<QString> rest = c.removed;
    for (const QString& w : kWill) rest.remove(w);
    if (c.added.size() != rest.size()) return false;
    // The "es" form lets "go" meet "goes". Verbs that change in another way, such as "have" to
    // "has", aren't recognised and lead to false.
    for (const QString& w : rest)
        if (!c.added.contains(w + "s") && !c.added.contains(w + "es")) return false;
    return true;
}

bool doubleNegative(const Change& c) {
    return shares(c.added, {"any", "anything", "anyone", "anybody", "ever", "anywhere"}) &&
           shares(c.removed, {"nothing", "nobody", "never", "none", "nowhere", "no"});
}

// The two texts differ only in case.
bool caseOnly(const Change& c) { return c.original != c.fix && c.original.toLower() == c.fix.toLower(); }

// Looks with mentions() since a case-only change leaves added and removed empty: both word lists
// of "on monday" to "on Monday" are "on", "monday".
bool calendarCapitalised(const Change& c) { return caseOnly(c) && c.mentions(kCalendarWords); }

// Counts code points with the Unicode Uppercase property, going through UCS-4 so that a capital
// outside the basic plane counts once. It has to be given the raw text, as the word lists of a
// Change are already in lower case.
qsizetype uppercaseCount(const QString& text) {
    qsizetype count = 0;
    for (char32_t scalar : text.toUcs4()) count += u_isUUppercase(static_cast<UChar32>(scalar)) ? 1 : 0;
    return count;
}

bool nounLowercased(const Change& c) { return caseOnly(c) && uppercaseCount(c.fix) < uppercaseCount(c.original); }

// Needs a quantity in the sentence and a word that gained "s" or "es". "two book" to "two books"
// has "two" from kNumberWords, removes "book" and adds "books".
bool pluralAdded(const Change& c) {
    bool numeric = false;
    // Searches the raw original, because Change::words throws digits away and "2 book" would leave
    // just "book". The numeric type also covers characters such as "½".
    for (char32_t scalar : c.original.toUcs4())
        numeric = numeric || u_getIntPropertyValue(static_cast<UChar32>(scalar), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
    if (!numeric && !c.mentions(kNumberWords)) return false;
    // Pairs each lost word with its own plural, so an unrelated new word ending in "s" doesn't
    // count. "box" meets "boxes" by "es"; "child" to "children" or "city" to "cities" finds no
    // pair.
    for (const QString& r : c.removed)
        if (c.added.contains(r + "s") || c.added.contains(r + "es")) return true;
    return false;
}

bool uncountable(const Change& c) {
    // A wrong plural that went away is enough by itself, whatever replaced it, as in "some
    // informations" to "some information".
    if (c.removed.contains("informations") || c.removed.contains("advices")) return true;
    // Takes the article slip, where the noun itself was right: "an advice" to "advice" removes
    // "an" while "advice" stays in both texts. "an advice" to "a piece of advice" fits too, since
    // "an" is gone and the new "a" is in added.
    return c.mentions({"advice", "information"}) && (c.removed.contains("a") || c.removed.contains("an"));
}

// Compares the texts letter by letter, not word by word, so it can tell which letters changed. In
// "collect" to "correct" the third and fourth letters go from "l" to "r" and the rest agree;
// "grass" to "glass" is the same in the other direction.
bool lrSwap(const Change& c) {
    const QList<uint> a = c.original.toLower().toUcs4();
    const QList<uint> b = c.fix.toLower().toUcs4();
    // Equal length is needed before a position in one text can stand for the same position in the
    // other, and it keeps b[i] in range. Equal texts are refused too, which covers changes of case
    // since both are in lower case here.
    if (a.size() != b.size() || a == b) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (!((a[i] == 'l' && b[i] == 'r') || (a[i] == 'r' && b[i] == 'l'))) return false;
    }
    return true;
}

bool commaSplice(const Change& c) {
    return c.original.contains(',') && (c.fix.contains('.') || c.fix.contains(';')) && !c.original.contains('.');
}

// Tries eight pairs, an ordinary or a no-break space (0x00A0) before each of the four marks, and
// stops at the first that occurs. It works on the raw text since words() keeps no punctuation.
bool hasSpacedMark(const QString& text) {
    for (QChar space : {QChar(' '), QChar(0x00A0)})
        for (QChar mark : {'?', '!', ':', ';'})
            if (text.contains(QString(space) + mark)) return true;
    return false;
}

// The fix must have no spaced mark left at all; if one remains, the test gives false even when
// another was repaired.
bool spaceBeforeMark(const Change& c) { return hasSpacedMark(c.original) && !hasSpacedMark(c.fix); }

bool makeToTake(const Change& c) { return shares(c.removed, kMake) && shares(c.added, kTake); }

bool willToWant(const Change& c) { return shares(c.removed, kWill) && shares(c.added, {"want", "wants", "wanted"}); }

// --- Note texts shared by several rows ----------------------------------------------------

QString noArticles(const QString& l) { return l + " has no articles, so 'a' and 'the' are easy to leave out or overuse."; }
QString noPerfect(const QString& l) {
    return l + " has no perfect tenses, so English 'have done' is easy to replace with a simple past or present.";
}
QString flexibleOrder(const QString& l) {
    return l + " word order is flexible, but English keeps a fixed subject\u2013verb\u2013object order.";
}
// Names nationalities, which lowercaseCalendar leaves out; both are paired with
// calendarCapitalised, so the test is the same and just the claim about the language differs.
QString lowercaseNationalities(const QString& l) {
    return l + " writes days, months, languages and nationalities in lowercase, but English capitalises them.";
}
QString lowercaseCalendar(const QString& l) {
    return l + " writes days, months and languages in lowercase, but English capitalises them.";
}
QString verbAtEnd(const QString& l) {
    return l + " puts the verb at the end, but English puts it right after the subject: 'I read the book'.";
}
QString noCapitals(const QString& l) { return l + " has no capital letters, so English capitals need extra attention."; }
QString magazine(const QString& l) {
    return l + " '\u043C\u0430\u0433\u0430\u0437\u0438\u043D' means 'shop'; an English 'magazine' is something you read.";
}
QString fabric(const QString& l) {
    return l + " '\u0444\u0430\u0431\u0440\u0438\u043A\u0430' means 'factory'; English 'fabric' means cloth.";
}
QString dependerDe(const QString& l) { return l + " says 'depender de', but English says 'depend on', not 'depend of'."; }
QString sensible(const QString& l) { return l + " 'sensible' means 'sensitive'; English 'sensible' means 'reasonable'."; }
// For Spanish and Italian. Portuguese has the same word, but its row explains it as 'now and
// then', so that row must not be switched to this text.
QString eventualmente(const QString& l) {
    return l + " 'eventualmente' means 'possibly'; English 'eventually' means 'in the end'.";
}

// The category lists from here on say which kinds of correction a row may answer. note() puts the
// incoming category in lower case and looks for an exact entry, so a list must be in lower case
// too. This one serves the rows with futureDropped.
const QStringList kFixChoice{"verb_tense", "verb_form", "grammar"};
const QStringList kNegation{"grammar", "word_choice", "redundancy"};
// Serves the depend rows. In the languages that also have an in/on/at row, a "preposition"
// correction can fit both, as "It depends on the weather" contains "on"; the depend row wins by
// standing higher.
const QStringList kPrepositionPhrase{"preposition", "collocation"};
// Shared by many rows of one language, so a "word_choice" correction runs through them from the
// top and the first passing test decides. A row added with this list and no test would hide those
// below it.
const QStringList kWordChoicePhrase{"word_choice", "collocation"};
const QStringList kUncountable{"agreement", "grammar", "word_choice", "spelling"};
const QStringList kOwner{"word_choice", "grammar", "agreement"};
// Leaves out "article", so "He a doctor" to "He is a doctor" reaches the missing-verb note when it
// is labelled as grammar or verb form, and the article row when it is labelled "article".
const QStringList kMissingBe{"grammar", "verb_form"};
// For the l/r rows of Japanese and Korean. Those two languages have no other row under these
// categories, so a spelling fix of another kind gets no note there.
const QStringList kLetters{"spelling", "word_choice"};

std::vector<Entry> slavic() {
    const QString uk = "Ukrainian", ru = "Russian", pl = "Polish";
    return {
        {uk, {"article"}, noArticles(uk), {}, {"I have car", "I have a car"}},
        {uk, kFixChoice, "Ukrainian uses the future after '\u044F\u043A\u0449\u043E' and '\u043A\u043E\u043B\u0438', but English uses the present: 'if I see him'.",
         futureDropped, {"if it will rain", "if it rains"}},
        {uk, {"verb_tense"}, noPerfect(uk), perfectAdded, {"I live here since 2010", "I have lived here since 2010"}},
        {uk, kMissingBe, "Ukrainian usually drops 'to be' in the present (\u044F \u0441\u0442\u0443\u0434\u0435\u043D\u0442), but English needs it: 'I am a student'.",
         beAdded, {"I student", "I am a student"}},
        {uk, kNegation, "Ukrainian doubles negatives (\u043D\u0456\u0447\u043E\u0433\u043E \u043D\u0435 \u0437\u043D\u0430\u044E), but English uses one: 'I don't know anything'.",
         doubleNegative, {"I don't know nothing", "I don't know anything"}},
        {uk, kPrepositionPhrase, "Ukrainian says '\u0437\u0430\u043B\u0435\u0436\u0430\u0442\u0438 \u0432\u0456\u0434', but English says 'depend on', not 'depend from'.",
         any(kDepend), {"It depends from the weather", "It depends on the weather"}},
        {uk, {"preposition"}, "Ukrainian '\u043D\u0430' and '\u0432' don't line up with English on/in/at: '\u043D\u0430 \u0440\u043E\u0431\u043E\u0442\u0456' is 'at work'.",
         any(kInOnAt), {"I am on work", "I am at work"}},
        {uk, kWordChoicePhrase, "Ukrainian '\u0440\u043E\u0431\u0438\u0442\u0438' covers both 'make' and 'do', so English has to choose: 'do homework', 'make a mistake'.",
         swap(kMake, kDoForms), {"I make my homework", "I do my homework"}},
        {uk, kWordChoicePhrase, "Ukrainian says '\u0437\u0440\u043E\u0431\u0438\u0442\u0438 \u0444\u043E\u0442\u043E', but English says 'take a photo'.",
         makeToTake, {"I made a photo", "I took a photo"}},
        {uk, kWordChoicePhrase, magazine(uk), removed({"magazine", "magazines"}),
         {"I bought bread in the magazine", "I bought bread in the shop"}},
        {uk, kWordChoicePhrase, "Ukrainian '\u0430\u043A\u0443\u0440\u0430\u0442\u043D\u0438\u0439' means 'neat' or 'careful'; English 'accurate' means 'exact' or 'correct'.",
         removed({"accurate"}), {"My room is very accurate", "My room is very tidy"}},
        {uk, kWordChoicePhrase, fabric(uk), removed({"fabric", "fabrics"}), {"He works at a fabric", "He works at a factory"}},
        {uk, {"punctuation"}, "Ukrainian always puts a comma before '\u0449\u043E', but English has no comma before 'that'.",
         any({"that"}), {"I think, that he is right", "I think that he is right"}},
        {uk, {"capitalization"}, lowercaseNationalities(uk), calendarCapitalised, {"on monday", "on Monday"}},
        {uk, {"word_order"}, flexibleOrder(uk), {}, {"Yesterday went I home", "Yesterday I went home"}},

        {ru, {"article"}, noArticles(ru), {}, {"She is teacher", "She is a teacher"}},
        {ru, kFixChoice, "Russian uses the future after '\u0435\u0441\u043B\u0438' and '\u043A\u043E\u0433\u0434\u0430', but English uses the present: 'when he comes'.",
         futureDropped, {"When he will come, call me", "When he comes, call me"}},
        {ru, {"verb_tense"}, noPerfect(ru), perfectAdded, {"I know him for years", "I have known him for years"}},
        {ru, kMissingBe, "Russian usually drops 'to be' in the present (\u043E\u043D\u0430 \u0432\u0440\u0430\u0447), but English needs it: 'She is a doctor'.",
         beAdded, {"She very happy", "She is very happy"}},
        {ru, kNegation, "Russian doubles negatives (\u043D\u0438\u043A\u0442\u043E \u043D\u0435 \u0437\u043D\u0430\u0435\u0442), but English uses one: 'nobody knows' or 'I don't know anybody'.",
         doubleNegative, {"Nobody never told me", "Nobody ever told me"}},
        {ru, kPrepositionPhrase, "Russian says '\u0437\u0430\u0432\u0438\u0441\u0435\u0442\u044C \u043E\u0442', but English says 'depend on', not 'depend from'.",
         any(kDepend), {"It depends from you", "It depends on you"}},
        {ru, {"preposition"}, "Russian '\u043D\u0430' and '\u0432' don't line up with English on/in/at: '\u043D\u0430 \u043A\u043E\u043D\u0446\u0435\u0440\u0442\u0435' is 'at the concert'.",
         any(kInOnAt), {"I was on the concert", "I was at the concert"}},
        {ru, kWordChoicePhrase, "Russian '\u0434\u0435\u043B\u0430\u0442\u044C' covers both 'make' and 'do', so English has to choose: 'do homework', 'make a cake'.",
         swap(kMake, kDoForms), {"I must make my homework", "I must do my homework"}},
        {ru, kWordChoicePhrase, "Russian says '\u0441\u0434\u0435\u043B\u0430\u0442\u044C \u0444\u043E\u0442\u043E', but English says 'take a photo', not 'make a photo'.",
         makeToTake, {"Can you make a picture of us?", "Can you take a picture of us?"}},
        {ru, kWordChoicePhrase, magazine(ru), removed({"magazine", "magazines"}),
         {"I bought milk in the magazine", "I bought milk in the shop"}},
        {ru, kWordChoicePhrase, "Russian '\u0430\u043A\u043A\u0443\u0440\u0430\u0442\u043D\u044B\u0439' means 'neat' or 'careful'; English 'accurate' means 'exact' or 'correct'.",
         removed({"accurate"}), {"Please be accurate with the glass", "Please be careful with the glass"}},
        {ru, kWordChoicePhrase, fabric(ru), removed({"fabric", "fabrics"}),
         {"My father works at a fabric", "My father works at a factory"}},
        {ru, {"punctuation"}, "Russian always puts a comma before '\u0447\u0442\u043E', but English has no comma before 'that'.",
         any({"that"}), {"He said, that he was busy", "He said that he was busy"}},
        {ru, {"capitalization"}, lowercaseNationalities(ru), calendarCapitalised, {"in january", "in January"}},
        {ru, {"word_order"}, flexibleOrder(ru), {}, {"Books I like", "I like books"}},

        {pl, {"article"}, noArticles(pl), {}, {"I saw dog", "I saw a dog"}},
        {pl, kFixChoice, "Polish uses the future after 'je\u015Bli' and 'kiedy', but English uses the present: 'if she comes'.",
         futureDropped, {"If she will come, tell me", "If she comes, tell me"}},
        {pl, {"verb_tense"}, noPerfect(pl), perfectAdded, {"I am here since Monday", "I have been here since Monday"}},
        {pl, kNegation, "Polish doubles negatives (nikogo nie widzia\u0142em), but English uses one: 'I didn't see anybody'.",
         doubleNegative, {"I didn't see nobody", "I didn't see anybody"}},
        {pl, kPrepositionPhrase, "Polish says 'zale\u017Ce\u0107 od', but English says 'depend on', not 'depend of' or 'depend from'.",
         any(kDepend), {"It depends of the price", "It depends on the price"}},
        {pl, {"preposition", "word_choice"}, "Polish 'od' covers both 'since' and 'for': 'since 2010', but 'for three years'.",
         swap({"since"}, {"for"}), {"I have lived here since three years", "I have lived here for three years"}},
        {pl, {"preposition"}, "Polish 'na' and 'w' don't line up with English on/in/at: 'na dworcu' is 'at the station'.",
         any(kInOnAt), {"I am in the work", "I am at work"}},
        {pl, kWordChoicePhrase, "Polish 'robi\u0107' covers both 'make' and 'do', so English has to choose: 'do the shopping', 'make dinner'.",
         swap(kMake, kDoForms), {"She makes the shopping", "She does the shopping"}},
        {pl, kWordChoicePhrase, "Polish says 'zrobi\u0107 zdj\u0119cie', but English says 'take a photo', not 'make a photo'.",
         makeToTake, {"I made a shower", "I took a shower"}},
        {pl, kWordChoicePhrase, "Polish 'aktualnie' means 'currently'; English 'actually' means 'in fact'.",
         removed({"actually"}), {"Actually I live in Warsaw", "Currently I live in Warsaw"}},
        {pl, kWordChoicePhrase, "Polish 'ewentualnie' means 'possibly' or 'alternatively'; English 'eventually' means 'in the end'.",
         removed({"eventually"}), {"We can eventually meet on Friday", "We can possibly meet on Friday"}},
        {pl, kWordChoicePhrase, "Polish 'fabryka' means 'factory'; English 'fabric' is the cloth that clothes are made of.",
         removed({"fabric", "fabrics"}), {"She works in a fabric", "She works in a factory"}},
        {pl, kUncountable, "Polish uses 'informacje' and 'rady' in the plural, but English 'information' and 'advice' have no plural.",
         uncountable, {"I need some informations", "I need some information"}},
        {pl, {"punctuation"}, "Polish always puts a comma before '\u017Ce', but English has no comma before 'that'.",
         any({"that"}), {"I know, that you are right", "I know that you are right"}},
        {pl, {"capitalization"}, lowercaseCalendar(pl), calendarCapitalised, {"on friday", "on Friday"}},
        {pl, {"word_order"}, flexibleOrder(pl), {}, {"Coffee drink I every day", "I drink coffee every day"}},
    };
}

std::vector<Entry> romance() {
    const QString es = "Spanish", pt = "Portuguese", fr = "French", it = "Italian";
    return {
        {es, {"article"}, "Spanish uses the article for general ideas (la vida), but English drops it: 'Life is short'.",
         removed({"the"}), {"The life is short", "Life is short"}},
        {es, {"verb_tense"}, "Spanish says 'vivo aqu\u00ED desde 2010', but English needs 'I have lived here since 2010'.",
         perfectAdded, {"I live here since 2010", "I have lived here since 2010"}},
        {es, kNegation, "Spanish doubles negatives (no tengo nada), but English uses one: 'I don't have anything'.",
         doubleNegative, {"I don't have nothing", "I don't have anything"}},
        {es, kOwner, "Spanish 'su' can mean his, her, its or their, so English makes you pick by the owner.",
         swap(kHis, kHer), {"Maria lost his keys", "Maria lost her keys"}},
        {es, {"agreement", "grammar"}, "Spanish 'la gente' is singular, but English 'people' is plural: 'people are'.",
         any({"people"}), {"The people is nice", "The people are nice"}},
        {es, kUncountable, "Spanish counts 'consejos' and 'informaciones', but English 'advice' and 'information' have no plural.",
         uncountable, {"She gave me an advice", "She gave me advice"}},
        {es, kPrepositionPhrase, dependerDe(es), any(kDepend), {"It depends of you", "It depends on you"}},
        {es, {"preposition"}, "Spanish 'en' covers English in, on and at, so each needs its own choice: 'on the bus', 'at home'.",
         any(kInOnAt), {"I am in the bus", "I am on the bus"}},
        {es, kWordChoicePhrase, "Spanish 'hacer' covers both 'make' and 'do', so English has to choose: 'do homework', 'make a plan'.",
         swap(kMake, kDoForms), {"I have to make my homework", "I have to do my homework"}},
        {es, kWordChoicePhrase, "Spanish says 'hacer una foto', but English says 'take a photo', not 'make a photo'.",
         makeToTake, {"Let's make a break", "Let's take a break"}},
        {es, kWordChoicePhrase, "Spanish 'actualmente' means 'currently'; English 'actually' means 'in fact'.",
         removed({"actually"}), {"Actually I work in Madrid", "Currently I work in Madrid"}},
        {es, kWordChoicePhrase, "Spanish 'asistir a' means 'attend'; English 'assist' means 'help': 'I attended the meeting'.",
         removed({"assist", "assisted", "assisting", "assists"}), {"I assisted the meeting", "I attended the meeting"}},
        {es, kWordChoicePhrase, sensible(es), removed({"sensible"}),
         {"She is very sensible to cold", "She is very sensitive to cold"}},
        {es, kWordChoicePhrase, eventualmente(es), removed({"eventually"}),
         {"We can eventually meet tomorrow", "We can possibly meet tomorrow"}},
        {es, {"word_order"}, "Spanish says 'me gusta mucho el f\u00FAtbol', but English puts 'very much' at the end: 'I like football very much'.",
         any({"much"}), {"I like very much football", "I like football very much"}},
        {es, {"capitalization"}, lowercaseCalendar(es), calendarCapitalised, {"in august", "in August"}},

        {pt, {"article"}, "Portuguese uses the article for general ideas (a vida), but English drops it: 'Life is beautiful'.",
         removed({"the"}), {"The time is money", "Time is money"}},
        {pt, {"verb_tense"}, "Portuguese says 'moro aqui desde 2015', but English needs 'I have lived here since 2015'.",
         perfectAdded, {"I work here since 2019", "I have worked here since 2019"}},
        {pt, kNegation, "Portuguese doubles negatives (n\u00E3o vi nada), but English uses one: 'I didn't see anything'.",
         doubleNegative, {"Nobody said nothing", "Nobody said anything"}},
        {pt, kOwner, "Portuguese 'seu' and 'sua' follow the thing owned, but English 'his' and 'her' follow the owner.",
         swap(kHis, kHer), {"Ana called his mother", "Ana called her mother"}},
        {pt, kUncountable, "Portuguese says 'informa\u00E7\u00F5es' and 'conselhos' in the plural, but English 'information' and 'advice' have none.",
         uncountable, {"Thanks for the informations", "Thanks for the information"}},
        {pt, kPrepositionPhrase, dependerDe(pt), any(kDepend), {"It depends of the weather", "It depends on the weather"}},
        {pt, {"preposition"}, "Portuguese 'em' covers English in, on and at, so each needs its own choice: 'at the airport', 'on Monday'.",
         any(kInOnAt), {"I arrived in the airport", "I arrived at the airport"}},
        {pt, kWordChoicePhrase, "Portuguese 'fazer' covers both 'make' and 'do', so English has to choose: 'do exercise', 'make a cake'.",
         swap(kMake, kDoForms), {"I need to make an exercise", "I need to do an exercise"}},
        {pt, kWordChoicePhrase, "Portuguese 'atualmente' means 'currently'; English 'actually' means 'in fact'.",
         removed({"actually"}), {"Actually I live in Lisbon", "Currently I live in Lisbon"}},
        {pt, kWordChoicePhrase, "Portuguese 'pretender' means 'intend' or 'plan'; English 'pretend' means to act as if something is true.",
         removed({"pretend", "pretends", "pretended", "pretending"}),
         {"I pretend to travel next year", "I intend to travel next year"}},
        {pt, kWordChoicePhrase, "Portuguese 'eventualmente' means 'now and then'; English 'eventually' means 'in the end'.",
         removed({"eventually"}), {"I eventually go to the gym", "I sometimes go to the gym"}},
        {pt, {"word_order"}, "Portuguese says 'gosto muito de m\u00FAsica', but English puts 'very much' at the end: 'I like music very much'.",
         any({"much"}), {"I like very much this song", "I like this song very much"}},
        {pt, {"capitalization"}, lowercaseCalendar(pt), calendarCapitalised, {"on sunday", "on Sunday"}},

        {fr, {"article"}, "French uses the article for general ideas (la nature), but English drops it: 'Nature is beautiful'.",
         removed({"the"}), {"The nature is beautiful", "Nature is beautiful"}},
        {fr, kFixChoice, "French uses the future after 'quand' (quand il viendra), but English uses the present: 'when he comes'.",
         futureDropped, {"When she will arrive, tell me", "When she arrives, tell me"}},
        {fr, {"verb_tense"}, "French uses the pass\u00E9 compos\u00E9 (j'ai vu) for finished events, but English uses the past simple: 'I saw it yesterday'.",
         removed(kHave), {"I have seen him yesterday", "I saw him yesterday"}},
        {fr, {"verb_tense"}, "French says 'je la connais depuis 2015', but English needs 'I have known her since 2015'.",
         perfectAdded, {"I know her since 2015", "I have known her since 2015"}},
        {fr, kOwner, "French 'son' and 'sa' follow the thing owned, but English 'his' and 'her' follow the owner.",
         swap(kHis, kHer), {"Marie took his bag", "Marie took her bag"}},
        {fr, kUncountable, "French says 'des informations' and 'des conseils', but English 'information' and 'advice' have no plural.",
         uncountable, {"I have some informations", "I have some information"}},
        {fr, kPrepositionPhrase, "French says 'd\u00E9pendre de', but English says 'depend on', not 'depend of'.",
         any(kDepend), {"It depends of the price", "It depends on the price"}},
        {fr, {"preposition", "word_choice"}, "French 'depuis' covers both 'since' and 'for': 'since Monday', but 'for two weeks'.",
         swap({"since"}, {"for"}), {"I work here since five years", "I work here for five years"}},
        {fr, kWordChoicePhrase, "French 'faire' covers both 'make' and 'do', so English has to choose: 'do sport', 'make a mistake'.",
         swap(kMake, kDoForms), {"I make sport every day", "I do sport every day"}},
        {fr, kWordChoicePhrase, "French 'actuellement' means 'at the moment'; English 'actually' means 'in fact'.",
         removed({"actually"}), {"Actually I work in Lyon", "At the moment I work in Lyon"}},
        {fr, kWordChoicePhrase, "French '\u00E9ventuellement' means 'possibly'; English 'eventually' means 'in the end'.",
         removed({"eventually"}), {"We could eventually meet at noon", "We could possibly meet at noon"}},
        {fr, kWordChoicePhrase, "French 'assister \u00E0' means 'attend'; English 'assist' means 'help': 'I attended the lecture'.",
         removed({"assist", "assisted", "assisting", "assists"}), {"I assisted a concert", "I attended a concert"}},
        {fr, kWordChoicePhrase, sensible(fr), removed({"sensible"}), {"He is sensible to noise", "He is sensitive to noise"}},
        {fr, {"word_order"}, "French puts 'beaucoup' right after the verb, but English puts 'very much' at the end: 'I like it very much'.",
         any({"much"}), {"I like very much this film", "I like this film very much"}},
        {fr, {"punctuation"}, "French puts a space before ? ! : and ;, but English doesn't.", spaceBeforeMark,
         {"Vraiment ?", "Vraiment?"}},
        {fr, {"capitalization"}, lowercaseCalendar(fr), calendarCapitalised, {"in june", "in June"}},

        {it, {"article"}, "Italian uses the article for general ideas (la vita), but English drops it: 'Life is short'.",
         removed({"the"}), {"The love is important", "Love is important"}},
        {it, kFixChoice, "Italian uses the future after 'se' and 'quando', but English uses the present: 'if it rains'.",
         futureDropped, {"If it will rain, we stay home", "If it rains, we stay home"}},
        {it, {"verb_tense"}, "Italian uses the passato prossimo (ho visto) for finished events, but English uses the past simple: 'I saw it'.",
         removed(kHave), {"I have finished it yesterday", "I finished it yesterday"}},
        {it, {"verb_tense"}, "Italian says 'studio qui da due anni', but English needs 'I have studied here for two years'.",
         perfectAdded, {"I study English since 2018", "I have studied English since 2018"}},
        {it, kNegation, "Italian doubles negatives (non ho visto niente), but English uses one: 'I didn't see anything'.",
         doubleNegative, {"I didn't say nothing", "I didn't say anything"}},
        {it, kOwner, "Italian 'suo' and 'sua' follow the thing owned, but English 'his' and 'her' follow the owner.",
         swap(kHis, kHer), {"Giulia lost his phone", "Giulia lost her phone"}},
        {it, kUncountable, "Italian says 'informazioni' and 'consigli' in the plural, but English 'information' and 'advice' have none.",
         uncountable, {"Can you give me some advices?", "Can you give me some advice?"}},
        {it, kPrepositionPhrase, "Italian says 'dipendere da', but English says 'depend on', not 'depend from'.",
         any(kDepend), {"It depends from the weather", "It depends on the weather"}},
        {it, {"preposition", "word_choice"}, "Italian 'da' covers both 'since' and 'for': 'since 2019', but 'for two years'.",
         swap({"since"}, {"for"}), {"I study here since two years", "I study here for two years"}},
        {it, kWordChoicePhrase, "Italian 'fare' covers both 'make' and 'do', so English has to choose: 'do the housework', 'make a call'.",
         swap(kMake, kDoForms), {"I make the housework", "I do the housework"}},
        {it, kWordChoicePhrase, "Italian says 'fare una foto' and 'fare una passeggiata', but English says 'take a photo', 'take a walk'.",
         makeToTake, {"Let's make a walk", "Let's take a walk"}},
        {it, kWordChoicePhrase, "Italian 'attualmente' means 'currently'; English 'actually' means 'in fact'.",
         removed({"actually"}), {"Actually I live in Rome", "Currently I live in Rome"}},
        {it, kWordChoicePhrase, eventualmente(it), removed({"eventually"}),
         {"I can eventually help you", "I can possibly help you"}},
        {it, kWordChoicePhrase, "Italian 'sensibile' means 'sensitive'; English 'sensible' means 'reasonable'.",
         removed({"sensible"}), {"My skin is very sensible", "My skin is very sensitive"}},
        {it, kWordChoicePhrase, "Italian 'pretendere' means 'demand' or 'expect'; English 'pretend' means to act as if something is true.",
         removed({"pretend", "pretends", "pretended", "pretending"}),
         {"I pretend an answer from you", "I expect an answer from you"}},
        {it, {"word_order"}, "Italian says 'mi piace molto la pizza', but English puts 'very much' at the end: 'I like pizza very much'.",
         any({"much"}), {"I like very much pizza", "I like pizza very much"}},
        {it, {"capitalization"}, lowercaseCalendar(it), calendarCapitalised, {"on tuesday", "on Tuesday"}},
    };
}

// Rows for German. The word-order row at the end is the single one without a test, so it answers
// German word-order corrections in general and is also what sample() shows. There is no in/on/at
// row, so a preposition correction gets a note when it involves a form of "depend" or a change
// between "since" and "for".
std::vector<Entry> german() {
    const QString de = "German";
    // Several rows share "word_choice", and the words they look for keep them apart: "will" to
    // "want", "if" to "when", "since" to "for". The lists in removed() name whole words, so
    // "actual" doesn't react to "actually", and the other three forms of "become" are written out.
    // The capitalisation row uses nounLowercased, which wants a capital to go away, where the
    // Slavic and Romance rows look for a calendar word.
    return {
        {de, {"article"}, "German uses the article for general ideas (das Leben), but English drops it: 'Life is hard'.",
         removed({"the"}), {"The life is hard", "Life is hard"}},
        {de, {"verb_tense"}, "German uses the perfect (ich habe gesehen) for finished events, but English uses the past simple: 'I saw her'.",
         removed(kHave), {"I have seen her last week", "I saw her last week"}},
        {de, {"verb_tense"}, "German says 'ich wohne hier seit 2012', but English needs 'I have lived here since 2012'.",
         perfectAdded, {"I live in Berlin since 2012", "I have lived in Berlin since 2012"}},
        {de, {"word_choice", "verb_form", "verb_tense", "grammar"}, "German 'ich will' means 'I want'; English 'will' is about the future.",
         willToWant, {"I will a coffee", "I want a coffee"}},
        {de, {"word_choice", "grammar"}, "German 'wenn' covers both 'if' and 'when', but English 'when' is for things you expect to happen.",
         swap({"if"}, {"when"}), {"If I get home, I will call you", "When I get home, I will call you"}},
        {de, kUncountable, "German says 'Informationen' and 'Ratschl\u00E4ge' in the plural, but English 'information' and 'advice' have none.",
         uncountable, {"I need more informations", "I need more information"}},
        {de, kPrepositionPhrase, "German says 'abh\u00E4ngen von', but English says 'depend on', not 'depend from' or 'depend of'.",
         any(kDepend), {"It depends from the price", "It depends on the price"}},
        {de, {"preposition", "word_choice"}, "German 'seit' covers both 'since' and 'for': 'since Monday', but 'for three days'.",
         swap({"since"}, {"for"}), {"I work here since three years", "I work here for three years"}},
        {de, kWordChoicePhrase, "German 'machen' covers both 'make' and 'do', so English has to choose: 'do homework', 'make a mistake'.",
         swap(kMake, kDoForms), {"I make my homework", "I do my homework"}},
        {de, kWordChoicePhrase, "German says 'ein Foto machen', but English says 'take a photo', not 'make a photo'.",
         makeToTake, {"Let's make a photo", "Let's take a photo"}},
        {de, kWordChoicePhrase, "German 'bekommen' means 'get'; English 'become' means 'start to be'.",
         removed({"become", "becomes", "became", "becoming"}), {"Did you become my email?", "Did you get my email?"}},
        {de, kWordChoicePhrase, "German 'eventuell' means 'possibly' or 'maybe'; English 'eventually' means 'in the end'.",
         removed({"eventually"}), {"Eventually we can meet on Monday", "Possibly we can meet on Monday"}},
        {de, kWordChoicePhrase, "German 'aktuell' means 'current' or 'up to date'; English 'actual' means 'real'.",
         removed({"actual"}), {"That is the actual version", "That is the current version"}},
        {de, {"punctuation"}, "German always puts a comma before 'dass', but English has no comma before 'that'.",
         any({"that"}), {"I hope, that you are well", "I hope that you are well"}},
        {de, {"capitalization"}, "German capitalises all nouns, but English capitalises only names and the start of a sentence.",
         nounLowercased, {"I bought a new Car", "I bought a new car"}},
        {de, {"word_order"}, "German moves the verb to second place or the end of a clause, but English keeps it right after the subject.",
         {}, {"Yesterday have I him seen", "Yesterday I saw him"}},
    };
}

// Rows for Turkish, Arabic, Hindi, Chinese, Japanese, Korean and Vietnamese. Many have no test and
// answer for their language and category as a whole, so their texts describe a general habit, not
// one pattern. A row without a test hides a later row of the same language and category; a more
// exact one has to be put above it. Categories that a language doesn't list give nothing, for
// example "preposition" for Arabic.
std::vector<Entry> others() {
    const QString tr = "Turkish", ar = "Arabic", hi = "Hindi", zh = "Chinese", ja = "Japanese", ko = "Korean",
                  vi = "Vietnamese";
    // "My sister said he was tired" to "My sister said she was tired" removes "he" and adds "she",
    // so swap(kHe, kShe) fits; "The room very big" to "The room is very big" adds "is" with no
    // form of "be" removed. Under "agreement" Turkish asks for a number before it speaks of
    // plurals, while the Chinese, Japanese, Korean and Vietnamese rows have no such condition.
    return {
        {tr, {"article"}, "Turkish has no word for 'the', so English articles are easy to leave out.", {},
         {"I bought car", "I bought a car"}},
        {tr, kOwner, "Turkish 'o' means he, she and it, so English makes you choose by gender.", swap(kHe, kShe),
         {"My sister said he was tired", "My sister said she was tired"}},
        {tr, {"agreement", "grammar"}, "Turkish keeps nouns singular after numbers (iki kitap), but English adds -s: 'two books'.",
         pluralAdded, {"two book", "two books"}},
        {tr, {"preposition"}, "Turkish uses endings (evde, eve) instead of prepositions, so in/on/at/to have no direct match.",
         {}, {"I am going to home", "I am going home"}},
        {tr, {"word_order"}, verbAtEnd(tr), {}, {"I the book read", "I read the book"}},

        {ar, {"article"}, "Arabic has no 'a/an' and uses 'al-' for general ideas, where English often uses no article.", {},
         {"The honesty is important", "Honesty is important"}},
        {ar, kMissingBe, "Arabic needs no 'to be' in present sentences (\u0647\u0648 \u0637\u0628\u064A\u0628), but English does: 'He is a doctor'.",
         beAdded, {"He a doctor", "He is a doctor"}},
        {ar, {"capitalization"}, "Arabic script has no capital letters, so English capitals need extra attention.", {},
         {"i live in cairo", "I live in Cairo"}},

        {hi, {"article"}, noArticles(hi), {}, {"She is engineer", "She is an engineer"}},
        {hi, kOwner, "Hindi '\u0935\u0939' means both he and she, so English 'he' and 'she' are easy to mix up.",
         swap(kHe, kShe), {"My mother said he is busy", "My mother said she is busy"}},
        {hi, {"preposition"}, "Hindi puts postpositions after the noun (\u0918\u0930 \u092E\u0947\u0902), but English puts prepositions before it: 'in the house'.",
         {}, {"the house in", "in the house"}},
        {hi, {"word_order"}, verbAtEnd(hi), {}, {"I the letter wrote", "I wrote the letter"}},
        {hi, {"capitalization"}, "Devanagari has no capital letters, so English names and sentence starts need extra attention.",
         {}, {"i met ravi", "I met Ravi"}},

        {zh, {"article"}, noArticles(zh), {}, {"I need umbrella", "I need an umbrella"}},
        {zh, kOwner, "Spoken Chinese uses one word, 't\u0101', for he and she, so they're easy to mix up in English.",
         swap(kHe, kShe), {"My wife said he is hungry", "My wife said she is hungry"}},
        {zh, kMissingBe, "Chinese adjectives work without a 'be' verb (\u4ED6\u5F88\u9AD8), but English needs one: 'He is tall'.",
         beAdded, {"The room very big", "The room is very big"}},
        {zh, {"verb_tense"}, "Chinese verbs don't change for tense (time comes from words like \u4E86 or \u6628\u5929), so English past forms are easy to skip.",
         {}, {"Yesterday I go to school", "Yesterday I went to school"}},
        {zh, {"agreement"}, "Chinese nouns have no plural forms and verbs don't agree, so English '-s' endings are easy to skip.",
         {}, {"She like apple", "She likes apples"}},
        {zh, {"word_order"}, "Chinese puts time and place before the verb (\u6211\u660E\u5929\u53BB), but English often puts them at the end.",
         {}, {"I tomorrow go to Beijing", "I go to Beijing tomorrow"}},
        {zh, {"punctuation"}, "Chinese often joins full sentences with commas, but English needs a full stop or a linking word.",
         commaSplice, {"I was tired, I went home", "I was tired. I went home"}},
        {zh, {"capitalization"}, noCapitals(zh), {}, {"i live in shanghai", "I live in Shanghai"}},

        {ja, {"article"}, noArticles(ja), {}, {"I have question", "I have a question"}},
        {ja, {"agreement"}, "Japanese nouns have no plural forms (\u672C is one book or many), so English plurals are easy to skip.",
         {}, {"I have three cat", "I have three cats"}},
        {ja, kLetters, "Japanese has one sound between 'l' and 'r', so words like 'collect' and 'correct' are easy to mix up.",
         lrSwap, {"I collect the answers", "I correct the answers"}},
        {ja, {"preposition"}, "Japanese uses particles after the noun (\u99C5\u3067), where English puts a preposition before it: 'at the station'.",
         {}, {"I wait station at", "I wait at the station"}},
        {ja, {"word_order"}, verbAtEnd(ja), {}, {"I sushi eat", "I eat sushi"}},
        {ja, {"capitalization"}, noCapitals(ja), {}, {"i work in tokyo", "I work in Tokyo"}},

        {ko, {"article"}, noArticles(ko), {}, {"I bought new phone", "I bought a new phone"}},
        {ko, {"agreement"}, "Korean rarely marks plurals (\uCC45 can mean one book or many), so the English plural '-s' is easy to skip.",
         {}, {"I have many friend", "I have many friends"}},
        {ko, kLetters, "Korean has one sound for both 'l' and 'r', so words like 'glass' and 'grass' are easy to mix up.",
         lrSwap, {"I drink a grass of water", "I drink a glass of water"}},
        {ko, {"preposition"}, "Korean marks places with endings after the noun (\uD559\uAD50\uC5D0\uC11C), so English 'in', 'on' and 'at' need extra care.",
         {}, {"I study school at", "I study at school"}},
        {ko, {"word_order"}, verbAtEnd(ko), {}, {"I coffee drink", "I drink coffee"}},
        {ko, {"capitalization"}, "Hangul has no capital letters, so English names and sentence starts need extra attention.",
         {}, {"i visited seoul", "I visited Seoul"}},

        {vi, {"article"}, noArticles(vi), {}, {"I am student", "I am a student"}},
        {vi, kMissingBe, "Vietnamese adjectives work without a 'be' verb (anh \u1EA5y cao), but English needs one: 'He is tall'.",
         beAdded, {"He tall", "He is tall"}},
        {vi, {"verb_tense"}, "Vietnamese verbs never change for tense ('\u0111\u00E3' marks the past), so English past forms are easy to skip.",
         {}, {"Yesterday I eat pho", "Yesterday I ate pho"}},
        {vi, {"agreement"}, "Vietnamese nouns and verbs don't change for number, so English '-s' endings are easy to leave out.",
         {}, {"She work every day", "She works every day"}},
    };
}

}  // namespace

// Hands out a view, not a copy. It stays valid because the table is a function-local static that
// nothing changes after it is built.
std::span<const Entry> catalog() {
    // The first call runs the builders, and C++ makes other threads wait until it is done. The
    // builders read the word sets and category lists at namespace scope, so that call has to come
    // after this file's globals have been initialised, not from the initialiser of a global
    // elsewhere.
    static const std::vector<Entry> table = [] {
        std::vector<Entry> rows;
        // Looping over the builders fixes the catalog order. Each language lives in one group, so
        // a different order of groups wouldn't change what note() finds; the order inside a group
        // does matter. The groups hold 46, 62, 16 and 37 rows, 161 in all.
        for (auto group : {slavic, romance, german, others}) {
            std::vector<Entry> part = group();
            // The rows are moved out of part, which is gone at the end of the pass, so their
            // strings and tests aren't copied again here.
            rows.insert(rows.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
        }
        return rows;
    }();
    return table;
}

}  // namespace quillmore::NativeNotes
