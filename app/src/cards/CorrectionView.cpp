/*
 * Lays out the result of a selection check as one of three bodies: a notice, the corrected text
 * with its issue rows, or a verdict that nothing was found. The constructor makes that choice
 * once, and the same conditions decide whether Copy and Replace exist. The buttons call the
 * closures passed in, and Return goes through the Replace button, so mouse and keyboard take the
 * same path. A drag handle lies under the other widgets and fills the view.
 */
#include "cards/CorrectionView.h"

#include "cards/WindowDragHandle.h"
#include "platform/Pasteboard.h"
#include "preferences/Theme.h"
#include "ui/Controls.h"
#include "ui/Sticker.h"
#include "widgets/CardParts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// Text from the checked passage reaches these labels, so the format is fixed to plain: a passage
// with "<i>" in it shows those characters. Wrapping lets long text grow downwards within the fixed
// width.
QLabel* label(const QString& text, qreal size, Theme::Weight weight, DynamicColor color, QWidget* parent) {
    auto* shown = new QLabel(text, parent);
    shown->setTextFormat(Qt::PlainText);
    shown->setFont(Theme::roundedFont(size, weight));
    QPalette palette = shown->palette();
    palette.setColor(QPalette::WindowText, color.current());
    shown->setPalette(palette);
    shown->setWordWrap(true);
    return shown;
}

// The corrected text on a raised face: the face over its offset shadow, outlined.
QWidget* correctedText(const QString& text, QWidget* parent) {
    auto* face = new Sticker(Theme::card, 16, 3, 2, parent);
    auto* layout = new QVBoxLayout(face);
    layout->setContentsMargins(12, 12, 12, 12);
    QLabel* shown = label(text, 14, Theme::Weight::medium, Theme::ink, face);
    // Lets the user select part of the corrected text with the mouse; the Copy button takes the
    // whole.
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(shown);
    return face;
}

// A dot in the kind's colour beside an issue row. It has no signals or slots, so it does without
// Q_OBJECT.
class KindDot : public QWidget {
public:
    KindDot(QColor color, QWidget* parent) : QWidget(parent), color_(color) { setFixedSize(9, 14); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        // The dot fills the lower 9 of the widget's 14 pixels. The 5 above it bring it down
        // towards the middle of the title's first line, as the row aligns it to the top.
        painter.drawEllipse(QRectF(0, 5, 9, 9));
    }

private:
    QColor color_;
};

QWidget* issueRow(const Issue& issue, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addWidget(new KindDot(Theme::hueForKind(issue.kind).strong.current(), row), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(label(CorrectionView::rowTitle(issue), 13, Theme::Weight::bold, Theme::ink, row));
    if (!issue.message.isEmpty())
        column->addWidget(label(issue.message, 12, Theme::Weight::medium, Theme::inkSoft, row));
    // The stretch gives the text all the width the dot leaves, so that it wraps as late as
    // possible.
    line->addLayout(column, 1);
    return row;
}

}  // namespace

QString CorrectionView::rowTitle(const Issue& issue) {
    // For an original "teh": no suggestions give "teh", a first suggestion "the" gives "teh →
    // the", and an empty one gives "teh → (remove)". Further suggestions are not shown.
    if (issue.suggestions.isEmpty()) return issue.original;
    const QString& first = issue.suggestions.first();
    return issue.original + " \u2192 " + (first.isEmpty() ? QString("(remove)") : first);
}

CorrectionView::CorrectionView(QString original, QString corrected, QList<Issue> issues,
                               std::optional<QString> notice, std::optional<QString> rulesOnly,
                               Pasteboard& pasteboard,
                               std::function<void(const QString&)> replace, std::function<void()> close,
                               QWidget* parent)
    : QWidget(parent), original_(std::move(original)), corrected_(std::move(corrected)) {
    // The width is fixed before the contents are added, so the adjustSize call in
    // CorrectionPanelController::show has only the height to work out.
    setFixedWidth(kWidth);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    // Frameless like every card: the user moves it by its face.
    drag_ = new WindowDragHandle(this);
    auto* stack = new QVBoxLayout(this);
    // The bottom margin is 16 + 5 = 21, which keeps the contents as far from the face's lower edge
    // as from its other edges, with the shadow below.
    stack->setContentsMargins(16, 16, 16, 16 + kDrop);
    stack->setSpacing(12);

    // A notice wins over everything else: issues passed along with it are not listed, and neither
    // Copy nor Replace is made.
    if (notice) {
        stack->addWidget(label("Not checked", 16, Theme::Weight::heavy, Theme::ink, this));
        stack->addWidget(label(*notice, 13, Theme::Weight::medium, Theme::inkSoft, this));
    } else if (!issues.isEmpty()) {
        stack->addWidget(label("Suggested text", 12, Theme::Weight::heavy, Theme::inkSoft, this));
        stack->addWidget(correctedText(corrected_, this));
        // With 12 issues the first 8 get a row. The corrected text above is shown as it was passed
        // in, whatever the number of rows.
        for (qsizetype i = 0; i < std::min<qsizetype>(issues.size(), kListedIssues); ++i)
            stack->addWidget(issueRow(issues[i], this));
    } else {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(new IconChip("check", Theme::mint.pastel, 32, this), 0, Qt::AlignVCenter);
        // The rules alone finding nothing says nothing of what only the AI check finds.
        const QString verdict = rulesOnly ? "The spelling and grammar rules found no mistakes." : "No mistakes found.";
        row->addWidget(label(verdict, 16, Theme::Weight::heavy, Theme::ink, this), 1, Qt::AlignVCenter);
        stack->addLayout(row);
    }
    // Stands under the issue rows as well as under the verdict, but not under a notice.
    if (!notice && rulesOnly) stack->addWidget(label(*rulesOnly, 13, Theme::Weight::medium, Theme::inkSoft, this));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    auto* closeButton = new StickerButton("Close", StickerButtonStyle{false, true}, this);
    connect(closeButton, &QAbstractButton::clicked, this, [close] { close(); });
    buttons->addWidget(closeButton, 0, Qt::AlignVCenter);
    if (!notice && !issues.isEmpty()) {
        auto* copy = new StickerButton("Copy", StickerButtonStyle{false, true}, this);
        // The pasteboard is captured by reference, so it has to outlive this view.
        connect(copy, &QAbstractButton::clicked, this, [this, &pasteboard] { pasteboard.setText(corrected_); });
        buttons->addWidget(copy, 0, Qt::AlignVCenter);
        // Made only where there is a correction to insert; otherwise replaceButton_ stays null,
        // which keyPressEvent tests for.
        replaceButton_ = new StickerButton("Replace selection", StickerButtonStyle{true, true}, this);
        connect(replaceButton_, &QAbstractButton::clicked, this, [this, replace] { replace(corrected_); });
        buttons->addWidget(replaceButton_, 0, Qt::AlignVCenter);
    }
    stack->addLayout(buttons);
}

void CorrectionView::paintEvent(QPaintEvent*) { cardparts::paintCardFace(*this, kDrop); }

void CorrectionView::resizeEvent(QResizeEvent* event) {
    // The handle has the size of the whole view, so it is lowered beneath its siblings; on top of
    // them it would take the clicks meant for the buttons.
    drag_->setGeometry(rect());
    drag_->lower();
    QWidget::resizeEvent(event);
}

// Return is the default button's key.
void CorrectionView::keyPressEvent(QKeyEvent* event) {
    // Both the main Return key and the keypad's Enter count. Without a Replace button they go to
    // the base class like other keys.
    if (replaceButton_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        replaceButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace quillmore
