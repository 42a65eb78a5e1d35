// CLD2 reports up to three languages with the percentage of the text's bytes in each; that
// percentage / 100 is the probability. "un" (unknown) is no language. English is given as the
// expected language: without it, short English with a few misspellings is often taken for
// another language ("I recieve teh letter." for Sundanese), and its findings would be dropped.
#include "platform/linux/Cld2Recognizer.h"

#include <cstdio>  // the CLD2 header uses FILE without including it
#include <cld2/public/compact_lang_det.h>
#include <cld2/public/encodings.h>

#include <algorithm>

namespace quillmore {
namespace {

struct Summary {
    CLD2::Language top = CLD2::UNKNOWN_LANGUAGE;
    CLD2::Language languages[3] = {CLD2::UNKNOWN_LANGUAGE, CLD2::UNKNOWN_LANGUAGE, CLD2::UNKNOWN_LANGUAGE};
    int percents[3] = {0, 0, 0};
};

Summary summarise(const QString& text, int flags) {
    const QByteArray utf8 = text.toUtf8();
    Summary summary;
    double scores[3];
    int textBytes = 0;
    bool reliable = false;
    int validPrefix = 0;
    const CLD2::CLDHints hints{nullptr, nullptr, CLD2::UNKNOWN_ENCODING, CLD2::ENGLISH};
    summary.top = CLD2::ExtDetectLanguageSummaryCheckUTF8(utf8.constData(), int(utf8.size()), true, &hints, flags,
                                                          summary.languages, summary.percents, scores, nullptr,
                                                          &textBytes, &reliable, &validPrefix);
    return summary;
}

std::optional<QString> codeOf(CLD2::Language language) {
    if (language == CLD2::UNKNOWN_LANGUAGE || language == CLD2::TG_UNKNOWN_LANGUAGE) return std::nullopt;
    const QString code = QString::fromLatin1(CLD2::LanguageCode(language));
    if (code.isEmpty() || code == "un") return std::nullopt;
    return code;
}

}  // namespace

std::optional<QString> Cld2Recognizer::dominantLanguage(const QString& text) {
    // Best effort: a short line in one script still gets its language.
    return codeOf(summarise(text, CLD2::kCLDFlagBestEffort).top);
}

QList<LanguageHypothesis> Cld2Recognizer::hypotheses(const QString& text, int count) {
    const Summary summary = summarise(text, 0);
    QList<LanguageHypothesis> found;
    for (int i = 0; i < 3 && found.size() < count; ++i) {
        const std::optional<QString> code = codeOf(summary.languages[i]);
        if (code && summary.percents[i] > 0) found.append({*code, std::clamp(summary.percents[i], 0, 100) / 100.0});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.probability > b.probability; });
    return found;
}

}  // namespace quillmore
