// Plain and styled text views.
#include "ui/TextLabels.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace quillmore {
namespace {

void colour(QWidget& widget, DynamicColor color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, color.current());
    palette.setColor(QPalette::Text, color.current());
    widget.setPalette(palette);
}

QString joined(const StyledText& text) {
    QString out;
    for (const TextRun& run : text.runs) out += run.text;
    return out;
}

QList<QTextLayout::FormatRange> ranges(const StyledText& text, qreal size, Theme::Weight weight,
                                       DynamicColor color) {
    QList<QTextLayout::FormatRange> out;
    int at = 0;
    for (const TextRun& run : text.runs) {
        out.append({at, static_cast<int>(run.text.size()), StyledText::format(run, size, weight, color)});
        at += static_cast<int>(run.text.size());
    }
    return out;
}

// What a wrapping label's measures depend on besides its text and font: they are shared by every
// such label, since a page is made again with the same texts (a meeting report for every
// published report) and a colour emoji's bitmap is decoded again at every measurement.
QString measureKey(const QLabel& label, char kind, int width) {
    const QMargins m = label.contentsMargins();
    QString key = QChar(kind);
    for (const int n : {width, m.left(), m.top(), m.right(), m.bottom(), label.margin(), label.indent(), label.frameWidth(),
                        int(label.alignment()), int(label.textFormat()), int(label.textInteractionFlags()),
                        label.maximumWidth(), int(label.layoutDirection())})
        key += QString::number(n) + u'|';
    return key + label.font().key() + u'|' + label.text();
}

// The answer for `key`, measured once in the process (the cache is emptied when it grows large).
template <typename T, typename Measure>
T remembered(const QString& key, Measure measure) {
    static QHash<QString, T> known;  // main thread
    if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
    if (known.size() >= 4000) known.clear();
    const T value = measure();
    known.insert(key, value);
    return value;
}

// A run of text with no break in it, wider than the label (a model's output quoted in an error, a
// long link): a wrapping label breaks it anywhere, since QLabel wraps only at word boundaries and
// would let it run off the side and measure the label a line or more too short.
QString forLayout(QString text) { return text.replace(u'\n', QChar::LineSeparator); }

bool wordOverflows(const QFont& font, const QString& text, int width) {
    QTextLayout words(forLayout(text), font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    words.setTextOption(option);
    words.beginLayout();
    bool overflows = false;
    for (QTextLine line = words.createLine(); line.isValid(); line = words.createLine()) {
        line.setLineWidth(width);
        overflows = overflows || line.naturalTextWidth() > width;
    }
    words.endLayout();
    return overflows;
}

// The text laid out `width` wide, broken anywhere where a word does not fit; returns its height.
qreal layOutAnywhere(QTextLayout& layout, int width, Qt::Alignment alignment) {
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const qreal leading = std::max<qreal>(0, QFontMetricsF(layout.font()).leading());
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (line.lineNumber() > 0) height += leading;
        line.setLineWidth(width);
        line.setPosition({0, height});
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// A wrapping label whose height at a width and whose size hints are measured once for its text
// and font: while a page settles, its layouts ask each wrapped label the same widths many times,
// and every answer lays the whole text out again.
class WrappingLabel final : public QLabel {
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override {
        ensurePolished();
        return remembered<int>(measureKey(*this, 'h', width), [&] {
            const int inside = textWidth(width);
            if (!breaksWords(inside)) return QLabel::heightForWidth(width);
            QTextLayout layout(forLayout(text()), font());
            const QMargins m = contentsMargins();
            return int(std::ceil(layOutAnywhere(layout, inside, alignment()))) + m.top() + m.bottom() + 2 * margin();
        });
    }
    // A run that can be broken anywhere asks for no more width than QLabel gives a paragraph, and
    // needs no more than a short line: a minimum past the width a layout has would have it measure
    // the label at that minimum and place it narrower, cutting off its first and last lines.
    QSize sizeHint() const override {
        ensurePolished();
        return remembered<QSize>(measureKey(*this, 's', 0), [&] {
            const QSize size = QLabel::sizeHint();
            const int paragraph = fontMetrics().averageCharWidth() * 80 + extraWidth();
            if (!breaking() || size.width() <= paragraph) return size;
            return QSize(paragraph, heightForWidth(paragraph));
        });
    }
    QSize minimumSizeHint() const override {
        ensurePolished();
        return remembered<QSize>(measureKey(*this, 'm', 0), [&] {
            QSize size = QLabel::minimumSizeHint();
            if (breaking()) size.setWidth(std::min(size.width(), fontMetrics().averageCharWidth() * 20 + extraWidth()));
            return size;
        });
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        const QRect inside = contentsRect().marginsRemoved({margin(), margin(), margin(), margin()});
        if (!breaksWords(inside.width())) {
            QLabel::paintEvent(event);
            return;
        }
        QTextLayout layout(forLayout(text()), font());
        const qreal height = layOutAnywhere(layout, inside.width(), alignment());
        qreal top = inside.top();
        if (alignment() & Qt::AlignBottom) top = inside.bottom() + 1 - height;
        else if (alignment() & Qt::AlignVCenter) top += (inside.height() - height) / 2;
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        layout.draw(&painter, {qreal(inside.left()), std::max<qreal>(inside.top(), top)});
    }

private:
    // Selectable text is laid out by QLabel's own text control, which wraps at words only.
    bool breaking() const {
        constexpr Qt::TextInteractionFlags selecting =
            Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
        return !(textInteractionFlags() & selecting) && textFormat() == Qt::PlainText;
    }
    int extraWidth() const { return contentsMargins().left() + contentsMargins().right() + 2 * margin(); }
    int textWidth(int width) const { return std::max(0, width - extraWidth()); }
    bool breaksWords(int width) const {
        if (!breaking() || width <= 0) return false;
        return remembered<bool>(measureKey(*this, 'b', width),
                                [&] { return wordOverflows(font(), text(), width); });
    }
};

}  // namespace

QLabel* plainLabel(const QString& text, qreal size, Theme::Weight weight, DynamicColor color, bool wraps) {
    QLabel* shown = wraps ? new WrappingLabel(text) : new QLabel(text);
    shown->setTextFormat(Qt::PlainText);
    shown->setFont(Theme::roundedFont(size, weight));
    shown->setWordWrap(wraps);
    colour(*shown, color);
    if (wraps) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        policy.setHeightForWidth(true);
        shown->setSizePolicy(policy);
    }
    return shown;
}

