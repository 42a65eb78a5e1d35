// The view keeps one row per caption line, made when the line first shows and kept while it does,
// so a drag across a line's words survives the model's changes under it. Texts from the
// transcriber are shown as plain text.
#include "subtitles/SubtitleBarView.h"

#include "preferences/Theme.h"
#include "subtitles/SubtitleSettings.h"
#include "subtitles/SubtitleSettingsView.h"
#include "subtitles/SubtitlesModel.h"
#include "ui/FlowLayout.h"
#include "ui/Painting.h"
#include "ui/SpeakerAnimal.h"
#include "ui/WindowShape.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quillmore {
namespace {

// Picked by voice modulo 5 in chipColor(). The values carry no alpha, and QColor's constructor
// from a QRgb ignores it and makes them opaque.
constexpr QRgb kChipColors[] = {0xFF7A9A, 0x7FB2FF, 0xB39BFF, 0xFFC25C, 0x5FE0B8};
// The caption text size at which a chip has scale 1. At text size 33 the scale is 1.5, so the
// chip's font is 19.5 and its least width 138.
constexpr qreal kChipBase = 22;

QColor white(qreal alpha) { return Painting::withAlpha(Qt::white, alpha); }

// Writes the colour for a style sheet, with the alpha as a fraction from 0 to 1.
QString rgba(const QColor& c) {
    return QString("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

QLabel* plainLabel(QWidget* parent, const QFont& font, const QColor& color, bool wraps) {
    auto* label = new QLabel(parent);
    // A label's default format guesses, and would take text that looks like markup for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setWordWrap(wraps);
    // The style sheet sets just the colour, so the font given above stays in force.
    label->setStyleSheet("color: " + rgba(color) + ";");
    return label;
}

QFont monospaced() {
    QFont font("monospace");
    // The hint lets Qt choose another fixed-width font where the family is not installed.
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(11);
    return font;
}

QLabel* debugText(QWidget* parent, const QColor& color) {
    QLabel* label = plainLabel(parent, monospaced(), Painting::withAlpha(color, 0.85), true);
    // Selectable, so that the reasons can be copied. Such a label takes the mouse itself, so a
    // drag that starts on it selects text and does not move the bar.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A rounded or capsule background drawn behind its children.
class BarPlate : public QWidget {
public:
    // Without a radius the plate is a capsule.
    BarPlate(QWidget* parent, QColor fill, std::optional<qreal> radius) : QWidget(parent), fill_(fill), radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill_);
        // Worked out at each paint, so a capsule keeps round ends when wrapped text makes it
        // taller: 17.5 at a height of 35.
        const qreal r = radius_.value_or(height() / 2.0);
        painter.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    QColor fill_;
    std::optional<qreal> radius_;
};

class LevelDot : public QWidget {
public:
    explicit LevelDot(QWidget* parent) : QWidget(parent) { setFixedSize(14, 14); }
    void set(const QColor& color, float level) {
        color_ = color;
        // The dot grows with the sound up to a level of 0.15 and then stays at scale 1.6. A level
        // of 0.1 gives scale 1.4 and a radius of 5.6; the largest radius, 6.4, still fits the
        // fixed 14 by 14 box.
        scale_ = 1 + std::min(double(level) * 4, 0.6);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        const qreal r = 4 * scale_;
        painter.drawEllipse(QPointF(width() / 2.0, height() / 2.0), r, r);
    }

private:
    QColor color_ = Qt::gray;
    qreal scale_ = 1;
};

// A key cap: the keys on a raised grey face with a lighter lower edge.
class BarKey : public QWidget {
public:
    BarKey(const QString& keys, QWidget* parent) : QWidget(parent), keys_(keys) {
        const QFontMetricsF metrics(font());
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(keys_) + 10)), int(std::ceil(metrics.height() + 3)));
    }
    // Hides QWidget::font() inside this class, so measuring and painting use the same font without
    // setting one on the widget.
    QFont font() const { return Theme::roundedFont(11, Theme::Weight::heavy); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The face ends 1.5 above the widget's bottom. The same shape drawn first, 1.5 lower,
        // shows beneath it as the lighter edge.
        const QRectF face = QRectF(rect()).adjusted(0, 0, 0, -1.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(white(0.2));
        painter.drawRoundedRect(face.translated(0, 1.5), 5, 5);
        painter.setBrush(QColor::fromRgbF(0.28f, 0.28f, 0.28f));
        painter.setPen(QPen(white(0.35), 1));
        painter.drawRoundedRect(Painting::inside(face, 1), 5, 5);
        painter.setFont(font());
        painter.setPen(white(0.9));
        painter.drawText(face, Qt::AlignCenter, keys_);
    }

private:
    QString keys_;
};

class SpeakerChip : public QWidget {
public:
    SpeakerChip(QWidget* parent) : QWidget(parent) {}
    // Sets the text, font and fixed size together, so it has to run again whenever the person or
    // the caption size changes; Row::set() does so on every refresh.
    void set(std::optional<int> voice, qreal scale) {
        voice_ = voice;
        scale_ = scale;
        font_ = Theme::roundedFont(13 * scale, Theme::Weight::heavy);
        const QFontMetricsF metrics(font_);
        // The least width keeps short texts, such as the "…" of a line without a person, from
        // making a narrower chip, so the words beside the chips start at the same place unless a
        // name is wider.
        const qreal width = std::max(metrics.horizontalAdvance(text()) + 16 * scale, 92 * scale);
        setFixedSize(int(std::ceil(width)), int(std::ceil(metrics.height() + 6 * scale)));
        setAccessibleName(text());
        update();
    }
    QString text() const { return SubtitleBarView::chipText(voice_); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(SubtitleBarView::chipColor(voice_));
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.setFont(font_);
        // Dark text on the bright colours, faint white on the faint plate of a line without a
        // person.
        painter.setPen(voice_ ? QColor::fromRgbF(0.1f, 0.1f, 0.1f) : white(0.6));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, text());
    }

private:
    std::optional<int> voice_;
    qreal scale_ = 1;
    QFont font_;
};

