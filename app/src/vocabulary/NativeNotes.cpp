// The alias table and the folding every key and every typed name goes through.
#include "vocabulary/NativeNotes.h"

#include <QRegularExpression>
#include <QSet>

#include <utility>

namespace quillmore::NativeNotes {
namespace {

// Case, diacritics and width folded, runs of white space made one space.
QString fold(const QString& text) {
    // The compatibility decomposition splits é into e and a combining accent and turns full-width
    // letters into plain ones. The accents can then be dropped one by one below.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString kept;
    kept.reserve(decomposed.size());
    // "Français" ends as "francais". Spacing marks are kept, since only the nonspacing and
    // enclosing categories are dropped.
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing) kept += c;
    return kept.simplified();
}

// The order of the rows is the order languages() returns. Aliases may be written with accents and
// capitals, as aliasIndex() folds them; the first name in each row is the result callers get and
// the key endonyms() must use.
const std::pair<const char*, QStringList> kAliases[] = {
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

// Words that say nothing about which language it is.
const char* const kFillers[] = {"language", "lang",    "native", "mother", "tongue", "my",
                                "mova",     "мова",    "язык",   "jezyk",  "język",  "langue",
                                "sprache",  "idioma",  "lingua", "língua", "dili",   "tiếng"};

// Built once, on first use. Spellings that fold alike, such as "francais" and "français", share
// one key; if two languages ever shared an alias, the later row would win.
const QHash<QString, QString>& aliasIndex() {
    static const QHash<QString, QString> index = [] {
        QHash<QString, QString> keys;
        for (const auto& [language, aliases] : kAliases) {
            keys.insert(fold(language), language);
            for (const QString& alias : aliases) keys.insert(fold(alias), language);
        }
        return keys;
    }();
    return index;
}

const QSet<QString>& fillers() {
    static const QSet<QString> words = [] {
        QSet<QString> folded;
        // Folded like the typed text, or "język" would never match a token, which arrives as
        // "jezyk".
        for (const char* word : kFillers) folded.insert(fold(QString::fromUtf8(word)));
        return folded;
    }();
    return words;
}

}  // namespace

const QStringList& languages() {
    static const QStringList names = [] {
        QStringList out;
        for (const auto& [language, aliases] : kAliases) out << language;
        return out;
    }();
    return names;
}

std::optional<QString> canonicalLanguage(const QString& typed) {
    // Makes "pt_BR" into "pt-br", so one split at the hyphen below serves both ways of writing a
    // locale.
    const QString key = fold(typed).replace('_', '-');
    if (key.isEmpty()) return std::nullopt;
    const QHash<QString, QString>& index = aliasIndex();
    // The whole text is tried before any word is dropped, so an alias that contains a filler, such
    // as "українська мова", matches as it stands.
    if (const auto found = index.find(key); found != index.end()) return *found;
    static const QRegularExpression separators("[ ,/;()&+|]");
    QStringList tokens = key.split(separators, Qt::SkipEmptyParts);
    // "my mother tongue is Spanish" leaves "is" and "spanish". The two joined match nothing, so
    // the loop below goes on to find "spanish".
    tokens.removeIf([](const QString& token) { return fillers().contains(token); });
    // Joining the remaining words lets aliases of several words match: "Brazilian Portuguese
    // language" becomes "brazilian portuguese".
    if (const auto found = index.find(tokens.join(' ')); found != index.end()) return *found;
    // The first word that names a language wins, so "Spanish and German" gives Spanish.
    for (const QString& token : tokens) {
        if (const auto found = index.find(token); found != index.end()) return *found;
        const QStringList pieces = token.split('-', Qt::SkipEmptyParts);
        // A token made only of hyphens has no pieces, and first() must not be called on an empty
        // list.
        if (pieces.isEmpty()) continue;
        // Only the part before the first hyphen counts: "es-mx" is looked up as "es".
        if (const auto found = index.find(pieces.first()); found != index.end()) return *found;
    }
    return std::nullopt;
}

// The keys must be spelled exactly as in kAliases, because the picker looks them up by those names
// and shows the English name alone when one is not found.
const QHash<QString, QString>& endonyms() {
    static const QHash<QString, QString> names = {
        {"Arabic", "العربية"},   {"Chinese", "中文"},        {"French", "Français"},  {"German", "Deutsch"},
        {"Hindi", "हिन्दी"},      {"Italian", "Italiano"},   {"Japanese", "日本語"},  {"Korean", "한국어"},
        {"Polish", "Polski"},    {"Portuguese", "Português"}, {"Russian", "Русский"}, {"Spanish", "Español"},
        {"Turkish", "Türkçe"},   {"Ukrainian", "Українська"}, {"Vietnamese", "Tiếng Việt"},
    };
    return names;
}

}  // namespace quillmore::NativeNotes
