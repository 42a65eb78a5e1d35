// The rewrite card's content: a header with the style's time, the four style chips, the current
// style's rewrite with its new words marked (or its progress, its error, or the note that nothing
// changed), and Copy and Replace. It shows its model and reports the user's choices through its
// actions; it writes only the model's showRemoved and copied flags and the clipboard.
#pragma once

#include "cards/RewriteDiff.h"
#include "cards/RewriteModel.h"
#include "preferences/Theme.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;

namespace quillmore {

class WindowDragHandle;

struct RewriteCardActions {
    std::function<void(RewriteStyle)> pick = [](RewriteStyle) {};
    std::function<void(const QString&)> replace = [](const QString&) {};
    std::function<void()> close = [] {};
    std::function<void()> moved = [] {};
    // Settings on its AI model pane.
    std::function<void()> setUpModel = [] {};
};

class RewriteCardView : public QWidget {
    Q_OBJECT

public:
    RewriteCardView(std::shared_ptr<RewriteModel> model, RewriteCardActions actions, QWidget* parent = nullptr);

    // 400 points wide, as tall as the content needs (with the drop face below it).
    QSize fittingSize() const;
    QSize sizeHint() const override { return fittingSize(); }

    QString subtitle() const;
    // The texts shown below the picker, top to bottom: labels and buttons.
    QStringList contentTexts() const;
    // The button or link labelled `text`; none when there is none.
    QAbstractButton* button(const QString& text) const;
    QAbstractButton* chip(RewriteStyle style) const;
    QAbstractButton* closeButton() const { return close_; }
    bool noteShown() const;
    // The height of the rewrite's scroll area; 0 without a changed result.
    int resultHeight() const;
    // The rewrite as shown, with its marks.
    const QList<RewriteDiff::Run>& shownRuns() const { return runs_; }

    static QString label(RewriteStyle style);
    static Hue hue(RewriteStyle style);
    // "Natural · writing…", "Natural · 999 ms", "Natural · 1.0 s", "Natural".
    static QString subtitleFor(RewriteStyle style, const RewriteOutcome& outcome);
    // "Rewriting 6 characters in natural style…", counting user-perceived characters.
    static QString loadingText(const QString& original, RewriteStyle style);
    static QString unchangedText(RewriteStyle style);
    // The scroll area's height for the shown text: one more line of 6 points, at most 260.
    static int resultHeightFor(const QString& shown);

    static constexpr int kWidth = 400;
    static constexpr int kPadding = 14;
    static constexpr int kDrop = 5;
    static constexpr int kTextWidth = 348;
    static constexpr int kMostResultHeight = 260;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild();
    QWidget* header();
    QWidget* picker();
    QWidget* content();
    QWidget* footer();

    std::shared_ptr<RewriteModel> model_;
    RewriteCardActions actions_;
    WindowDragHandle* drag_ = nullptr;
    QPointer<QWidget> body_;
    QLabel* subtitle_ = nullptr;
    QLabel* note_ = nullptr;
    QAbstractButton* close_ = nullptr;
    QAbstractButton* replace_ = nullptr;
    QWidget* result_ = nullptr;
    QWidget* content_ = nullptr;
    QList<RewriteDiff::Run> runs_;
};

}  // namespace quillmore
