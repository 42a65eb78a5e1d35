// The content of the selection-check result panel: the corrected passage with a row for each of
// its first corrections and the Close, Copy and Replace buttons; a lone checkmark when nothing
// was found; or a notice when the passage was not checked. A passage checked by the rules alone
// says so under its result, and one where they found nothing is not called free of mistakes.
#pragma once

#include "engine/Models.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

namespace quillmore {

class Pasteboard;
class WindowDragHandle;

class CorrectionView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 420;
    static constexpr int kListedIssues = 8;
    static constexpr int kDrop = 5;  // the card's shadow below its face

    CorrectionView(QString original, QString corrected, QList<Issue> issues, std::optional<QString> notice,
                   std::optional<QString> rulesOnly, Pasteboard& pasteboard, std::function<void(const QString&)> replace, std::function<void()> close,
                   QWidget* parent = nullptr);

    const QString& original() const { return original_; }
    const QString& corrected() const { return corrected_; }
    // What an issue's row is titled: its words, then " → " and the first suggestion, if any.
    static QString rowTitle(const Issue& issue);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString original_;
    QString corrected_;
    QAbstractButton* replaceButton_ = nullptr;
    WindowDragHandle* drag_ = nullptr;
};

}  // namespace quillmore
