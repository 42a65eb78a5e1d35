// The "Words you lean on" card of the progress window's insights tab: the weak-word groups the
// learner used more than usual in the last two weeks, with their rates, trend and alternatives.
// It only draws the engine's profile and computes no rates of its own; it shows nothing while
// there is no profile. Placed with VocabInsightsSection(engine); the tab calls reload() each
// time the progress window publishes its practice profile (the section also loads once when
// first shown).
#pragma once

#include "preferences/Theme.h"
#include "vocabulary/VocabInsightsModel.h"

#include <QWidget>

class QVBoxLayout;

namespace quillmore {

class EngineClient;

class VocabInsightsSection : public QWidget {
    Q_OBJECT

public:
    explicit VocabInsightsSection(EngineClient& engine, QWidget* parent = nullptr);

    VocabInsightsModel& vocab() { return vocab_; }
    // Fetches the vocabulary profile again.
    void reload();
    // The card's texts from top to bottom, for the tests and the accessibility tree.
    QStringList texts() const;

    // "3.5 per 1k · usual 1.0"
    static QString rateText(const VocabGroup& group);
    // The first three alternatives, spaced by a middle dot.
    static QString swapsText(const VocabGroup& group);
    // The one line shown while no group is reported.
    static QString emptyText(const VocabProfile& profile);
    // The symbol, word and hue of a trend.
    struct Trend {
        const char* symbol;
        const char* word;
        Hue hue;
    };
    static Trend trend(const QString& trend);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    EngineClient& engine_;
    VocabInsightsModel vocab_;
    QVBoxLayout* layout_;
    QWidget* card_ = nullptr;
    bool loaded_ = false;
};

}  // namespace quillmore
