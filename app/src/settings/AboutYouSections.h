// The "About you" pane: the English level as five cards with the chosen level's sentence under
// them, and the native language with its two switches, whose titles and captions name the
// language (or ask for one) and which stay disabled while none is set.
#pragma once

#include "learner/EnglishLevel.h"
#include "ui/Controls.h"

#include <QWidget>

#include <functional>

class QCheckBox;

namespace quillmore {

class NativeLanguagePicker;
class Settings;
class SettingsCaption;
class SettingsLabel;

// One card per level, in table order; pressing one stores its code.
class LevelCards : public QWidget {
    Q_OBJECT

public:
    class Card : public PressableButton {
    public:
        Card(EnglishLevel level, QWidget* parent);
        const EnglishLevel& level() const { return level_; }
        void setSelected(bool selected);
        bool isSelected() const { return isChecked(); }
        QSize sizeHint() const override;
        QSize minimumSizeHint() const override;

    protected:
        void paintContent(QPainter& painter, const QRectF& rect) override;
        void nextCheckState() override {}

    private:
        EnglishLevel level_;
    };

    LevelCards(std::function<QString()> level, std::function<void(const QString&)> setLevel, QWidget* parent = nullptr);
    // Shows the bound level again.
    void refresh();
    const QList<Card*>& cards() const { return cards_; }

private:
    std::function<QString()> level_;
    QList<Card*> cards_;
};

class AboutYouSections : public QWidget {
    Q_OBJECT

public:
    // Longer native-language names are shown cut to this many characters, with an ellipsis.
    static constexpr int kShownLanguageLength = 40;

    explicit AboutYouSections(Settings& settings, QWidget* parent = nullptr);

    // The stored native language trimmed, or the canonical name of the language it names; empty
    // when none is set.
    static QString language(const QString& stored);
    // The caption under the cards; none for a level outside the table.
    static std::optional<QString> levelCaption(const QString& level);

    LevelCards* levelCards() const { return cards_; }
    SettingsCaption* levelCaptionLabel() const { return levelCaption_; }
    NativeLanguagePicker* picker() const { return picker_; }
    SettingsLabel* notesLabel() const { return notesLabel_; }
    QCheckBox* notesToggle() const { return notesToggle_; }
    SettingsLabel* explainLabel() const { return explainLabel_; }
    QCheckBox* explainToggle() const { return explainToggle_; }

private:
    void refresh();

    Settings& settings_;
    LevelCards* cards_;
    SettingsCaption* levelCaption_;
    NativeLanguagePicker* picker_;
    SettingsLabel* notesLabel_;
    QCheckBox* notesToggle_;
    SettingsLabel* explainLabel_;
    QCheckBox* explainToggle_;
};

}  // namespace quillmore