// One word of a caption. It handles no presses itself: a plain QWidget ignores them, so they go on
// to the Words around it, which can follow a drag from word to word.
class WordView : public QWidget {
public:
    WordView(const QString& word, QWidget* parent) : QWidget(parent), word_(word) {
        setAccessibleName(word);
        // Makes Qt send the HoverEnter and HoverLeave events that event() turns into the
        // highlight.
        setAttribute(Qt::WA_Hover);
        setMouseTracking(true);
    }
    void set(qreal size, bool selected) {
        font_ = Theme::roundedFont(size, Theme::Weight::semibold);
        selected_ = selected;
        const QFontMetricsF metrics(font_);
        // The fixed size is what the flow layout wraps by, so it must follow the text size. The 4
        // extra points leave room for the highlight beside the letters.
        setFixedSize(int(std::ceil(metrics.horizontalAdvance(word_) + 4)), int(std::ceil(metrics.height())));
        update();
    }
    bool selected() const { return selected_; }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave) {
            hover_ = e->type() == QEvent::HoverEnter;
            update();
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (selected_ || hover_) {
            painter.setPen(Qt::NoPen);
            // A selected word keeps the selection's colour while the mouse is over it.
            painter.setBrush(selected_ ? Painting::withAlpha(Theme::lilac.strong.resolve(ColorScheme::dark), 0.85)
                                       : white(0.18));
            painter.drawRoundedRect(QRectF(rect()), 5, 5);
        }
        painter.setFont(font_);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(rect()), Qt::AlignCenter, word_);
    }

private:
    QString word_;
    QFont font_;
    bool selected_ = false;
    bool hover_ = false;
};

}  // namespace

