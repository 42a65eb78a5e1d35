// The title in 13 points, bold, rounded; the caption in the secondary ink.
#include "widgets/SettingsLabel.h"

#include "widgets/SettingsCaption.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quillmore {

SettingsLabel::SettingsLabel(const QString& title, const std::optional<QString>& caption, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(Theme::roundedFont(13, Theme::Weight::bold));
    // Made even when no caption is given, so setCaption can be called at any time without a null
    // check.
    caption_ = new SettingsCaption(QString(), Theme::inkSoft, this);
    layout->addWidget(title_);
    layout->addWidget(caption_);
    setTitle(title);
    setCaption(caption);
}

void SettingsLabel::setTitle(const QString& title) { title_->setText(title); }

void SettingsLabel::setCaption(const std::optional<QString>& caption) {
    caption_->setText(caption.value_or(QString()));
    // Visibility follows whether a value is present, not its text: an empty string still counts as
    // a caption and keeps its place.
    caption_->setVisible(caption.has_value());
}

QString SettingsLabel::title() const { return title_->text(); }

std::optional<QString> SettingsLabel::caption() const {
    // isHidden tells whether this label itself was hidden. isVisible would also be false while the
    // window is not yet on screen, and a given caption would then be reported as none.
    if (caption_->isHidden()) return std::nullopt;
    return caption_->text();
}

}  // namespace quillmore
