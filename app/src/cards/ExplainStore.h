// The explanation state of every issue the user asked to have explained, shared by all card
// rows: an answer is fetched once per issue, level and explanation language, a request in flight
// is shared, and the 200 keys most recently sent are kept.
#pragma once

#include "engine/EngineClient.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

namespace quillmore {

class ModelState;
class Settings;

class ExplainStore : public QObject {
    Q_OBJECT

public:
    struct Loading {
        bool operator==(const Loading&) const = default;
    };
    using State = std::variant<Explanation, ExplainError, Loading>;
    using Explain = std::function<void(const Issue&, const std::optional<QString>& sentence,
                                       std::function<void(std::variant<Explanation, ExplainError>)>)>;

    static constexpr int kMostKeys = 200;

    explicit ExplainStore(QObject* parent = nullptr) : QObject(parent) {}
    // The app's one store.
    static ExplainStore& shared();

    // Set once checking starts: the engine's explain request, the settings, the sentence of the
    // field that holds an issue now, and the model's state.
    Explain engine;
    Settings* settings = nullptr;
    std::function<std::optional<QString>(const Issue&)> sentence;
    // The language model the answers need; without one, rows offer its setup instead of asking.
    ModelState* model = nullptr;

    // category, original, first suggestion, message, level and explanation language, joined by U+0001.
    QString key(const Issue& issue) const;
    std::optional<State> state(const Issue& issue) const;
    // Asks the engine unless the answer is stored or on its way.
    void request(const Issue& issue);
    // Forgets a failure and asks again.
    void retry(const Issue& issue);

    const QStringList& order() const { return order_; }

signals:
    // Before every change of a state.
    void aboutToChange();
    void changed();

private:
    void store(const QString& key, const State& state);

    QHash<QString, State> states_;
    QStringList order_;
};

}  // namespace quillmore
