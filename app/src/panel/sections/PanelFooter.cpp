/*
 * Lays out the progress link and the shortcut caps on one or two lines. The constructor makes both
 * lines and an empty keys_ row; refresh() fills that row when a label has changed, adds up its
 * width, and moves it to the first line if it fits beside the link or to the second if not. shown_
 * holds the labels last built and is what lets an unchanged refresh end early.
 */
#include "panel/sections/PanelFooter.h"

#include "panel/MenuPanelModel.h"
#include "panel/MenuPanelRules.h"
#include "panel/PanelBlocks.h"
#include "panel/sections/SectionParts.h"
#include "ui/Controls.h"

namespace quillmore {

using SectionParts::hbox;
using SectionParts::kPadding;

PanelFooter::PanelFooter(MenuPanelModel& model, SectionKit& kit, QWidget* parent) : QWidget(parent), kit_(kit) {
    setObjectName("footer");
    auto* lines = SectionParts::vbox(this, 4);
    lines->setContentsMargins(2, 0, kPadding + 2, 0);
    lead_ = new QWidget(this);
    auto* lead = hbox(lead_, 4);
    // The click captures the model by reference, so the model must outlive the footer.
    auto* progress = SectionParts::link(lead_, "Your progress", {}, [&model] { model.progress(); });
    progress->setObjectName("progressLink");
    lead->addWidget(progress);
    lead->addWidget(SectionParts::symbolLabel(lead_, "arrow-right", Theme::link.current(), 10));
    firstLine_ = new QHBoxLayout;
    firstLine_->setSpacing(4);
    firstLine_->addWidget(lead_);
    firstLine_->addStretch();
    lines->addLayout(firstLine_);
    secondLine_ = new QHBoxLayout;
    secondLine_->addStretch();
    lines->addLayout(secondLine_);
    keys_ = new QWidget(this);
    keys_->setObjectName("footerKeys");
    hbox(keys_, 4);
    firstLine_->addWidget(keys_);
}

void PanelFooter::refresh(const std::optional<QString>& showAtCaret, const std::optional<QString>& acceptAtCaret) {
    // shown_ is empty until the first call, so that call goes on even when both labels are absent.
    // Later calls with equal labels stop here.
    if (shown_ && shown_->first == showAtCaret && shown_->second == acceptAtCaret) return;
    shown_ = {showAtCaret, acceptAtCaret};
    QLayout* row = keys_->layout();
    // takeAt() hands over the layout item but not its widget, so the two are freed separately. The
    // widget is hidden at once because deleteLater() waits for the event loop, and the old cap
    // would otherwise stay visible beside the new one. The spacer between the pairs has no widget.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // Measured from the parts: new children of a shown panel stay hidden until the layout runs.
    int keysWidth = 0;
    const auto pair = [&](const QString& keysText, const QString& word, const QString& name, const QString& does) {
        auto* cap = new KeyCap(keysText, keys_);
        cap->setObjectName(name);
        cap->setAccessibleName(does + ": " + keysText);
        row->addWidget(cap);
        auto* text = kit_.label(keys_, 10, SectionParts::semibold, Theme::inkSoft);
        text->setText(word);
        row->addWidget(text);
        // Adds the cap, a gap of 4 and the word, with 8 before a second pair: the row's spacing of
        // 4 and the 4 added below. Caps of 30 and 40 with words of 20 and 35 give 54, then 54 + 8
        // + 79 = 141.
        keysWidth += (keysWidth ? 8 : 0) + cap->sizeHint().width() + 4 + text->sizeHint().width();
    };
    if (showAtCaret) pair(*showAtCaret, "fix", "fixKeys", "Show the fix at the caret");
    if (acceptAtCaret) {
        if (showAtCaret) static_cast<QHBoxLayout*>(row)->addSpacing(4);
        pair(*acceptAtCaret, "accept", "acceptKeys", "Accept the first fix at the caret");
    }
    // The last 4 stands for the extra 2 at the left and right in the footer's margins. The 4 in
    // the next line is the first line's spacing between the link and the caps.
    const int room = MenuPanelRules::kCardWidth - 2 * kPadding - 4;
    const bool fits = lead_->sizeHint().width() + 4 + keysWidth <= room;
    // The caps may be on either line from the last call, so they are taken off both before being
    // added to one. Both lines have a stretch before them, which keeps the caps at the right.
    firstLine_->removeWidget(keys_);
    secondLine_->removeWidget(keys_);
    (fits ? firstLine_ : secondLine_)->addWidget(keys_);
}

}  // namespace quillmore