QLabel* selectableLabel(const QString& text, qreal size, Theme::Weight weight, DynamicColor color) {
    QLabel* shown = plainLabel(text, size, weight, color);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return shown;
}

QLabel* symbolLabel(const QString& symbol, DynamicColor color, qreal size, bool bold) {
    auto* shown = new QLabel;
    shown->setPixmap(Theme::symbol(symbol, color.current(), size, bold, qApp->devicePixelRatio()));
    shown->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return shown;
}

QWidget* correctionLine(const QString& original, const QString& replacement) {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    QLabel* struck = plainLabel(original, 14, Theme::Weight::semibold, Theme::inkSoft, false);
    QFont font = struck->font();
    font.setStrikeOut(true);
    struck->setFont(font);
    row->addWidget(struck, 0, Qt::AlignVCenter);
    row->addWidget(symbolLabel("arrow-right", Theme::ink, 11), 0, Qt::AlignVCenter);
    row->addWidget(plainLabel(replacement, 14, Theme::Weight::bold, Theme::ink, false), 0, Qt::AlignVCenter);
    row->addStretch(1);
    return line;
}

ElidedLabel::ElidedLabel(QString text, qreal size, Theme::Weight weight, DynamicColor color, Qt::TextElideMode mode,
                         QWidget* parent)
    : QWidget(parent), text_(std::move(text)), color_(color), mode_(mode) {
    setFont(Theme::roundedFont(size, weight));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString ElidedLabel::shownText() const { return fontMetrics().elidedText(text_, mode_, width()); }

QSize ElidedLabel::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text_) + 1, fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) * 3, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_.current());
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

void ElidedLabel::resizeEvent(QResizeEvent*) { setToolTip(shownText() == text_ ? QString() : text_); }

StyledText& StyledText::add(TextRun run) {
    runs.append(std::move(run));
    return *this;
}

QString StyledText::plain() const { return joined(*this); }

QTextCharFormat StyledText::format(const TextRun& run, qreal size, Theme::Weight weight, DynamicColor color) {
    QTextCharFormat format;
    format.setFont(Theme::roundedFont(run.size.value_or(size), run.weight.value_or(weight)));
    format.setForeground(run.color.value_or(color).current());
    format.setFontStrikeOut(run.struck);
    if (run.dotted) {
        format.setUnderlineStyle(QTextCharFormat::DotLine);
        format.setUnderlineColor(run.dotted->current());
    }
    if (run.underline) {
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        format.setUnderlineColor(run.underline->current());
    }
    return format;
}

