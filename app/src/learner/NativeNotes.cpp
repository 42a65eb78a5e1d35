// The lookup of native-language notes: a typed language name resolved to one of the 15 through
// folded aliases, and the first catalog row whose language, category and test fit a correction.
#include "learner/NativeNotes.h"

#include "base/Graphemes.h"
#include "engine/Models.h"
#include "preferences/Settings.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace quillmore::NativeNotes {
namespace {

struct Aliases {
    const char* language;
    QStringList names;
};

const std::vector<Aliases>& aliases() {
    static const std::vector<Aliases> table{
        {"Arabic", {"arabic", "ar", "ara", "العربية", "عربي", "عربى", "اللغة العربية"}},
        {"Chinese", {"chinese", "zh", "zho", "chi", "cmn", "yue", "mandarin", "cantonese", "putonghua", "中文", "汉语",
                     "漢語", "普通话", "普通話", "国语", "國語", "华语", "華語", "粤语", "粵語", "广东话", "廣東話"}},
        {"French", {"french", "fr", "fra", "fre", "francais", "français"}},
        {"German", {"german", "de", "deu", "ger", "deutsch"}},
        {"Hindi", {"hindi", "hi", "hin", "हिन्दी", "हिंदी"}},
        {"Italian", {"italian", "it", "ita", "italiano"}},
        {"Japanese", {"japanese", "ja", "jp", "jpn", "日本語", "にほんご", "nihongo"}},
        {"Korean", {"korean", "ko", "kor", "한국어", "한국말", "조선말"}},
        {"Polish", {"polish", "pl", "pol", "polski", "polszczyzna"}},
        {"Portuguese", {"portuguese", "pt", "por", "português", "portugues", "brazilian", "brazilian portuguese"}},
        {"Russian", {"russian", "ru", "rus", "русский", "російська", "русский язык"}},
        {"Spanish", {"spanish", "es", "spa", "español", "espanol", "castellano", "castilian"}},
        {"Turkish", {"turkish", "tr", "tur", "türkçe", "turkce"}},
        {"Ukrainian", {"ukrainian", "uk", "ua", "ukr", "українська", "украинский", "українська мова"}},
        {"Vietnamese", {"vietnamese", "vi", "vie", "tiếng việt", "tieng viet", "việt", "viet"}},
    };
    return table;
}

}  // namespace

// Maps each folded spelling to its language, with the canonical name added too. A later insert
// replaces an earlier one, so a spelling listed under two languages would go to the lower row;
// "français" and "francais" fold to one key, which does no harm because both mean French.
const QHash<QString, QString>& aliasIndex() {
    static const QHash<QString, QString> index = [] {
        QHash<QString, QString> out;
        for (const Aliases& entry : aliases()) {
            const QString language = entry.language;
            out.insert(fold(language), language);
            for (const QString& name : entry.names) out.insert(fold(name), language);
        }
        return out;
    }();
    return index;
}

// Words that say nothing about which language a typed name means.
const QSet<QString>& fillers() {
    // Folded the same way as the typed name, because canonicalLanguage compares these words with
    // tokens of an already folded key: "język" is stored as "jezyk".
    static const QSet<QString> set = [] {
        QSet<QString> out;
        for (const char* word : {"language", "lang", "native", "mother", "tongue", "my", "mova", "мова", "язык", "jezyk",
                                 "język", "langue", "sprache", "idioma", "lingua", "língua", "dili", "tiếng"})
            out.insert(fold(QString::fromUtf8(word)));
        return out;
    }();
    return set;
}

namespace {

// Expects a key that has been through fold(); a raw "Deutsch" would miss "deutsch".
std::optional<QString> lookUp(const QString& key) {
    const auto it = aliasIndex().constFind(key);
    if (it == aliasIndex().constEnd()) return std::nullopt;
    return *it;
}

// The text without its first `head` and last `tail` grapheme clusters.
QString middleGraphemes(const QString& text, qsizetype head, qsizetype tail) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    QList<qsizetype> bounds{0};
    while (finder.toNextBoundary() > 0) bounds << finder.position();
    const qsizetype count = bounds.size() - 1;
    const qsizetype from = bounds[head];
    const qsizetype to = bounds[count - tail];
    return text.mid(from, to - from);
}

}  // namespace

// --- Change -------------------------------------------------------------------------------------

QStringList Change::words(const QString& text) {
    QStringList out;
    QString word;
    for (char32_t scalar : text.toLower().toUcs4()) {
        if (QChar::isLetter(scalar)) {
            word += QString::fromUcs4(&scalar, 1);
        } else if (!word.isEmpty()) {
            out << word;
            word.clear();
        }
    }
    if (!word.isEmpty()) out << word;
    return out;
}

// The word lists read the members, not the moved-from parameters, which works because original and
// fix are declared first. Sets drop order and repeats, so a fix that merely moves words leaves
// added and removed empty.
Change::Change(QString originalText, QString fixText)
    : original(std::move(originalText)), fix(std::move(fixText)), before(words(original)), after(words(fix)) {
    const QSet<QString> beforeSet(before.begin(), before.end());
    const QSet<QString> afterSet(after.begin(), after.end());
    added = afterSet - beforeSet;
    removed = beforeSet - afterSet;
}

bool Change::isOnlyAAnSwap() const {
    const QSet<QString> a{"a"}, an{"an"};
    return (removed == a && added == an) || (removed == an && added == a);
}

