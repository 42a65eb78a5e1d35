// A pastel card: an icon, the sentence, and the button under it.
#include "widgets/ModelNotice.h"

#include "engine/ModelState.h"
#include "preferences/Theme.h"
#include "ui/Controls.h"
#include "ui/Painting.h"
#include "ui/TextLabels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmore {

// Only a reference to `state` is kept, so it must outlive the notice.
ModelNotice::ModelNotice(ModelState& state, QString what, QWidget* parent)
    : QWidget(parent), state_(state), what_(std::move(what)) {
    setObjectName("modelNotice");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    row->addWidget(symbolLabel("cpu", Theme::amber.strong, 22), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(10);
    text_ = plainLabel(QString(), 14, Theme::Weight::bold, Theme::ink);
    text_->setObjectName("modelNoticeText");
    column->addWidget(text_);
    button_ = new StickerButton(ModelState::kSetUp, StickerButtonStyle{.primary = true, .compact = true});
    button_->setObjectName("modelNoticeSetUp");
    column->addWidget(button_, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
    connect(button_, &QAbstractButton::clicked, this, [this] { state_.openSettings(); });
    connect(&state_, &ModelState::changed, this, &ModelNotice::refresh);
    // Comes last because it writes to the label made above. It fills in the text, which is empty
    // until now, and hides the notice straight away if the model is already ready.
    refresh();
}

QString ModelNotice::text() const { return text_->text(); }

void ModelNotice::refresh() {
    text_->setText(what_.isEmpty() ? ModelState::sentence(state_.view()) : ModelState::needs(what_, state_.view()));
    // Renewed with every change of state, so a screen reader gets the sentence that is on display.
    setAccessibleName(text_->text());
    // Shown again only when it was hidden here: a notice not yet placed in a window must not
    // show as a window of its own.
    if (state_.ready()) {
        // Remembers that the notice has to come back. Ready hides it and sets the flag; the next
        // change to not ready shows it and clears the flag. Further changes while not ready then
        // find the flag false and leave visibility alone, so a notice its owner has hidden in the
        // meantime stays hidden.
        hiddenWhileReady_ = true;
        hide();
    } else if (hiddenWhileReady_) {
        hiddenWhileReady_ = false;
        show();
    }
}

void ModelNotice::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = Painting::rounded(Painting::inside(QRectF(rect()), 1), 16);
    // Fill and outline colours are resolved at each paint, so a repaint is enough to pick up a
    // changed appearance.
    painter.fillPath(shape, Theme::amber.pastel.current());
    painter.strokePath(shape, QPen(Painting::withAlpha(Theme::amber.strong.current(), 0.35), 1));
}

}  // namespace quillmore
