// The gym's question card, pills and attempt detail.
#include "chat/ChatGym.h"

#include "base/Formatting.h"
#include "chat/ChatModel.h"
#include "chat/ChatText.h"
#include "ui/Controls.h"
#include "ui/EqualDigits.h"
#include "ui/Painting.h"
#include "ui/Spinner.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "ui/VerticalScroll.h"
#include "widgets/CardParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// Shows the attempts at the latest question, with one of them in detail, and builds the whole view
// again from the chat model at each refresh(). What survives a rebuild is the viewed index and the
// attempt count it was picked against. A click on a pill goes through view(), which stores the
// index and refreshes; displayed() turns that index into the one detail() draws. The buttons under
// the detail change the model, not this widget, so a caller has to run refresh() when the model
// changes.
Sticker* sticker(DynamicColor fill) {
    auto* face = new Sticker(fill, 16, 3, 2);
    face->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return face;
}

QString scorePart(const ChatAttempt& attempt) {
    // A score wins over an error, and an attempt with neither shows an ellipsis, so a pill reads
    // "· 7", "· !" or "· …".
    if (auto score = attempt.score()) return QString::fromUtf8("\u00B7 ") + Formatting::integer(*score);
    return QString::fromUtf8(attempt.error ? "\u00B7 !" : "\u00B7 \u2026");
}

class Pill : public PressableButton {
public:
    Pill(QString label, bool improved, bool current)
        : PressableButton(PressableStyle{0.94, 0}), label_(std::move(label)), improved_(improved), current_(current) {
        setText(label_);
        setAccessibleName(label_);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFont font = Theme::roundedFont(11, Theme::Weight::heavy);
        const QFontMetricsF metrics(font);
        const qreal arrow = improved_ ? 3 + 9 : 0;
        // These sums mirror paintContent(): 9 of padding on each side, 3 spare pixels around the
        // face and, for an improved try, a gap of 3 and an arrow of 9. A label 50.2 wide with an
        // arrow gives 63 + 18 + 3 = 84. Change both methods together or the text no longer fits.
        return QSizeF(std::ceil(EqualDigits::width(font, label_) + arrow) + 18 + 3,
                      std::ceil(metrics.height()) + 8 + 3)
            .toSize();
    }

protected:
    void paintContent(QPainter& p, const QRectF& rect) override {
        // Splits the 3 spare pixels of the size hint into 1.5 on each side of the face.
        const QRectF face = Painting::inside(rect.adjusted(0, 0, -3, -3).translated(1.5, 1.5), 0);
        const PillShape capsule;
        p.setPen(QPen(Theme::ink.current(), 1.5));
        p.setBrush((current_ ? Theme::butter : Theme::card).current());
        p.drawPath(capsule.path(Painting::inside(face, 1.5)));
        const QColor text = (current_ ? Theme::onButter : Theme::ink).current();
        p.setPen(text);
        p.setFont(Theme::roundedFont(11, Theme::Weight::heavy));
        const QRectF inner = face.adjusted(9, 0, -9, 0);
        EqualDigits::draw(p, inner, Qt::AlignLeft | Qt::AlignVCenter, label_);
        if (improved_) {
            // Measured with the same equal-digit width that sizeHint() reserved, so the arrow
            // lands in its own 12 pixels.
            const qreal x = inner.left() + EqualDigits::width(p.font(), label_) + 3;
            p.drawPixmap(QPointF(x, inner.center().y() - 4.5),
                         Theme::symbol("arrow-up-right", text, 9, true, devicePixelRatioF()));
        }
    }

private:
    QString label_;
    bool improved_;
    bool current_;
};

QWidget* meter(const QString& label, double value, const DynamicColor& colour) {
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* line = new QHBoxLayout;
    line->addWidget(plainLabel(label, 11, Theme::Weight::heavy, Theme::ink, false));
    line->addStretch(1);
    line->addWidget(new EqualDigitsLabel(Formatting::integer(Formatting::rounded(value)), 11, Theme::Weight::bold,
                                         Theme::inkSoft));
    column->addLayout(line);
    // Marks run to ten, so 7.5 becomes 0.75. The bar gets the exact value while the label above it
    // shows the rounded one.
    auto* bar = new StickerProgress(value / 10, colour);
    column->addWidget(bar);
    return block;
}

}  // namespace

ChatGym::ChatGym(ChatModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    refresh();
}

qsizetype ChatGym::displayed(qsizetype attempts, std::optional<qsizetype> viewing) {
    // With 3 attempts, an empty choice gives 2, a choice of 5 is cut to 2 and a choice of 0 stays.
    // With no attempts, an empty choice gives -1 and a choice of 0 gives 0, so the caller must
    // check the result against both ends.
    return std::min(std::max<qsizetype>(attempts - 1, 0), viewing.value_or(attempts - 1));
}

void ChatGym::view(qsizetype index) {
    viewing_ = index;
    refresh();
}

