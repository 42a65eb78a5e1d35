// Mint pastel on a rounded rectangle with a faint mint border; 10 points of padding.
#include "updates/UpdateCard.h"

#include "preferences/Theme.h"
#include "ui/Controls.h"
#include "updates/Updater.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace quillmore {

// Ties the card to the updater's available version. The constructor connects to the changed signal
// and calls refresh() once itself, because the signal only covers later changes. refresh() reads
// the version anew each time, and a click goes straight to the updater's checkNow(), so the card
// holds no update state beyond its texts.
UpdateCard::UpdateCard(Updater& updater, QWidget* parent) : QWidget(parent), updater_(updater) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(6);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    headline_ = new QLabel;
    headline_->setFont(Theme::roundedFont(13, Theme::Weight::heavy));
    detail_ = new QLabel("See what's new and install it in a minute.");
    detail_->setFont(Theme::roundedFont(11.5, Theme::Weight::bold));
    detail_->setWordWrap(true);
    // A wrapped line asks for the height its width needs, and so does the card.
    QSizePolicy wrapping(QSizePolicy::Preferred, QSizePolicy::Minimum);
    wrapping.setHeightForWidth(true);
    detail_->setSizePolicy(wrapping);
    setSizePolicy(wrapping);
    for (QLabel* label : {headline_, detail_}) label->setTextFormat(Qt::PlainText);
    QPalette palette = detail_->palette();
    palette.setColor(QPalette::WindowText, Theme::inkSoft.current());
    detail_->setPalette(palette);
    palette.setColor(QPalette::WindowText, Theme::ink.current());
    headline_->setPalette(palette);
    texts->addWidget(headline_);
    texts->addWidget(detail_);
    row->addLayout(texts, 1);
    row->addSpacing(4);
    update_ = new LinkAction("Update");
    row->addWidget(update_, 0, Qt::AlignTop);
    connect(update_, &QAbstractButton::clicked, this, [this] { updater_.checkNow(); });
    connect(&updater_, &Updater::changed, this, [this] { refresh(); });
    refresh();
}

QString UpdateCard::headline() const { return headline_->text(); }

void UpdateCard::refresh() {
    const auto& version = updater_.available();
    setVisible(version.has_value());
    // The card is already hidden here and the headline keeps its last text, so headline() alone
    // doesn't tell whether an update waits.
    if (!version) return;
    headline_->setText(QString("Quillmore %1 is available").arg(*version));
    // Reads the headline back from its label, so it must follow setText(), or screen readers would
    // hear the previous version.
    setAccessibleName(headline_->text() + ". " + detail_->text());
}

void UpdateCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the border's outer half
    // inside the widget. At a width of 200 the path runs from 0.5 to 199.5.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(shape, Theme::mint.pastel.current());
    QColor border = Theme::mint.strong.current();
    border.setAlphaF(0.35);
    painter.strokePath(shape, QPen(border, 1));
}

}  // namespace quillmore
