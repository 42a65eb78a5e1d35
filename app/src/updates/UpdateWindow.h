// The updater's own window: what it found (with the notes of the new version) and the choice to
// install it now or later, the progress of a download and installation, that the app is up to
// date, or why an update failed. Texts from the feed are shown as plain text.
#pragma once

#include "ui/Motion.h"
#include "updates/FeedUpdater.h"

class QLabel;
class QPlainTextEdit;
class QHBoxLayout;

namespace quillmore {

class StickerButton;

class UpdateWindow final : public StickerWindow, public UpdateUserDriver {
    Q_OBJECT

public:
    explicit UpdateWindow(QWidget* parent = nullptr);

    void showUpdateFound(const UpdateItem& item, const QString& currentVersion,
                         std::function<void(bool install)> reply) override;
    void showUpToDate(const QString& currentVersion) override;
    void showProgress(const QString& stage) override;
    void showError(const QString& message) override;
    void dismiss() override;

    QString title() const;
    QString message() const;
    QStringList buttons() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showState(const QString& title, const QString& message, const QString& notes, const QStringList& buttons);
    void answer(bool install);

    QLabel* title_;
    QLabel* message_;
    QPlainTextEdit* notes_;
    QHBoxLayout* buttonRow_;
    QList<StickerButton*> buttons_;
    std::function<void(bool)> reply_;
};

}  // namespace quillmore
