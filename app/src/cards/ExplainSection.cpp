// "Explain more" asks only while the model is ready; without it the row says so and offers its setup.
#include "cards/ExplainSection.h"

#include "engine/ModelState.h"
#include "engine/NoModel.h"
#include "preferences/Theme.h"
#include "ui/Controls.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// The colour is resolved once, when the label is built, so the label keeps it until rebuild makes
// a new one.
QLabel* wrappedText(const QString& value, qreal size, Theme::Weight weight, DynamicColor color, QWidget* parent,
             bool italic = false) {
    auto* label = new QLabel(value, parent);
    QFont font = Theme::roundedFont(size, weight);
    font.setItalic(italic);
    label->setFont(font);
    // Explanations and error messages are shown character for character: "<b>" in an answer stays
    // visible instead of turning into markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color.current());
    label->setPalette(palette);
    return label;
}

QLabel* symbolLabel(const QString& name, const QColor& color, qreal size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(Theme::symbol(name, color, size));
    return label;
}

}  // namespace

// The tests look for substrings of the raw error, not of the message shown to the user, so text
// wrapped around either phrase still matches.
bool ExplainSection::canRetry(const ExplainError& error) {
    return !error.raw.contains("bad explain JSON") && !error.raw.contains("explanation too short") &&
           !nomodel::isNoModel(error.raw);
}

ExplainSection::ExplainSection(const Issue& issue, ExplainStore& store, QWidget* parent)
    : QWidget(parent), issue_(issue), store_(store), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    // The store's signal does not say which issue changed. Each section therefore looks up its own
    // state and rebuilds only when that differs from the state it last drew, which keeps an answer
    // for one row from rebuilding the others.
    connect(&store_, &ExplainStore::changed, this, [this] {
        if (store_.state(issue_) != state_) rebuild();
    });
    // The model pointer is read here once, so it has to be set on the store before the section is
    // built for readiness changes to arrive.
    if (store_.model)
        connect(store_.model, &ModelState::changed, this, [this] {
            // The ask row is the only one whose content depends on the model being ready.
            if (shown_ == Shown::ask) rebuild();
        });
    rebuild();
}

// Empties the layout and fills it again from the store's present state, setting shown_ to match.
void ExplainSection::rebuild() {
    while (QLayoutItem* item = layout_->takeAt(0)) {
        // deleteLater is needed because this can run inside a click on one of these very widgets:
        // "Explain more" calls request, which stores Loading and emits changed before it returns.
        // Deleting the button at once would destroy it while it is still emitting clicked.
        if (QWidget* widget = item->widget()) widget->deleteLater();
        // The row is a nested layout, and its widgets are children of the section, so deleting the
        // layout alone would leave them on screen.
        if (QLayout* inner = item->layout()) {
            while (QLayoutItem* child = inner->takeAt(0)) {
                if (child->widget()) child->widget()->deleteLater();
                delete child;
            }
        }
        delete item;
    }
    // Remembered before drawing, as the value the next changed signal is compared with.
    state_ = store_.state(issue_);
    // Undoes the wider margins that a finished explanation sets below.
    layout_->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    if (!state_) {
        shown_ = Shown::ask;
        if (ModelState* model = store_.model; model && !model->ready()) {
            QLabel* mark = wrappedText("Explain more needs the AI model", 12, Theme::Weight::medium, Theme::inkSoft, this);
            mark->setObjectName("explainNeedsModel");
            row->addWidget(mark);
            auto* setUp = new LinkAction(ModelState::kSetUp, this);
            setUp->setObjectName("explainSetUpModel");
            connect(setUp, &QAbstractButton::clicked, this, [model] { model->openSettings(); });
            row->addWidget(setUp);
        } else {
            auto* ask = new LinkAction("Explain more", this);
            ask->setIcon(QIcon(Theme::symbol("sparkles", Theme::link.current(), 13)));
            connect(ask, &QAbstractButton::clicked, this, [this] { store_.request(issue_); });
            row->addWidget(ask);
        }
        row->addStretch();
    } else if (std::holds_alternative<ExplainStore::Loading>(*state_)) {
        shown_ = Shown::loading;
        auto* spinner = new QProgressBar(this);
        // An equal minimum and maximum of 0 makes Qt draw a busy indicator without a percentage.
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setFixedSize(16, 6);
        row->addWidget(spinner);
        row->addWidget(wrappedText(QString::fromUtf8("Asking the local AI\u2026"), 12, Theme::Weight::bold, Theme::inkSoft, this));
        row->addStretch();
    } else if (const auto* error = std::get_if<ExplainError>(&*state_)) {
        shown_ = Shown::failed;
        row->addWidget(wrappedText(error->message(), 12, Theme::Weight::medium, Theme::inkSoft, this), 1);
        if (canRetry(*error)) {
            auto* again = new LinkAction("Try again", this);
            // A retry redraws the section twice: removing the error brings back the ask row, then
            // the newly stored state replaces it.
            connect(again, &QAbstractButton::clicked, this, [this] { store_.retry(issue_); });
            row->addWidget(again, 0, Qt::AlignTop);
        }
    } else {
        shown_ = Shown::done;
        const auto& done = std::get<Explanation>(*state_);
        layout_->setContentsMargins(10, 10, 10, 10);
        layout_->setSpacing(8);
        layout_->addWidget(wrappedText(done.explanation, 13, Theme::Weight::medium, Theme::ink, this));
        if (!done.example.isEmpty()) {
            row->setSpacing(6);
            row->addWidget(symbolLabel("circle-check", Theme::mint.strong.current(), 13, this), 0, Qt::AlignTop);
            row->addWidget(wrappedText(done.example, 13, Theme::Weight::bold, Theme::ink, this, true), 1);
        }
    }
    // The row is added even when it is empty, as for an explanation without an example, so that
    // the layout owns it and the next rebuild deletes it.
    layout_->addLayout(row);
    // The background depends on shown_, so it has to be repainted when the state changes.
    update();
}

void ExplainSection::paintEvent(QPaintEvent*) {
    if (shown_ != Shown::done) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    QColor fill = Theme::lilac.pastel.current();
    fill.setAlphaF(0.55);
    painter.fillPath(shape, fill);
}

}  // namespace quillmore