void StyledText::fill(QTextDocument& document, qreal size, Theme::Weight weight, DynamicColor color) const {
    document.clear();
    document.setDefaultFont(Theme::roundedFont(size, weight));
    QTextCursor cursor(&document);
    for (const TextRun& run : runs) cursor.insertText(run.text, format(run, size, weight, color));
}

QSizeF StyledLine::size(const StyledText& text, qreal size, Theme::Weight weight) {
    QTextLayout layout(text.plain(), Theme::roundedFont(size, weight));
    layout.setFormats(ranges(text, size, weight, Theme::ink));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e6);
    layout.endLayout();
    if (!line.isValid()) return {};
    return {line.naturalTextWidth(), line.height()};
}

void StyledLine::draw(QPainter& painter, const QPointF& topLeft, const StyledText& text, qreal size,
                      Theme::Weight weight, DynamicColor color) {
    QTextLayout layout(text.plain(), Theme::roundedFont(size, weight));
    layout.setFormats(ranges(text, size, weight, color));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e6);
    layout.endLayout();
    painter.save();
    painter.setPen(color.current());
    layout.draw(&painter, topLeft);
    painter.restore();
}

StyledLabel::StyledLabel(const StyledText& text, qreal size, Theme::Weight weight, DynamicColor color, QWidget* parent)
    : QWidget(parent), document_(std::make_unique<QTextDocument>()), color_(color) {
    document_->setDocumentMargin(0);
    document_->setUndoRedoEnabled(false);
    text.fill(*document_, size, weight, color);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

StyledLabel::~StyledLabel() = default;

QString StyledLabel::toPlainText() const { return document_->toPlainText(); }

// A layout asks for the heights of a few widths in turn while it settles; the text never changes,
// so each width is laid out once.
int StyledLabel::heightForWidth(int width) const {
    for (const auto& [known, height] : heights_)
        if (known == width) return height;
    layOut(width);
    const int height = static_cast<int>(std::ceil(document_->size().height()));
    if (heights_.size() == kRemembered) heights_.erase(heights_.begin());
    heights_.push_back({width, height});
    return height;
}

void StyledLabel::layOut(int width) const {
    if (width == laidOutWidth_) return;
    document_->setTextWidth(width);
    laidOutWidth_ = width;
}

QSize StyledLabel::sizeHint() const {
    const int natural = static_cast<int>(std::ceil(document_->idealWidth()));
    return {natural, heightForWidth(width() > 0 ? width() : natural)};
}

QSize StyledLabel::minimumSizeHint() const { return {0, heightForWidth(std::max(width(), 100))}; }

void StyledLabel::paintEvent(QPaintEvent*) {
    layOut(width());
    QPainter painter(this);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, color_.current());
    document_->documentLayout()->draw(&painter, context);
}

StyledTextView::StyledTextView(const StyledText& text, qreal size, Theme::Weight weight, DynamicColor color,
                               qreal lineSpacing, QWidget* parent)
    : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::NoFocus);
    // No background of its own (a transparent base, not a style sheet: one per view is slow to
    // make, and a chat makes many).
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    colour(*this, color);
    QPalette clear = palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    document()->setDocumentMargin(0);
    text.fill(*document(), size, weight, color);
    if (lineSpacing > 0) {
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        QTextBlockFormat block;
        block.setLineHeight(lineSpacing, QTextBlockFormat::LineDistanceHeight);
        all.mergeBlockFormat(block);
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int StyledTextView::heightForWidth(int width) const {
    std::unique_ptr<QTextDocument> measured(document()->clone());
    measured->setTextWidth(width);
    return static_cast<int>(std::ceil(measured->size().height()));
}

QSize StyledTextView::sizeHint() const {
    const int width = std::max(this->width(), 100);
    return {width, heightForWidth(width)};
}

QSize StyledTextView::minimumSizeHint() const { return {0, heightForWidth(std::max(width(), 100))}; }

// The height is fixed to the hint, which was taken at the width the view had before its layout
// placed it: at a new width it is asked again, or a text that now wraps would show its last line
// only.
void StyledTextView::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) updateGeometry();
}

}  // namespace quillmore
