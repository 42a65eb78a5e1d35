// The setup's try-it step: a practice e-mail with two marked mistakes; pointing at one opens a
// small card with its fix, and Fix writes it in. Its state is the step's own and starts afresh
// each time the step is made.
#pragma once

#include "onboarding/SetupModel.h"

#include <QList>
#include <QSet>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QVBoxLayout;

namespace quillmore {

class DefaultAction;
class Scheduler;

namespace tryit {

struct Mistake {
    QString original;
    QString fix;
    QString category;
    QString rule;
};
const QList<Mistake>& mistakes();

// What is fixed, which card is open, and which fixed word is still lit.
struct State {
    QSet<int> fixed;
    std::optional<int> open;
    std::optional<int> glow;

    // Pointing at or clicking a word that is not fixed opens its card.
    void point(int index);
    // Writes the fix in; the card of the next mistake opens by itself.
    void fix(int index);
    // The light of a fix goes out, unless a later fix has lit another word.
    void endGlow(int index);
    bool isLit(int index) const;
    bool pointed() const { return open.has_value() || !fixed.isEmpty(); }
    bool allFixed() const { return fixed.size() == mistakes().size(); }
};

// "Fix both mistakes (1 of 2)".
QString progressTitle(const State& state);

}  // namespace tryit

class TryItStep : public QWidget {
    Q_OBJECT

public:
    static constexpr int kGlowMs = 1200;
    TryItStep(SetupModel& model, Scheduler& scheduler, DefaultAction& defaultAction,
              std::optional<int> open = std::nullopt, QWidget* parent = nullptr);
    const tryit::State& state() const { return state_; }
    // The native-language note of a mistake's card, if any.
    std::optional<QString> note(int index) const;

private:
    class Word;
    void point(int index);
    void fix(int index);
    void refresh();

    SetupModel& model_;
    Scheduler& scheduler_;
    DefaultAction& defaultAction_;
    tryit::State state_;
    QList<Word*> words_;
    QVBoxLayout* below_;
    QHBoxLayout* tasks_;
    QHBoxLayout* buttons_;
};

}  // namespace quillmore