// A line's words: a wrapping row of words that takes every press inside it, so a selection
// never leaves its line.
class SubtitleBarView::Words : public QWidget {
public:
    // Keeps the line's id, not the line: `line` is a reference into the model's list, which may
    // change while this row lives on.
    Words(SubtitleBarView& view, const SubtitlesModel::Line& line, QWidget* parent)
        : QWidget(parent), view_(view), line_(line.id) {
        setAccessibleName("Caption: " + line.text);
        auto* flow = new FlowLayout(6, this);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString& word : line.words()) {
            auto* w = new WordView(word, this);
            words_.append(w);
            flow->addWidget(w);
        }
    }
    void set(qreal size, const std::optional<SubtitlesModel::Selection>& selection) {
        // Both ends of the selection count as selected, and a selection in another line clears
        // this one's highlights.
        for (int i = 0; i < words_.size(); ++i)
            words_[i]->set(size, selection && selection->line == line_ && selection->lower <= i && i <= selection->upper);
        // The words may now wrap differently, so the layouts above have to ask for the height
        // again.
        updateGeometry();
    }
    QList<QWidget*> words() const { return {words_.begin(), words_.end()}; }

protected:
    // Taking the press here keeps it from the view, whose own handler would start moving the
    // window. dragging_ tells setHovering() to leave the selection alone if the mouse leaves the
    // bar during the drag.
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = event->position();
        dragStart_.reset();
        view_.dragging_ = true;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Moves can arrive without a press, as the words track the mouse.
        if (!pressed_) return;
        const QPointF delta = event->position() - *pressed_;
        // Up to 4 points of movement still count as a click, so a slightly shaky press does not
        // become a one-word selection.
        if (std::hypot(delta.x(), delta.y()) <= 4) return;
        // The drag starts at the word under the press, not where the mouse has got to by now. Set
        // once, it also tells the release that this was a drag.
        if (!dragStart_) dragStart_ = wordAt(frames(), *pressed_, false);
        if (!dragStart_) return;
        const auto w = wordAt(frames(), event->position(), false);
        if (!w) return;
        // A drag may run backwards: from word 5 to word 2 it selects 2 to 5.
        const int lo = std::min(*dragStart_, *w), hi = std::max(*dragStart_, *w);
        if (lo >= 0 && hi < words_.size()) view_.model_.setSelection(SubtitlesModel::Selection{line_, lo, hi});
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!pressed_) return;
        pressed_.reset();
        view_.dragging_ = false;
        // Cleared along with pressed_ before the model is called, so the row is ready for the next
        // press whatever the model does.
        const auto start = std::exchange(dragStart_, std::nullopt);
        if (!start) {
            // A click has to hit a word, while a drag below ends at the nearest one, so a click on
            // the empty space beside the words does nothing.
            if (const auto w = wordAt(frames(), event->position(), true))
                view_.model_.click(line_, *w, event->modifiers().testFlag(Qt::ShiftModifier));
            return;
        }
        // Moves during the drag went through setSelection(); the finished selection goes to the
        // model here, once.
        if (const auto w = wordAt(frames(), event->position(), false))
            view_.model_.select(line_, std::min(*start, *w), std::max(*start, *w), true);
    }

private:
    QList<QRectF> frames() const {
        QList<QRectF> out;
        // Read afresh for each lookup because the words move when the line wraps anew. The
        // geometries are relative to this widget, as the event positions are.
        for (WordView* w : words_) out.append(QRectF(w->geometry()));
        return out;
    }

    SubtitleBarView& view_;
    QUuid line_;
    QList<WordView*> words_;
    std::optional<QPointF> pressed_;
    std::optional<int> dragStart_;
};

