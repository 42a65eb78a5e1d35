// Text the app shows that it did not write itself (engine replies, the learner's own words,
// exercise sentences) is always plain text, never read as markup. Two forms: a plain label in the
// rounded face, and styled text: runs of plain text, each with its own weight, size, colour or
// strike-through or underline (dotted or solid), laid out through character formats (never through markup).
#pragma once

#include "preferences/Theme.h"

#include <QLabel>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextEdit>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QTextDocument;

namespace quillmore {

// A label of plain text; a wrapping one gets its height for its width.
QLabel* plainLabel(const QString& text, qreal size, Theme::Weight weight, DynamicColor color, bool wraps = true);
// The same, whose text can be selected with the mouse.
QLabel* selectableLabel(const QString& text, qreal size, Theme::Weight weight, DynamicColor color);
// A correction on one line, 14-point semibold: the original struck through in the soft ink, an
// arrow, the replacement in bold.
QWidget* correctionLine(const QString& original, const QString& replacement);
// A symbol `size` points square in `color` (Theme::symbol), as a label.
QLabel* symbolLabel(const QString& symbol, DynamicColor color, qreal size, bool bold = true);

// Plain text on one line, cut with an ellipsis where it does not fit (at `mode`); its tool tip
// holds the whole text once it is cut.
class ElidedLabel : public QWidget {
    Q_OBJECT

public:
    ElidedLabel(QString text, qreal size, Theme::Weight weight, DynamicColor color, Qt::TextElideMode mode,
                QWidget* parent = nullptr);
    const QString& text() const { return text_; }
    // The text as it is drawn at the current width.
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QString text_;
    DynamicColor color_;
    Qt::TextElideMode mode_;
};

// One run of styled text; what it leaves unset comes from the text's base style.
struct TextRun {
    QString text;
    std::optional<qreal> size;
    std::optional<Theme::Weight> weight;
    std::optional<DynamicColor> color;
    bool struck = false;
    std::optional<DynamicColor> dotted;  // a dotted underline in this colour
    std::optional<DynamicColor> underline;  // a solid underline in this colour
    bool operator==(const TextRun&) const = default;
};

struct StyledText {
    QList<TextRun> runs;

    StyledText& add(TextRun run);
    // The runs' texts joined.
    QString plain() const;
    bool operator==(const StyledText&) const = default;

    // The character format of `run` over a base style.
    static QTextCharFormat format(const TextRun& run, qreal size, Theme::Weight weight, DynamicColor color);
    // Fills `document` with the runs, inserted as plain text.
    void fill(QTextDocument& document, qreal size, Theme::Weight weight, DynamicColor color) const;
};

// Styled text on one line, painted: cheap enough for one label per word of a sentence.
struct StyledLine {
    static QSizeF size(const StyledText& text, qreal size, Theme::Weight weight);
    static void draw(QPainter& painter, const QPointF& topLeft, const StyledText& text, qreal size,
                     Theme::Weight weight, DynamicColor color);
};

// Styled text that wraps to its width and keeps its natural height, painted: far cheaper to make
// and lay out than a text view, for pages that show many of them.
class StyledLabel : public QWidget {
    Q_OBJECT

public:
    StyledLabel(const StyledText& text, qreal size, Theme::Weight weight, DynamicColor color, QWidget* parent = nullptr);
    ~StyledLabel() override;
    QString toPlainText() const;
    const QTextDocument& document() const { return *document_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void layOut(int width) const;

    static constexpr std::size_t kRemembered = 4;
    std::unique_ptr<QTextDocument> document_;
    DynamicColor color_;
    mutable int laidOutWidth_ = -1;
    mutable std::vector<std::pair<int, int>> heights_;  // width, height
};

// Styled text that wraps to its width and keeps its natural height, selectable with the mouse.
class StyledTextView : public QTextEdit {
    Q_OBJECT

public:
    StyledTextView(const StyledText& text, qreal size, Theme::Weight weight, DynamicColor color,
                   qreal lineSpacing = 0, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace quillmore
