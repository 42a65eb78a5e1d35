// The content column's header and card; the rail is its own widget.
#include "settings/SettingsView.h"

#include "settings/SettingsModel.h"
#include "settings/SettingsRail.h"
#include "ui/Sticker.h"
#include "ui/VerticalScroll.h"
#include "widgets/SettingsCaption.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollArea>
#include <QStyleOptionGroupBox>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// The ink rule between the rail and the content.
class Rule : public QWidget {
public:
    explicit Rule(QWidget* parent) : QWidget(parent) { setFixedWidth(2); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::ink.current()); }
};

// The card's content is 8 points inside its edge all round, so square content stays inside the
// 2-point border at the corners of a radius of 20 (the arc comes 5.9 points in there).
constexpr int kCardInset = 8;

// The sections' boxes: a rounded hairline frame, and a title above it in the secondary ink, as
// the sections of this window write their headers. A style sheet would do the same but hand every
// control in the form the application's palette, which is the light one.
class SectionBoxStyle : public QProxyStyle {
public:
    static QFont titleFont() { return Theme::roundedFont(13, Theme::Weight::bold); }
    static constexpr int kTitleGap = 6;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameGroupBox) return QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Theme::hairline.current(), 1.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.75, 0.75, -0.75, -0.75), 12, 12);
        painter->restore();
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) return QProxyStyle::drawComplexControl(control, option, painter, widget);
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(*box);
        frame.rect = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
        drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
        if (box->text.isEmpty()) return;
        painter->save();
        painter->setFont(titleFont());
        painter->setPen(Theme::inkSoft.current());
        painter->drawText(subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget), Qt::AlignLeft | Qt::AlignVCenter,
                          box->text);
        painter->restore();
    }
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) return QProxyStyle::subControlRect(control, option, part, widget);
        const QFontMetrics metrics(titleFont());
        const int titleHeight = box->text.isEmpty() ? 0 : metrics.height() + kTitleGap;
        const QRect frame = option->rect.adjusted(0, titleHeight, 0, 0);
        switch (part) {
            case SC_GroupBoxLabel:
                return QRect(option->rect.left() + 4, option->rect.top(), metrics.horizontalAdvance(box->text) + 2,
                             metrics.height());
            case SC_GroupBoxFrame: return frame;
            case SC_GroupBoxContents: return frame.adjusted(4, 4, -4, -4);
            default: return QProxyStyle::subControlRect(control, option, part, widget);
        }
    }
};

}  // namespace

SettingsView::SettingsView(SettingsModel& model, SettingsServices services, QWidget* parent)
    : QWidget(parent), model_(model), services_(std::move(services)), boxStyle_(new SectionBoxStyle) {
    boxStyle_->setParent(this);
    setFixedSize(kWidth, kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    rail_ = new SettingsRail(model_, this);
    row->addWidget(rail_);
    row->addWidget(new Rule(this));

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 14, 20, 18);
    column->setSpacing(12);
    auto* header = new QVBoxLayout;
    header->setContentsMargins(4, 0, 4, 0);
    header->setSpacing(2);
    title_ = new SettingsCaption(QString(), Theme::ink, content);
    title_->setFont(Theme::roundedFont(20, Theme::Weight::heavy));
    caption_ = new SettingsCaption(QString(), Theme::inkSoft, content);
    caption_->setFont(Theme::roundedFont(12.5, Theme::Weight::semibold));
    header->addWidget(title_);
    header->addWidget(caption_);
    column->addLayout(header);

    card_ = new Sticker(Theme::card, 20, 4, 2, content);
    auto* inside = new QVBoxLayout(card_);
    inside->setContentsMargins(kCardInset, kCardInset, kCardInset, kCardInset);
    // The card's face shows through; the form comes with the first pane shown.
    scroll_ = verticalScroll(new QWidget);
    inside->addWidget(scroll_);
    column->addWidget(card_, 1);
    row->addWidget(content, 1);

    connect(&model_, &SettingsModel::paneChanged, this, &SettingsView::showPane);
    // The form's colours are fixed when it is made: another appearance makes it anew.
    Theme::watchAppearance(this, [this] { showPane(); });
    showPane();
}

QPalette SettingsView::formPalette() {
    // The standard controls (switches, pop-ups, buttons) in the window's colours, light or dark.
    QPalette palette(Theme::card.current(), Theme::card.current());
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, Theme::ink.current());
    palette.setColor(QPalette::Base, Theme::card.current());
    palette.setColor(QPalette::AlternateBase, Theme::paper.current());
    palette.setColor(QPalette::PlaceholderText, Theme::inkSoft.current());
    palette.setColor(QPalette::Highlight, Theme::lilac.strong.current());
    palette.setColor(QPalette::HighlightedText, Theme::card.current());
    QColor disabled = Theme::inkSoft.current();
    disabled.setAlphaF(0.6);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled);
    return palette;
}

void SettingsView::showPane() {
    const SettingsPanes::Info& info = SettingsPanes::info(model_.pane());
    title_->setText(info.title);
    caption_->setText(info.caption);
    QWidget* form = SettingsPaneContent::make(model_.pane(), model_, services_);
    form->setFont(Theme::roundedFont(13, Theme::Weight::medium));
    form->setPalette(formPalette());
    for (QGroupBox* box : form->findChildren<QGroupBox*>()) box->setStyle(boxStyle_);
    // The old form goes at once, so its sections end their passing work (a recording shortcut).
    if (QWidget* old = scroll_->takeWidget()) delete old;
    form_ = form;
    form_->setAutoFillBackground(false);
    scroll_->setWidget(form_);
    scroll_->verticalScrollBar()->setValue(0);
}

void SettingsView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Theme::paper.current()); }

}  // namespace quillmore