// One caption line: its speaker chip, its words and, while debugging speakers, its reasons.
class SubtitleBarView::Row : public QWidget {
public:
    Row(SubtitleBarView& view, const SubtitlesModel::Line& line, QWidget* parent) : QWidget(parent) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        auto* top = new QHBoxLayout;
        top->setSpacing(10);
        chip = new SpeakerChip(this);
        words = new Words(view, line, this);
        // Held at the top, so that the chip stays beside the first row of a line that wraps.
        top->addWidget(chip, 0, Qt::AlignTop);
        // The words take all the width that the chip leaves.
        top->addWidget(words, 1);
        column->addLayout(top);
        why = debugText(this, Qt::cyan);
        column->addWidget(why);
    }
    void set(const SubtitlesModel::Line& line, const SubtitlesModel& model, const SubtitleSettings& settings) {
        const qreal size = settings.drawnTextSize();
        // The chip grows in step with the caption text.
        chip->set(line.voice, size / kChipBase);
        chip->setVisible(model.labelsSpeakers());
        words->set(size, model.selection());
        const bool debug = model.labelsSpeakers() && settings.debugSpeakers();
        why->setVisible(debug);
        // The line's reasons if it has some; otherwise the text tells a line whose time is known
        // but has no label from one that has no time to look up.
        if (debug)
            why->setText(!line.why.isEmpty() ? line.why.join('\n')
                         : line.range      ? QString("no speaker labels here yet")
                                           : QString("no audio times for this line"));
    }

    SpeakerChip* chip;
    Words* words;
    QLabel* why;
};