bool Change::isArticleOnly() const {
    const QSet<QString> changed = added + removed;
    if (changed.isEmpty() || isOnlyAAnSwap()) return false;
    for (const QString& word : changed)
        if (word != "a" && word != "an" && word != "the") return false;
    return true;
}

// Unchanged words count too, unlike a check on added or removed.
bool Change::mentions(const QSet<QString>& set) const {
    for (const QString& word : set)
        if (before.contains(word) || after.contains(word)) return true;
    return false;
}

// --- Languages ----------------------------------------------------------------------------------

QString fold(const QString& text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    const icu::UnicodeString source(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
    // NFKD splits an accented letter into base and mark and turns full-width letters into plain
    // ones; if ICU fails, the unsplit text goes on to the remaining steps.
    icu::UnicodeString decomposed = U_SUCCESS(status) ? nfkd->normalize(source, status) : source;
    if (U_FAILURE(status)) decomposed = source;
    icu::UnicodeString kept;
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        const UChar32 c = decomposed.char32At(i);
        // Dropping the marks leaves "francais" for "Français" once the case is folded below.
        if (u_charType(c) != U_NON_SPACING_MARK) kept.append(c);
    }
    kept.foldCase();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(kept.getBuffer()), kept.length()).simplified();
}

const QStringList& languages() {
    static const QStringList names = [] {
        QStringList out;
        for (const Aliases& entry : aliases()) out << entry.language;
        return out;
    }();
    return names;
}

const QHash<QString, QString>& endonyms() {
    static const QHash<QString, QString> names{
        {"Arabic", "العربية"},     {"Chinese", "中文"},       {"French", "Français"},   {"German", "Deutsch"},
        {"Hindi", "हिन्दी"},        {"Italian", "Italiano"},  {"Japanese", "日本語"},   {"Korean", "한국어"},
        {"Polish", "Polski"},      {"Portuguese", "Português"}, {"Russian", "Русский"}, {"Spanish", "Español"},
        {"Turkish", "Türkçe"},     {"Ukrainian", "Українська"}, {"Vietnamese", "Tiếng Việt"},
    };
    return names;
}

// Tries the loosest reading last: the whole key, the key without filler words, then each token and
// the part before its first hyphen. "pt_BR" becomes "pt-br" and succeeds on "pt"; "Russian,
// Ukrainian" gives Russian, the earlier token.
std::optional<QString> canonicalLanguage(const QString& typed) {
    const QString key = fold(typed).replace('_', '-');
    if (key.isEmpty()) return std::nullopt;
    if (auto language = lookUp(key)) return language;
    static const QRegularExpression separators(QStringLiteral("[ ,/;()&+|]"));
    QStringList tokens;
    for (const QString& token : key.split(separators, Qt::SkipEmptyParts))
        if (!fillers().contains(token)) tokens << token;
    if (auto language = lookUp(tokens.join(' '))) return language;
    for (const QString& token : tokens) {
        if (auto language = lookUp(token)) return language;
        const QStringList pieces = token.split('-', Qt::SkipEmptyParts);
        if (!pieces.isEmpty())
            if (auto language = lookUp(pieces.first())) return language;
    }
    return std::nullopt;
}

// --- Notes --------------------------------------------------------------------------------------

std::optional<QString> note(const QString& category, const QString& language, const QString& original,
                            const QString& fix) {
    const auto lang = canonicalLanguage(language);
    if (!lang) return std::nullopt;
    const Change change(original, fix);
    // Must come before the walk, or an article row without a test would answer a change from "a"
    // to "an".
    if (change.isOnlyAAnSwap()) return std::nullopt;
    const QString cat = category.toLower();
    QStringList tried{cat};
    if ((cat == "grammar" || cat == "other") && change.isArticleOnly()) tried << "article";
    const bool empty = original.isEmpty() && fix.isEmpty();
    for (const QString& c : tried) {
        for (const Entry& row : catalog()) {
            if (row.lang != *lang || !row.categories.contains(c)) continue;
            if (!row.when) return row.note;
            // With both texts empty no test runs, so just the rows without one can answer.
            if (!empty && row.when(change)) return row.note;
        }
    }
    return std::nullopt;
}

std::optional<QString> sample(const QString& language) {
    const auto lang = canonicalLanguage(language);
    if (!lang) return std::nullopt;
    // A language whose every row has a test still has notes: its first row shows them.
    std::optional<QString> first;
    // German's first row has a test, so the walk goes on to its word-order row, which has none;
    // the French rows all have tests, so French gets its first row.
    for (const Entry& row : catalog()) {
        if (row.lang != *lang) continue;
        if (!row.when) return row.note;
        if (!first) first = row.note;
    }
    return first;
}

// Passes the stored name on as it is; note() resolves it and gives nothing for a name it can't
// place.
std::optional<QString> forUser(const Settings& settings, const QString& category, const QString& original,
                               const QString& fix) {
    if (!settings.showNativeNotes()) return std::nullopt;
    const QString language = settings.nativeLanguage();
    if (language.isEmpty()) return std::nullopt;
    return note(category, language, original, fix);
}

std::optional<QString> forUser(const Settings& settings, const Exercise& exercise, const Grade& grade) {
    QString fix = grade.expected;
    const qsizetype head = graphemeCount(exercise.before);
    const qsizetype tail = graphemeCount(exercise.after);
    if (fix.startsWith(exercise.before) && fix.endsWith(exercise.after) && graphemeCount(fix) >= head + tail)
        fix = middleGraphemes(fix, head, tail);
    return forUser(settings, exercise.category, exercise.wrong, fix);
}

}  // namespace quillmore::NativeNotes
