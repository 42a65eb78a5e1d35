// The state of one explain card: what the local model said the text means, the translation into
// the learner's language, and whether it was copied. The explain controller writes it, the card
// view shows it.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <variant>

namespace quillmore {

struct MeaningPhrase {
    QString phrase;
    QString meaning;
    bool operator==(const MeaningPhrase&) const = default;
};

namespace Meaning {
struct Word {
    QString partOfSpeech, meaning, example;
    bool operator==(const Word&) const = default;
};
struct Text {
    QString meaning;
    QList<MeaningPhrase> phrases;
    bool operator==(const Text&) const = default;
};
struct Failed {
    QString message;
    // Asking again can help (not without a model).
    bool retryable = true;
    // Nothing was asked: the model is not ready, and the card offers its setup.
    bool needsModel = false;
    bool operator==(const Failed&) const = default;
};
struct Loading {
    bool operator==(const Loading&) const = default;
};
}  // namespace Meaning
using MeaningOutcome = std::variant<Meaning::Word, Meaning::Text, Meaning::Failed, Meaning::Loading>;

namespace Translation {
struct Done {
    QString text;
    bool operator==(const Done&) const = default;
};
struct Failed {
    QString message;
    bool operator==(const Failed&) const = default;
};
struct Hidden {
    bool operator==(const Hidden&) const = default;
};
struct Loading {
    bool operator==(const Loading&) const = default;
};
}  // namespace Translation
using TranslationOutcome = std::variant<Translation::Done, Translation::Failed, Translation::Hidden, Translation::Loading>;

class ExplainModel : public QObject {
    Q_OBJECT

public:
    // `text` is stored trimmed.
    ExplainModel(const QString& text, const QString& context) : text_(text.trimmed()), context_(context) {}

    const QString& text() const { return text_; }
    const QString& context() const { return context_; }
    const MeaningOutcome& meaning() const { return meaning_; }
    const TranslationOutcome& translation() const { return translation_; }
    qint64 ms() const { return ms_; }
    bool copied() const { return copied_; }
    // Fetched ahead of the user's request; not shown until asked for.
    std::optional<TranslationOutcome> prefetched;

    void setMeaning(MeaningOutcome value) { meaning_ = std::move(value); emit changed(); }
    void setTranslation(TranslationOutcome value) { translation_ = std::move(value); emit changed(); }
    void setMs(qint64 value) { ms_ = value; emit changed(); }
    void setCopied(bool value) { copied_ = value; emit changed(); }

signals:
    void changed();

private:
    QString text_;
    QString context_;
    MeaningOutcome meaning_ = Meaning::Loading{};
    TranslationOutcome translation_ = Translation::Hidden{};
    qint64 ms_ = 0;
    bool copied_ = false;
};

}  // namespace quillmore