// `controls` is the starting hover state: true shows the toolbar before the mouse has been over
// the bar. The widgets are built once here, and refresh() later changes only their texts,
// visibility and rows.
SubtitleBarView::SubtitleBarView(SubtitlesModel& model, SubtitleSettings& settings, bool controls, QWidget* parent)
    : QWidget(parent), model_(model), settings_(settings), hovering_(controls) {
    setAttribute(Qt::WA_TranslucentBackground);
    stack_ = new QWidget(this);
    // The stack covers just the drawn part of the panel, so its Enter and Leave events, seen in
    // eventFilter(), mean the mouse is on the bar and not on the transparent rest.
    stack_->installEventFilter(this);
    auto* column = new QVBoxLayout(stack_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    toolbar_ = new BarPlate(stack_, QColor(0, 0, 0, int(0.7 * 255)), std::nullopt);
    toolbar_->setObjectName("subtitleToolbar");
    auto* tools = new QHBoxLayout(toolbar_);
    tools->setContentsMargins(12, 7, 12, 7);
    tools->setSpacing(8);
    dot_ = new LevelDot(toolbar_);
    tools->addWidget(dot_);
    statusLabel_ = plainLabel(toolbar_, Theme::roundedFont(12, Theme::Weight::semibold), white(0.85), true);
    statusLabel_->setObjectName("subtitleStatus");
    // Shares its place with the hint below: refresh() shows one of the two at a time.
    tools->addWidget(statusLabel_, 1);
    hint_ = new QWidget(toolbar_);
    auto* hint = new QHBoxLayout(hint_);
    hint->setContentsMargins(0, 0, 0, 0);
    hint->setSpacing(5);
    const QFont hintFont = Theme::roundedFont(12, Theme::Weight::semibold);
    for (const char* text : {"Click a word to explain it · drag across words or", "", "click for a phrase"}) {
        if (!*text) {
            hint->addWidget(new BarKey("⇧ Shift", hint_));
            continue;
        }
        QLabel* label = plainLabel(hint_, hintFont, white(0.85), false);
        label->setText(text);
        hint->addWidget(label);
    }
    tools->addWidget(hint_);
    tools->addStretch(0);
    tools->addSpacing(8);
    source_ = new SubtitleBarButton("", false, toolbar_);
    source_->setObjectName("subtitleSource");
    source_->setSymbols("volume", "chevron-down");
    source_->setToolTip("Choose which app to caption");
    source_->setAccessibleName(source_->toolTip());
    connect(source_, &QAbstractButton::clicked, this, [this] { model_.chooseSource(); });
    tools->addWidget(source_);
    gear_ = new SubtitleBarButton("", false, toolbar_);
    gear_->setObjectName("subtitleSettingsButton");
    gear_->setSymbols("settings", {});
    gear_->setToolTip("Text size, lines, opacity and speaker labels");
    gear_->setAccessibleName(gear_->toolTip());
    connect(gear_, &QAbstractButton::clicked, this, [this] { model_.toggleSettings(); });
    tools->addWidget(gear_);
    auto* close = new SubtitleBarButton("", false, toolbar_);
    close->setObjectName("subtitleClose");
    close->setSymbols("x", {});
    close->setToolTip("Turn off live subtitles");
    close->setAccessibleName(close->toolTip());
    connect(close, &QAbstractButton::clicked, this, [this] { model_.close(); });
    tools->addWidget(close);
    column->addWidget(toolbar_);

    box_ = new BarPlate(stack_, QColor(0, 0, 0, int(0.78 * 255)), 14);
    box_->setObjectName("subtitleCaptions");
    auto* captions = new QVBoxLayout(box_);
    captions->setContentsMargins(18, 12, 18, 12);
    captions->setSpacing(4);
    speakerDebug_ = debugText(box_, Qt::yellow);
    speakerDebug_->setObjectName("speakerDebug");
    captions->addWidget(speakerDebug_);
    captions->addSpacing(0);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(4);
    captions->addLayout(rows_);
    waiting_ = plainLabel(box_, Theme::roundedFont(13, Theme::Weight::semibold), white(0.55), true);
    captions->addWidget(waiting_);
    partial_ = plainLabel(box_, Theme::roundedFont(22, Theme::Weight::semibold), white(0.7), true);
    partial_->setObjectName("subtitlePartial");
    captions->addWidget(partial_);
    // The effect belongs to the box, and refresh() finds it again through graphicsEffect().
    box_->setGraphicsEffect(new QGraphicsOpacityEffect(box_));
    column->addWidget(box_);

    connect(&model_, &SubtitlesModel::changed, this, &SubtitleBarView::refresh);
    connect(&settings_, &SubtitleSettings::written, this, &SubtitleBarView::refresh);
    // The signals report later changes only, so the present state is drawn here.
    refresh();
}

// The index of the word at `p`, or none. `exact` accepts only a word under the point; without it
// the nearest word is taken, so the result is none just for an empty list.
std::optional<int> SubtitleBarView::wordAt(const QList<QRectF>& frames, QPointF p, bool exact) {
    for (int i = 0; i < frames.size(); ++i)
        if (frames[i].adjusted(-3, -2, 3, 2).contains(p)) return i;
    if (exact) return std::nullopt;
    std::optional<int> best;
    qreal bestScore = 0;
    for (int i = 0; i < frames.size(); ++i) {
        const QRectF& f = frames[i];
        // Zero between the word's left and right edges, else the distance to the nearer one; dy is
        // the same for its height.
        const qreal dx = std::max({f.left() - p.x(), p.x() - f.right(), 0.0});
        const qreal dy = std::max({f.top() - p.y(), p.y() - f.bottom(), 0.0});
        // Vertical distance counts double, which favours words on the pointer's own row: one 10 to
        // the side scores 10, one 6 below scores 12. On a tie the earlier word stays.
        const qreal score = dx + 2 * dy;
        if (!best || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

QString SubtitleBarView::chipText(std::optional<int> voice) {
    if (!voice) return "…";
    const QStringList& animals = SpeakerAnimal::all();
    // Persons count from 0 and are shown from 1: 12 gives the animal at index 2 and "Person 13".
    // The second modulo keeps a negative number in range, -1 giving 9. The list needs at least ten
    // animals.
    return animals[((*voice % 10) + 10) % 10] + " Person " + QString::number(*voice + 1);
}

QColor SubtitleBarView::chipColor(std::optional<int> voice) {
    if (!voice) return white(0.15);
    // As 5 divides 10, an animal keeps one colour: persons 2 and 12 share both animal and colour,
    // and the number tells them apart.
    return QColor(kChipColors[((*voice % 5) + 5) % 5]);
}

QString SubtitleBarView::statusText(const SubtitlesModel& model) {
    using Kind = SubtitlesModel::Status::Kind;
    const auto& status = model.status();
    switch (status.kind) {
        case Kind::downloading:
            return "Downloading the speech model… " +
                   QString::number(int(std::floor(status.fraction * 100))) + "%";
        case Kind::failed: return status.message;
        case Kind::starting: return "Starting live subtitles…";
        case Kind::listening: break;
    }
    // Silence is tested before missing speech, because it calls for other advice: the source may
    // be muted or played elsewhere.
    if (model.hearsNothing())
        return QString("No sound from %1. If something is playing, check that it plays through the sound server and "
                       "is not muted.")
            .arg(model.source().title);
    return "Listening to " + model.source().title + "… no English speech yet";
}

QColor SubtitleBarView::dotColor(const SubtitlesModel& model) {
    using Kind = SubtitlesModel::Status::Kind;
    switch (model.status().kind) {
        case Kind::failed: return Qt::red;
        // Grey for no sound, green once speech was heard, orange for sound without speech; the
        // default gives orange while downloading or starting too.
        case Kind::listening: return model.hearsNothing() ? Qt::gray : model.heardSpeech() ? Qt::green : QColor(255, 165, 0);
        default: return QColor(255, 165, 0);
    }
}

// Whether the status alone is reason to show the toolbar. Outside listening it is; while
// listening, only as long as sound or speech is missing and no caption is on the bar, so a later
// silence does not bring the toolbar up over captions.
bool SubtitleBarView::showsStatus(const SubtitlesModel& model) {
    if (model.status().kind != SubtitlesModel::Status::Kind::listening) return true;
    return (model.hearsNothing() || !model.heardSpeech()) && model.lines().empty() && model.partial().isEmpty();
}

QString SubtitleBarView::waitingText(int count) {
    return QString::number(count) + " new line" + (count == 1 ? "" : "s") + " waiting. Move the mouse away to continue.";
}

// isHidden() and not isVisible(), which is false for everything while the window is not shown yet;
// layoutStack() needs the answer before that.
bool SubtitleBarView::isToolbarShown() const { return !toolbar_->isHidden(); }
bool SubtitleBarView::isCaptionBoxShown() const { return !box_->isHidden(); }

QList<QWidget*> SubtitleBarView::wordsOf(const QUuid& line) const {
    // value() gives null for an unknown id, which turns into an empty list here and a null chip
    // below.
    const Row* row = rowById_.value(line);
    return row ? row->words->words() : QList<QWidget*>{};
}

QWidget* SubtitleBarView::chipOf(const QUuid& line) const {
    const Row* row = rowById_.value(line);
    return row && !row->chip->isHidden() ? row->chip : nullptr;
}

void SubtitleBarView::refresh() {
    // Once speech is heard, the hint on how to use the words replaces the status text.
    const bool listeningHint = model_.status().kind == SubtitlesModel::Status::Kind::listening &&
                               !model_.hearsNothing() && model_.heardSpeech();
    // Also shown while the settings are open, when the mouse is over the other panel and the bar
    // is no longer hovered.
    toolbar_->setVisible(hovering_ || showsStatus(model_) || model_.settingsOpen());
    static_cast<LevelDot*>(dot_)->set(dotColor(model_), model_.level());
    hint_->setVisible(listeningHint);
    statusLabel_->setVisible(!listeningHint);
    if (!listeningHint) statusLabel_->setText(statusText(model_));
    source_->setText(model_.source().title);
    source_->updateGeometry();
    gear_->setStrong(model_.settingsOpen());

    const bool debug = model_.labelsSpeakers() && settings_.debugSpeakers();
    speakerDebug_->setVisible(debug && !model_.speakerDebug().isEmpty());
    speakerDebug_->setText(model_.speakerDebug().join('\n'));

    // Rows follow the lines: kept by id, made for new lines, dropped for gone ones, in order.
    QHash<QUuid, Row*> kept;
    for (const SubtitlesModel::Line& line : model_.lines()) {
        // Taken out of the old map, so that after the loop it holds just the rows whose lines are
        // gone.
        Row* row = rowById_.take(line.id);
        if (!row) {
            row = new Row(*this, line, box_);
            // Shown now, not when its layout would show it later: a hidden row has no height.
            row->show();
        }
        kept.insert(line.id, row);
        // Taking a row out and adding it at the end, for every line in turn, puts the layout in
        // the order of the lines. The widget itself is not remade, so a drag in it goes on.
        rows_->removeWidget(row);
        rows_->addWidget(row);
        row->set(line, model_, settings_);
        row->updateGeometry();
    }
    for (Row* gone : rowById_) gone->deleteLater();
    rowById_ = kept;

    // While the mouse holds the captions still, the count of waiting lines takes the place of the
    // unfinished text, which would keep changing under the pointer.
    const bool holding = model_.holding() && model_.waiting() > 0;
    waiting_->setVisible(holding);
    if (holding) waiting_->setText(waitingText(model_.waiting()));
    partial_->setVisible(!holding && !model_.partial().isEmpty());
    partial_->setFont(Theme::roundedFont(settings_.drawnTextSize(), Theme::Weight::semibold));
    partial_->setText(model_.partial());
    box_->setVisible(!model_.lines().empty() || !model_.partial().isEmpty());
    // Whole, the box draws without its effect: an opacity effect also puts the box in the wrong
    // place when the window is drawn for its shape, and without a compositing manager the bar
    // would be shaped to nothing.
    auto* fade = static_cast<QGraphicsOpacityEffect*>(box_->graphicsEffect());
    // The stored opacity passes through WindowShape, so the value drawn may differ from the
    // setting.
    const qreal opacity = WindowShape::opacity(settings_.drawnOpacity());
    fade->setOpacity(opacity);
    fade->setEnabled(opacity < 1);
    // The rows' new sizes reach the box's measure now rather than with the layouts' posted
    // requests: measured before them, the box keeps its old height and a new line's words lie
    // outside it until some later change.
    box_->layout()->activate();
    box_->updateGeometry();
    // Last, because it measures what was shown, hidden and resized above.
    layoutStack();
}

void SubtitleBarView::layoutStack() {
    const bool shown = isToolbarShown() || isCaptionBoxShown();
    stack_->setVisible(shown);
    // The height depends on the width, as the texts wrap. It is capped at the view's own height,
    // and is 0 when neither the toolbar nor the box is shown.
    const int height = shown ? std::min(stack_->layout()->heightForWidth(width()), this->height()) : 0;
    // Normally the stack stands on the view's bottom edge: 120 high in a view of 440, it starts at
    // 320. With the settings open it hangs from the top edge, right below the settings panel.
    stack_->setGeometry(0, model_.settingsOpen() ? 0 : this->height() - height, width(), height);
    // The controller reads this height when it works out where the settings panel goes.
    model_.setBarHeight(height);
    update();
}

// The controller shapes the panel by this rectangle, so an empty one leaves nothing drawn to click
// on.
QRect SubtitleBarView::drawnRect() const { return stack_->isHidden() ? QRect() : stack_->geometry(); }

void SubtitleBarView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width wraps the texts anew, and a new height moves the edge the stack stands on.
    layoutStack();
}

void SubtitleBarView::setHovering(bool hovering) {
    hovering_ = hovering;
    model_.setHolding(hovering);
    // Leaving the bar drops the selection, except during a drag, which may run outside the bar and
    // come back.
    if (!hovering && !dragging_) model_.setSelection(std::nullopt);
    refresh();
}

bool SubtitleBarView::eventFilter(QObject* watched, QEvent* event) {
    // The event is only watched: the base class's answer lets the stack handle it as usual.
    if (watched == stack_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        setHovering(event->type() == QEvent::Enter);
    return QWidget::eventFilter(watched, event);
}

// A press on the bar's background moves its window.
void SubtitleBarView::mousePressEvent(QMouseEvent* event) {
    // Keeps the pointer's offset from the window's corner. Global positions are needed because the
    // window moves under the pointer: pressed at (500, 700) with the window at (300, 650), the
    // offset is (200, 50), and a pointer at (510, 700) puts the window at (310, 650).
    if (event->button() == Qt::LeftButton) moveFrom_ = event->globalPosition().toPoint() - window()->pos();
}

void SubtitleBarView::mouseMoveEvent(QMouseEvent* event) {
    // A move without a left press before it has no offset and leaves the window where it is.
    if (moveFrom_) window()->move(event->globalPosition().toPoint() - *moveFrom_);
}

void SubtitleBarView::mouseReleaseEvent(QMouseEvent*) { moveFrom_.reset(); }

}  // namespace quillmore
