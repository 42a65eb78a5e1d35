// The list comes back from the engine after every change, so the engine decides how a word is
// stored (trimmed, in lower case, once) and a failed request shows as what the engine holds.
#include "vocabulary/DictionaryModel.h"

#include "engine/EngineClient.h"
#include "vocabulary/DictionaryEvents.h"
#include "vocabulary/SettingsLists.h"

#include <QLocale>
#include <QPointer>

namespace quillmore {

DictionaryModel::DictionaryModel(EngineClient& engine, QObject* parent) : QObject(parent), engine_(engine) {
    // A word added from an issue card while the list is shown.
    connect(&engine_, &EngineClient::learnerDataChanged, this, [this](const QString& cmd) {
        if (cmd == "add_word" || cmd == "remove_word") reload();
    });
}

QStringList DictionaryModel::shown(const QString& filter) const {
    const QString trimmed = SettingsLists::trimmedFilter(filter);
    if (trimmed.isEmpty()) return words_;
    const QString needle = QLocale().toLower(trimmed);
    QStringList out;
    for (qsizetype i = 0; i < words_.size(); ++i)
        if (lowered_[i].contains(needle)) out << words_[i];
    return out;
}

void DictionaryModel::setWords(QStringList words) {
    words_ = std::move(words);
    const QLocale locale;
    lowered_.clear();
    lowered_.reserve(words_.size());
    for (const QString& word : words_) lowered_ << locale.toLower(word);
    emit changed();
}

void DictionaryModel::reload() {
    QPointer<DictionaryModel> self(this);
    engine_.listWords([self](QStringList words) {
        if (self) self->setWords(std::move(words));
    });
}

void DictionaryModel::add(const QString& typed) {
    const QString word = typed.trimmed();
    if (word.isEmpty()) return;
    engine_.addWord(word);
    DictionaryEvents::shared().post();
    reload();
}

void DictionaryModel::remove(const QString& word) {
    QStringList kept = words_;
    kept.removeAll(word);
    setWords(std::move(kept));
    QPointer<DictionaryModel> self(this);
    // A removal that succeeded is read back through the engine's change of the learner's data.
    engine_.removeWord(word, [self](bool removed) {
        DictionaryEvents::shared().post();
        if (self && !removed) self->reload();
    });
}

}  // namespace quillmore
