/*
 * Shows a finding's timing, the time of its check and an excerpt of the text that was analyzed.
 * Static functions make each string from the AIDiagnostic, and the constructor only lays them out.
 * Lengths are counted and cut at grapheme boundaries, so an accent or a joined emoji is not split
 * from the character it belongs to.
 */
#include "cards/DiagnosticView.h"

#include "preferences/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// The limits in characters for an excerpt: the first holds when the finding is not in the text,
// the second for each side of a finding that is.
constexpr int kExcerptWhole = 220;
constexpr int kExcerptSide = 110;
const QString kEllipsis = QString(QChar(0x2026));

// Offsets of the character (grapheme) boundaries of a text, 0 and its length included.
QList<qsizetype> characterBounds(const QString& text) {
    QList<qsizetype> bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The list has one entry more than the text has characters: "abc" gives 0, 1, 2, 3, and an
    // empty text gives only 0. The callers therefore subtract one to count.
    for (qsizetype at = 0; at != -1; at = finder.toNextBoundary()) bounds << at;
    if (bounds.isEmpty() || bounds.last() != text.size()) bounds << text.size();
    return bounds;
}

QString firstCharacters(const QString& text, int count) {
    const QList<qsizetype> bounds = characterBounds(text);
    if (bounds.size() - 1 <= count) return text;
    // bounds[count] is where character number count + 1 begins, so exactly count characters stay
    // before the ellipsis.
    return text.left(bounds[count]) + kEllipsis;
}

QString lastCharacters(const QString& text, int count) {
    const QList<qsizetype> bounds = characterBounds(text);
    const qsizetype characters = bounds.size() - 1;
    if (characters <= count) return text;
    // With 300 characters and a count of 110 the cut is at bounds[190], which leaves the last 110.
    return kEllipsis + text.mid(bounds[characters - count]);
}

QLabel* label(const QString& text, qreal size, Theme::Weight weight, QWidget* parent) {
    auto* shown = new QLabel(text, parent);
    shown->setFont(Theme::roundedFont(size, weight));
    shown->setWordWrap(true);
    QPalette palette = shown->palette();
    palette.setColor(QPalette::WindowText, Theme::inkSoft.current());
    shown->setPalette(palette);
    return shown;
}

}  // namespace

QString DiagnosticView::seconds(qint64 ms) {
    // 999 gives "999 ms", while 1000 is the first value shown in seconds, as "1.0 s".
    if (ms <= 999) return QString::number(ms) + " ms";
    return QString::asprintf("%.1f s", double(ms) / 1000.0);
}

QString DiagnosticView::timing(const AIDiagnostic& diag) {
    QStringList parts{"waited " + seconds(diag.totalMs)};
    if (diag.cached) {
        parts << "cached result";
    } else if (diag.modelMs) {
        parts << "model " + seconds(*diag.modelMs);
        // The wait not spent in the model counts as queued: 4200 ms waited with 1300 in the model
        // leaves 2900, "queued 2.9 s". A gap of 99 ms or less is left out.
        const qint64 queued = diag.totalMs - *diag.modelMs;
        if (queued > 99) parts << "queued " + seconds(queued);
    }
    return parts.join(QString::fromUtf8(" \u00b7 "));
}

DiagnosticView::Excerpt DiagnosticView::excerpt(const QString& original, const QString& snippet) {
    // An empty original is ruled out first because indexOf would find it at 0. Otherwise the first
    // occurrence is taken, even when the text has several.
    const qsizetype at = original.isEmpty() ? -1 : snippet.indexOf(original);
    if (at < 0) return {firstCharacters(snippet, kExcerptWhole), QString(), QString()};
    return {lastCharacters(snippet.left(at), kExcerptSide), original,
            firstCharacters(snippet.mid(at + original.size()), kExcerptSide)};
}

QString DiagnosticView::checkedLine(const AIDiagnostic& diag) {
    const qsizetype characters = characterBounds(diag.snippet).size() - 1;
    return QString::fromUtf8("Checked %1 \u00b7 analyzed %2 characters:")
        .arg(diag.checkedAt.toLocalTime().toString("HH:mm:ss"))
        .arg(characters);
}

DiagnosticView::DiagnosticView(const Issue& issue, const AIDiagnostic& diag, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(3);

    auto* timingRow = new QHBoxLayout;
    timingRow->setSpacing(4);
    auto* watch = new QLabel(this);
    watch->setPixmap(Theme::symbol("stopwatch", Theme::inkSoft.current(), 10));
    timingRow->addWidget(watch);
    timingRow->addWidget(label(timing(diag), 10, Theme::Weight::medium, this), 1);
    column->addLayout(timingRow);
    column->addWidget(label(checkedLine(diag), 10, Theme::Weight::regular, this));

    const Excerpt part = excerpt(issue.original, diag.snippet);
    auto* text = label(QString(), 10, Theme::Weight::regular, this);
    text->setTextFormat(Qt::RichText);
    QString html = part.before.toHtmlEscaped();
    // The parts are escaped one by one, since this label is rich text. Both places are filled by a
    // single arg call, so a "%1" inside the finding is not taken for a placeholder.
    if (!part.emphasised.isEmpty())
        html += QString("<b style=\"color:%1\">%2</b>").arg(Theme::ink.current().name(), part.emphasised.toHtmlEscaped());
    html += part.after.toHtmlEscaped();
    text->setText(html);
    // At most four lines.
    text->setMaximumHeight(text->fontMetrics().lineSpacing() * 4);
    column->addWidget(text);
}

void DiagnosticView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, Theme::paper.current());
}

}  // namespace quillmore
