// The explain card's content: the text as title when it is a word, what the local model says it
// means, and on demand its translation into the learner's language, with read-aloud, copy, retry,
// a way to the settings and a close button. It shows its model and the settings and reports the
// user's choices through its actions; it writes only the model's copied flag and the clipboard.
#pragma once

#include "cards/ExplainModel.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;

namespace quillmore {

class Settings;

struct ExplainCardActions {
    std::function<void()> retry = [] {};
    std::function<void()> translate = [] {};
    std::function<void()> listen = [] {};
    std::function<void()> openSettings = [] {};
    // Settings on its AI model pane.
    std::function<void()> setUpModel = [] {};
    std::function<void()> close = [] {};
};

class ExplainCardView : public QWidget {
    Q_OBJECT

public:
    ExplainCardView(std::shared_ptr<ExplainModel> model, Settings& settings, std::optional<QString> shortcutLabel,
                    ExplainCardActions actions, QWidget* parent = nullptr);

    // The card's size for its content: 360 points wide, as tall as the content needs.
    QSize fittingSize() const;
    QSize sizeHint() const override { return fittingSize(); }

    QString title() const;
    QString subtitle() const;
    // The texts shown below the header, top to bottom: labels, buttons and tags.
    QStringList contentTexts() const;
    // The button or link labelled `text` below the header; none when there is none.
    QAbstractButton* button(const QString& text) const;
    QAbstractButton* listenButton() const { return listen_; }
    QAbstractButton* closeButton() const { return close_; }

    // The learner's language as the card names it: the setting without spaces and tabs at its ends.
    static QString language(const QString& nativeLanguage);
    // "Explaining…", "noun · 850 ms", "In plain English · 1.0 s", "Meaning".
    static QString subtitleFor(const MeaningOutcome& meaning, qint64 ms);
    // A word while loading: fewer than five pieces between white space.
    static bool isWord(const ExplainModel& model);

    static constexpr int kWidth = 360;
    static constexpr int kPadding = 14;
    static constexpr int kDrop = 5;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuild();
    QWidget* content();
    QWidget* translationRow();

    std::shared_ptr<ExplainModel> model_;
    Settings& settings_;
    std::optional<QString> shortcutLabel_;
    ExplainCardActions actions_;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QAbstractButton* listen_ = nullptr;
    QAbstractButton* close_ = nullptr;
    QPointer<QWidget> body_;
};

}  // namespace quillmore
