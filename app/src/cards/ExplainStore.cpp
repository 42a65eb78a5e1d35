/*
 * Takes an issue's explanation through its states: request stores Loading under the issue's key,
 * and the engine's callback replaces that with an explanation or an error. The key is computed
 * once per request, so a reply is filed under the level and language in force when it was asked
 * for, even if the settings change meanwhile. Listeners hear aboutToChange before and changed
 * after each change.
 */
#include "cards/ExplainStore.h"

#include "preferences/Settings.h"

#include <QPointer>

namespace quillmore {

ExplainStore& ExplainStore::shared() {
    static ExplainStore* store = new ExplainStore;
    return *store;
}

QString ExplainStore::key(const Issue& issue) const {
    const QString level = settings ? settings->level() : QString();
    const QString native = settings ? settings->nativeLanguage() : QString();
    // With the switch on but no native language set, the key falls back to "English".
    const bool inNative = settings && settings->explainInNativeLanguage() && !native.isEmpty();
    return QStringList{issue.category, issue.original, issue.suggestions.value(0), issue.message, level,
                       inNative ? native : QString("English")}
        .join(QChar(0x0001));
}

std::optional<ExplainStore::State> ExplainStore::state(const Issue& issue) const {
    const auto found = states_.constFind(key(issue));
    if (found == states_.constEnd()) return std::nullopt;
    return *found;
}

void ExplainStore::store(const QString& key, const State& state) {
    emit aboutToChange();
    states_.insert(key, state);
    emit changed();
}

void ExplainStore::request(const Issue& issue) {
    const QString k = key(issue);
    const auto found = states_.constFind(k);
    // A stored error does not block a new request; Loading and a finished explanation do.
    if (found != states_.constEnd() && !std::holds_alternative<ExplainError>(*found)) return;
    if (!engine) {
        store(k, ExplainError{"engine not running"});
        return;
    }
    store(k, Loading{});
    // A key asked for again moves to the end, so the 201st distinct key pushes out the one sent
    // longest ago.
    order_.removeAll(k);
    order_.append(k);
    if (order_.size() > kMostKeys) {
        emit aboutToChange();
        states_.remove(order_.takeFirst());
        emit changed();
    }
    const std::optional<QString> around = sentence ? sentence(issue) : std::nullopt;
    QPointer<ExplainStore> self(this);
    engine(issue, around, [self, k](std::variant<Explanation, ExplainError> result) {
        if (!self) return;
        if (const auto* done = std::get_if<Explanation>(&result))
            self->store(k, *done);
        else
            self->store(k, std::get<ExplainError>(result));
    });
}

void ExplainStore::retry(const Issue& issue) {
    emit aboutToChange();
    states_.remove(key(issue));
    emit changed();
    request(issue);
}

}  // namespace quillmore