void ChatGym::refresh() {
    const ChatTurn* latest = model_.latest();
    const qsizetype n = latest ? latest->attempts.size() : 0;
    // Compared before the count is stored below. A count that falls drops the choice as well,
    // since the index may belong to attempts that are gone.
    if (n != attempts_) viewing_.reset();  // a new attempt comes into view
    attempts_ = n;
    const qsizetype d = displayed(n, viewing_);

    if (content_) {
        // The click that led here may come from a pill inside this content, so it can't be deleted
        // while its signal still runs. Hiding it takes it out of the layout's space until the
        // event loop deletes it.
        content_->hide();
        content_->deleteLater();
    }
    auto* inside = new QWidget;
    QVBoxLayout* column = cardparts::column(inside, 12);
    column->setContentsMargins(4, 6, 4, 6);

    Sticker* question = sticker(Theme::lilac.pastel);
    auto* questionStack = new QVBoxLayout(question);
    questionStack->setContentsMargins(12, 12, 12, 12 + 3);
    questionStack->addWidget(plainLabel(latest ? latest->question : QString(), 15, Theme::Weight::heavy, Theme::ink));
    column->addWidget(question);

    auto* pills = new QHBoxLayout;
    pills->setSpacing(6);
    for (qsizetype i = 0; i < n; ++i) {
        const ChatAttempt& attempt = latest->attempts[i];
        // Compares with the try just before, not with the best one. A missing score counts as 0,
        // so a 6 after a failed try gets the arrow, while a 6 after a 6 doesn't.
        const bool improved = i >= 1 && latest->attempts[i - 1].score().value_or(0) < attempt.score().value_or(0);
        auto* pill = new Pill(QString("Try %1 ").arg(i + 1) + scorePart(attempt), improved, i == d);
        pill->setObjectName("pill");
        if (latest->chosen == i) pill->setToolTip("The conversation continued with this one");
        connect(pill, &QAbstractButton::clicked, this, [this, i] { view(i); });
        pills->addWidget(pill);
    }
    pills->addStretch(1);
    column->addLayout(pills);
    // Keeps detail() from indexing an empty list, where displayed() gives -1 or 0.
    if (d >= 0 && d < n) column->addWidget(detail(d));
    column->addStretch(1);

    QScrollArea* scroll = verticalScroll(inside, Qt::ScrollBarAlwaysOn);
    content_ = scroll;
    layout()->addWidget(scroll);
}

QWidget* ChatGym::detail(qsizetype index) {
    // Needs a latest turn and an index within its attempts; refresh() checks both. The button
    // below captures the index, not this reference, because the list can change before the click.
    const ChatAttempt& attempt = model_.latest()->attempts[index];
    auto* blocks = new QWidget;
    QVBoxLayout* column = cardparts::column(blocks, 12);

    Sticker* card = sticker(Theme::card);
    auto* cardStack = new QVBoxLayout(card);
    cardStack->setContentsMargins(12, 12, 12, 12 + 3);
    cardStack->setSpacing(6);
    const bool stronger = attempt.hasStronger();
    cardStack->addWidget(plainLabel(QString("Try %1").arg(index + 1) + (stronger ? " vs. stronger version" : ""), 11,
                                    Theme::Weight::heavy, Theme::inkSoft, false));
    // With a stronger version the text is drawn as a diff towards it, otherwise with its issues
    // marked. The diff reads the coaching unchecked, so hasStronger() must be true only when there
    // is coaching.
    auto* answer = new StyledTextView(stronger ? ChatText::diff(attempt.text, attempt.coaching->better)
                                               : ChatText::beads(attempt.text, attempt.issues),
                                      14, Theme::Weight::semibold, Theme::ink, 3);
    answer->setObjectName("answer");
    answer->setAccessibleName(answer->toPlainText());
    cardStack->addWidget(answer);
    if (attempt.coaching && attempt.coaching->unchanged) {
        auto* natural = new QHBoxLayout;
        natural->setSpacing(4);
        natural->addWidget(symbolLabel("filled/rosette-discount-check", Theme::mint.strong, 12));
        natural->addWidget(plainLabel("Already sounds natural", 12, Theme::Weight::bold, Theme::mint.strong, false));
        natural->addStretch(1);
        cardStack->addLayout(natural);
    }
    column->addWidget(card);

    // Waiting is tested first, so an error shows only once the attempt no longer waits.
    if (attempt.waiting()) {
        auto* status = new QHBoxLayout;
        status->setSpacing(8);
        status->addWidget(new Spinner(14));
        status->addWidget(plainLabel(QString::fromUtf8("Checking this try\u2026"), 13, Theme::Weight::bold, Theme::inkSoft, false));
        status->addStretch(1);
        column->addLayout(status);
    } else if (attempt.error) {
        QLabel* error = plainLabel(*attempt.error, 13, Theme::Weight::semibold, Theme::pink.strong);
        error->setObjectName("error");
        column->addWidget(error);
    }

    if (attempt.coaching) {
        auto* meters = new QHBoxLayout;
        meters->setSpacing(10);
        meters->addWidget(meter("Grammar", attempt.grammar(), Theme::pink.strong), 1);
        meters->addWidget(meter("Natural", static_cast<double>(attempt.coaching->natural), Theme::blue.strong), 1);
        meters->addWidget(meter("Clear", static_cast<double>(attempt.coaching->clear), Theme::lilac.strong), 1);
        meters->addWidget(meter("Complete", static_cast<double>(attempt.coaching->complete), Theme::mint.strong), 1);
        column->addLayout(meters);
    }

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    auto* back = new StickerButton("Back", StickerButtonStyle{false, true});
    connect(back, &QAbstractButton::clicked, &model_, [this] { model_.leaveRetry(); });
    actions->addWidget(back);
    actions->addStretch(1);
    // choose() ignores an attempt without coaching, so such a try gets no button. Keeping the
    // answer already chosen still calls choose(), because that call also ends the retry.
    if (attempt.coaching) {
        const bool kept = model_.latest()->chosen == index;
        auto* use = new StickerButton(kept ? "Keep this answer" : "Use this answer", StickerButtonStyle{true, true});
        connect(use, &QAbstractButton::clicked, &model_, [this, index] { model_.choose(index); });
        actions->addWidget(use);
    }
    column->addLayout(actions);
    return blocks;
}

}  // namespace quillmore
