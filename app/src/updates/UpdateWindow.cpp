// Closing the window while an update waits counts as "Later".
#include "updates/UpdateWindow.h"

#include "preferences/Theme.h"
#include "ui/Controls.h"
#include "widgets/AppChip.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quillmore {

// Shows each stage of an update in one reused window. showState() swaps the texts and replaces the
// buttons, so the show methods connect their buttons only after calling it. While an offer is
// open, reply_ holds the way to answer it; answer() and closeEvent() take it out before calling
// it, and dismiss() drops it, so one offer gets at most one answer.
UpdateWindow::UpdateWindow(QWidget* parent) : StickerWindow(parent) {
    setWindowTitle("Software Update");
    setFixedWidth(460);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Theme::paper.current());
    setPalette(palette);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(14);
    header->addWidget(new AppChip(44), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    title_ = new QLabel;
    title_->setFont(Theme::roundedFont(16, Theme::Weight::heavy));
    title_->setWordWrap(true);
    message_ = new QLabel;
    message_->setFont(Theme::roundedFont(13, Theme::Weight::medium));
    message_->setWordWrap(true);
    for (QLabel* label : {title_, message_}) label->setTextFormat(Qt::PlainText);
    texts->addWidget(title_);
    texts->addWidget(message_);
    header->addLayout(texts, 1);
    layout->addLayout(header);
    notes_ = new QPlainTextEdit;
    notes_->setReadOnly(true);
    notes_->setFixedHeight(140);
    layout->addWidget(notes_);
    buttonRow_ = new QHBoxLayout;
    buttonRow_->addStretch(1);
    layout->addLayout(buttonRow_);
}

void UpdateWindow::showState(const QString& title, const QString& message, const QString& notes,
                             const QStringList& buttons) {
    title_->setText(title);
    message_->setText(message);
    notes_->setPlainText(notes);
    notes_->setVisible(!notes.isEmpty());
    // A button may be the one whose click led here: it goes once its click has been handled.
    for (StickerButton* button : buttons_) {
        // Deletion waits for the event loop, and a button still visible would take up room when
        // adjustSize() runs below.
        button->hide();
        button->deleteLater();
    }
    buttons_.clear();
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // The last button is the primary one: "Install Update" at index 1 of two, or a lone "OK"
        // at index 0.
        const bool primary = i == buttons.size() - 1;
        auto* button = new StickerButton(buttons[i], StickerButtonStyle{primary, true, false, std::nullopt});
        buttonRow_->addWidget(button);
        buttons_.append(button);
    }
    adjustSize();
    present();
}

void UpdateWindow::showUpdateFound(const UpdateItem& item, const QString& currentVersion,
                                   std::function<void(bool)> reply) {
    reply_ = std::move(reply);
    showState("A new version of Quillmore is available",
              "Quillmore " + item.displayVersion + " is available; you have " + currentVersion +
                  ". Would you like to install it now?",
              item.notes, {"Later", "Install Update"});
    // The indexes follow the order of the list passed above: 0 is "Later", 1 is "Install Update".
    connect(buttons_[0], &QAbstractButton::clicked, this, [this] { answer(false); });
    connect(buttons_[1], &QAbstractButton::clicked, this, [this] { answer(true); });
}

void UpdateWindow::showUpToDate(const QString& currentVersion) {
    showState("You're up to date", "Quillmore " + currentVersion + " is the newest version.", {}, {"OK"});
    connect(buttons_[0], &QAbstractButton::clicked, this, &QWidget::close);
}

// The empty list removes the old buttons, so a second click on "Install Update" isn't possible
// while a stage is shown.
void UpdateWindow::showProgress(const QString& stage) { showState("Software Update", stage, {}, {}); }

void UpdateWindow::showError(const QString& message) {
    showState("Update failed", message, {}, {"OK"});
    connect(buttons_[0], &QAbstractButton::clicked, this, &QWidget::close);
}

void UpdateWindow::dismiss() {
    // Cleared before close(), or closeEvent() would send a "Later" for an offer that the caller
    // itself has withdrawn.
    reply_ = nullptr;
    close();
}

QString UpdateWindow::title() const { return title_->text(); }
QString UpdateWindow::message() const { return message_->text(); }

QStringList UpdateWindow::buttons() const {
    QStringList texts;
    for (const StickerButton* button : buttons_) texts << button->text();
    return texts;
}

void UpdateWindow::answer(bool install) {
    // Taking the reply out first means the close() below finds nothing left to answer in
    // closeEvent(). The local copy also keeps the function alive if the call leads to another
    // offer that sets reply_ again.
    auto reply = std::exchange(reply_, nullptr);
    // Only "Later" closes the window; after "Install Update" it stays open for the progress that
    // follows.
    if (!install) close();
    if (reply) reply(install);
}

void UpdateWindow::closeEvent(QCloseEvent* event) {
    // Empty after an answer or dismiss(), so those closings send nothing. It is emptied before the
    // call, so a reply that closes the window again can't answer twice.
    if (auto reply = std::exchange(reply_, nullptr)) reply(false);
    StickerWindow::closeEvent(event);
}

}  // namespace quillmore
