// Building the panel's card once and bringing it up to date from the model at each refresh.
#include "panel/MenuPanelView.h"

#include "meetings/MicrophoneViews.h"

#include "core/AppVersion.h"
#include "core/FlowLayout.h"
#include "core/Log.h"
#include "core/Painting.h"
#include "core/Settings.h"
#include "core/Spinner.h"
#include "core/VerticalScroll.h"
#include "panel/ToneSegments.h"
#include "platform/Clock.h"
#include "settings/ModelDownload.h"
#include "settings/ModelDownloadCard.h"
#include "updates/UpdateCard.h"
#include "updates/Updater.h"
#include "widgets/AppChip.h"

#include <QDir>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore {
namespace {

using Painting::inside;
using Painting::rounded;
using Painting::withAlpha;

using MenuPanelRules::Banner;

// The semibold cut the views ask for is drawn with the typeface's bold.
constexpr Theme::Weight semibold = Theme::Weight::bold;

QHBoxLayout* hbox(QWidget* owner, int spacing) {
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QVBoxLayout* vbox(QWidget* owner, int spacing) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A symbol drawn as a label's pixmap.
QLabel* symbolLabel(QWidget* parent, const QString& name, const QColor& color, qreal size) {
    auto* label = new QLabel(parent);
    label->setPixmap(Theme::symbol(name, color, size, true, parent ? parent->devicePixelRatioF() : 1.0));
    label->setFixedSize(qCeil(size), qCeil(size));
    return label;
}

void setSymbol(QLabel* label, const QString& name, const QColor& color, qreal size) {
    label->setPixmap(Theme::symbol(name, color, size, true, label->devicePixelRatioF()));
}

LinkAction* link(QWidget* parent, const QString& text, const QString& help, std::function<void()> action) {
    auto* button = new LinkAction(text, parent);
    button->setFocusPolicy(Qt::NoFocus);
    if (!help.isEmpty()) button->setToolTip(help);
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

// A widget that paints a filled, outlined rounded rectangle behind its content.
class OutlinedPlate : public QWidget {
public:
    OutlinedPlate(qreal radius, std::function<QColor()> fill, std::function<QColor()> outline, QWidget* parent)
        : QWidget(parent), radius_(radius), fill_(std::move(fill)), outline_(std::move(outline)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill_());
        const qreal r = std::isinf(radius_) ? height() / 2.0 : radius_;
        p.drawPath(rounded(rect(), r));
        if (outline_) {
            p.setPen(QPen(outline_(), 1));
            p.setBrush(Qt::NoBrush);
            p.drawPath(rounded(inside(rect(), 1), r - 0.5));
        }
    }

private:
    qreal radius_;
    std::function<QColor()> fill_;
    std::function<QColor()> outline_;
};

// The banner's icon: a symbol in the card colour on a circle of the hue's strong colour.
class BannerIcon : public QWidget {
public:
    explicit BannerIcon(QWidget* parent) : QWidget(parent) { setFixedSize(24, 24); }
    void set(const QString& symbol, const Hue& hue) {
        symbol_ = symbol;
        hue_ = hue;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(hue_.strong.current());
        p.drawEllipse(rect());
        const qreal glyph = 12;
        p.drawPixmap(QPointF((24 - glyph) / 2, (24 - glyph) / 2),
                     Theme::symbol(symbol_, Theme::card.current(), glyph, true, devicePixelRatioF()));
    }

private:
    QString symbol_;
    Hue hue_ = Theme::pink;
};

// A one-line label showing the first of its variants that fits its width, the last one cut
// short with an ellipsis when none does.
class FittingLabel : public QLabel {
public:
    FittingLabel(QStringList variants, QWidget* parent) : QLabel(parent), variants_(std::move(variants)) {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        choose();
    }
    void setVariants(QStringList variants) {
        variants_ = std::move(variants);
        updateGeometry();
        choose();
    }
    QSize minimumSizeHint() const override { return {0, QFontMetricsF(font()).height() > 0 ? qCeil(QFontMetricsF(font()).height()) : 0}; }
    QSize sizeHint() const override {
        const QFontMetricsF m(font());
        return QSizeF(std::ceil(m.horizontalAdvance(variants_.first())), m.height()).toSize();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        choose();
    }

private:
    void choose() {
        const QFontMetricsF m(font());
        QString shown;
        for (const QString& v : variants_)
            if (m.horizontalAdvance(v) <= width()) {
                shown = v;
                break;
            }
        if (shown.isNull() && !variants_.isEmpty()) shown = m.elidedText(variants_.last(), Qt::ElideRight, width());
        if (text() != shown) setText(shown);
    }
    QStringList variants_;
};

}  // namespace

// The proportional bar of today's mix; a click on a capsule practises its skill.
class MenuPanelView::MixBar : public QWidget {
public:
    MixBar(PracticeMix mix, std::function<void(const QString&)> pick, QWidget* parent)
        : QWidget(parent), mix_(std::move(mix)), pick_(std::move(pick)) {
        setFixedHeight(10);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
    }
    // The capsules' frames, from the leading edge.
    QList<QRectF> capsules() const {
        QList<QRectF> out;
        qreal x = 0;
        for (const qreal w : MenuPanelRules::mixBarWidths(mix_, width())) {
            out.append(QRectF(x, 0, w, height()));
            x += w + 3;
        }
        return out;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QList<QRectF> frames = capsules();
        for (qsizetype i = 0; i < frames.size(); ++i) {
            p.setBrush(Theme::hueForCategory(mix_.skills[i].skill).strong.current());
            p.drawPath(rounded(frames[i], frames[i].height() / 2));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const QList<QRectF> frames = capsules();
        for (qsizetype i = 0; i < frames.size(); ++i)
            if (frames[i].contains(event->position())) return pick_(mix_.skills[i].skill);
    }

private:
    PracticeMix mix_;
    std::function<void(const QString&)> pick_;
};

// One skill of the legend: a dot of its hue, its title and count, on its pastel.
class MenuPanelView::LegendChip : public PressableButton {
public:
    LegendChip(const PracticeMix::Part& part, QWidget* parent)
        : PressableButton({0.96, 1}, parent), hue_(Theme::hueForCategory(part.skill)) {
        setFocusPolicy(Qt::NoFocus);
        setText(MenuPanelRules::legendChipText(part));
        setToolTip(MenuPanelRules::legendChipHelp(part));
    }
    QSize sizeHint() const override {
        const QFontMetricsF m(Theme::roundedFont(12, Theme::Weight::bold));
        return QSizeF(std::ceil(8 + 8 + 5 + m.horizontalAdvance(text()) + 8), std::ceil(1 + 4 + m.height() + 4))
            .toSize();
    }

protected:
    void paintContent(QPainter& p, const QRectF& rect) override {
        p.setPen(Qt::NoPen);
        p.setBrush(hue_.pastel.current());
        p.drawPath(rounded(rect, 9));
        p.setBrush(hue_.strong.current());
        p.drawEllipse(QRectF(rect.left() + 8, rect.center().y() - 4, 8, 8));
        p.setFont(Theme::roundedFont(12, Theme::Weight::bold));
        p.setPen(Theme::ink.current());
        p.drawText(rect.adjusted(8 + 8 + 5, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    Hue hue_;
};

MenuPanelView::MenuPanelView(MenuPanelModel& model, Settings& settings, Clock& clock, Updater* updater,
                             ModelDownload* download, QWidget* parent)
    : PanelSurface(22, parent),
      model_(model),
      settings_(settings),
      clock_(clock),
      updater_(updater),
      download_(download) {
    setFixedWidth(kWidth);
    build();
    connect(&model_, &MenuPanelModel::changed, this, &MenuPanelView::scheduleRefresh);
    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if (key == "paused" || key == "pausedUntil" || key == "disabledApps") scheduleRefresh();
    });
    recordingTimer_.setInterval(1000);
    connect(&recordingTimer_, &QTimer::timeout, this, &MenuPanelView::tickRecording);
    refresh();
    built_ = true;
}

QLabel* MenuPanelView::label(QWidget* parent, qreal size, Theme::Weight weight, DynamicColor color) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(Theme::roundedFont(size, weight));
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color.current());
    l->setPalette(palette);
    coloured_.append({l, color});
    return l;
}

void MenuPanelView::scheduleRefresh() {
    if (refreshQueued_) return;
    refreshQueued_ = true;
    QMetaObject::invokeMethod(this, [this] {
        if (refreshQueued_) refresh();
    }, Qt::QueuedConnection);
}

void MenuPanelView::reveal(QWidget* row, bool shown) {
    const char* const target = "quillmore.revealed";
    const QVariant was = row->property(target);
    if (was.isValid() && was.toBool() == shown) return;
    row->setProperty(target, shown);
    delete row->findChild<QAbstractAnimation*>("quillmore.reveal", Qt::FindDirectChildrenOnly);
    if (!built_ || Theme::reduceMotion()) {
        row->setGraphicsEffect(nullptr);
        row->setVisible(shown);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(row->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(row);
        effect->setOpacity(shown && !row->isVisible() ? 0 : 1);
        row->setGraphicsEffect(effect);
    }
    const RowTransition transition = Motion::row();
    auto* fade = new QPropertyAnimation(effect, "opacity");
    fade->setEndValue(shown ? 1.0 : 0.0);
    const Curve& curve = shown ? transition.insert : transition.remove;
    fade->setDuration(qRound(curve.seconds() * 1000));
    fade->setEasingCurve(curve.easing);
    auto* group = new QSequentialAnimationGroup(row);
    group->setObjectName("quillmore.reveal");
    if (shown) group->addPause(qRound(transition.insertDelay * 1000));
    group->addAnimation(fade);
    QPointer<QWidget> guarded(row);
    connect(group, &QAbstractAnimation::finished, row, [guarded, shown] {
        if (!guarded) return;
        if (!shown) guarded->hide();
        guarded->setGraphicsEffect(nullptr);
    });
    if (shown) row->show();
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

// The body between the header and the selection row scrolls when the card would be taller than
// the work area allows; its bar stands in the card's right padding, so the sections keep their
// width whether it shows or not.
class MenuPanelView::Body : public QScrollArea {
public:
    explicit Body(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::NoFocus);
        viewport()->setAutoFillBackground(false);
        auto* content = new QWidget;
        content->setObjectName("panelBody");
        auto* column = vbox(content, 10);
        column->setContentsMargins(0, 0, kPadding, 0);
        setWidget(content);
        // The area fills its content by default; the card shows through instead.
        content->setAutoFillBackground(false);
        content->installEventFilter(this);
        styleVerticalBar(*verticalScrollBar());
    }
    QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(widget()->layout()); }
    // The content's height at the sections' width.
    int naturalHeight() const {
        QLayout* l = widget()->layout();
        const QMargins m = l->contentsMargins();
        const int width = kWidth - 2 * kPadding + m.left() + m.right();
        return l->hasHeightForWidth() ? l->totalHeightForWidth(width) : l->totalSizeHint().height();
    }
    QSize sizeHint() const override { return {kWidth - kPadding, naturalHeight()}; }
    QSize minimumSizeHint() const override { return {0, 0}; }
    // Scrolls, with its bar in the padding, or shows all of its content.
    void setScrolls(bool scrolls) {
        setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        column()->setContentsMargins(0, 0, scrolls ? kPadding - kBarWidth : kPadding, 0);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The content's new height reaches the card's layout, and so the panel.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }
};

void MenuPanelView::build() {
    auto* column = vbox(this, 10);
    column->setContentsMargins(kPadding, kPadding, 0, kPadding);
    column->addWidget(buildHeader());
    body_ = new Body(this);
    body_->setObjectName("panelScroll");
    QVBoxLayout* body = body_->column();
    QWidget* content = body_->widget();
    body->addWidget(buildBanner());
    body->addWidget(unsavedBanner_ = buildNote("unsavedBanner", "unsavedText", unsavedText_));
    body->addWidget(resetBanner_ = buildNote("resetBanner", "resetText", resetText_));
    body->addWidget(settingsBanner_ = buildNote("settingsBanner", "settingsText", settingsText_));
    body->addWidget(buildPauseOptions());
    if (download_) {
        auto* card = new ModelDownloadCard(*download_, false, false, content);
        card->setObjectName("modelDownloadCard");
        body->addWidget(card);
        connect(download_, &ModelDownload::changed, this, &MenuPanelView::scheduleRefresh);
    }
    if (updater_) {
        auto* update = new UpdateCard(*updater_, content);
        update->setObjectName("updateCard");
        body->addWidget(update);
    }
    body->addWidget(buildAppSection());
    practice_ = new SectionCard(content);
    practice_->setObjectName("practiceSection");
    vbox(practice_, 10);
    body->addWidget(practice_);
    column->addWidget(body_);
    column->addWidget(buildSelectionRow());
    column->addWidget(buildModelNote());
    column->addWidget(buildFooter());
    // While the card shrinks its content stays at the top.
    column->addStretch();
}

// --- Header -----------------------------------------------------------------------------------

QWidget* MenuPanelView::buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName("header");
    auto* row = hbox(header, 10);
    row->setContentsMargins(0, 0, kPadding, 2);
    row->addWidget(new AppChip(36, header), 0, Qt::AlignVCenter);

    // The buttons share the title's line, so the status line below has the column's whole width:
    // the longest status text fits on one line in the typeface's widths.
    auto* text = new QWidget(header);
    auto* lines = vbox(text, 3);
    auto* titleRow = new QWidget(text);
    auto* titleLine = hbox(titleRow, 5);
    auto* title = label(titleRow, 15, Theme::Weight::heavy, Theme::ink);
    title->setText("Quillmore");
    titleLine->addWidget(title, 0, Qt::AlignBaseline);
    auto* version = label(titleRow, 10, semibold, Theme::inkSoft);
    version->setObjectName("version");
    version->setText(AppVersion::shortVersion());
    version->setToolTip(AppVersion::full());
    titleLine->addWidget(version, 0, Qt::AlignBaseline);
    titleLine->addStretch();
    titleLine->addSpacing(6);
    lines->addWidget(titleRow);
    statusRow_ = new QWidget(text);
    statusRow_->setObjectName("statusRow");
    auto* status = hbox(statusRow_, 6);
    statusDot_ = new StatusDot(statusRow_);
    statusDot_->setObjectName("statusDot");
    status->addWidget(statusDot_, 0, Qt::AlignVCenter);
    // A long status ends in an ellipsis rather than running under the buttons.
    statusLine_ = new ElidingLabel(statusRow_);
    statusLine_->setFont(Theme::roundedFont(11, Theme::Weight::bold));
    coloured_.append({statusLine_, Theme::inkSoft});
    statusLine_->setObjectName("statusLine");
    status->addWidget(statusLine_);
    status->addStretch();
    lines->addWidget(statusRow_);
    row->addWidget(text, 1);

    auto* group = new OutlinedPlate(
        std::numeric_limits<qreal>::infinity(), [] { return Theme::card.current(); },
        [] { return withAlpha(Theme::ink.current(), 0.15); }, header);
    auto* buttons = hbox(group, 2);
    buttons->setContentsMargins(3, 3, 3, 3);
    pauseButton_ = new IconCircleButton("pause.fill", "Pause checking", Theme::amber.pastel, group);
    pauseButton_->setObjectName("pauseButton");
    connect(pauseButton_, &QAbstractButton::clicked, this, [this] {
        if (settings_.paused())
            model_.resume();
        else
            model_.setShowPauseOptions(!model_.showPauseOptions());
    });
    auto* gear = new IconCircleButton("gearshape.fill", "Settings", Theme::lilac.pastel, group);
    gear->setObjectName("settingsButton");
    connect(gear, &QAbstractButton::clicked, this, [this] { model_.settings(); });
    auto* power = new IconCircleButton("power", "Quit Quillmore", Theme::pink.pastel, group);
    power->setObjectName("quitButton");
    connect(power, &QAbstractButton::clicked, this, [this] { model_.quit(); });
    buttons->addWidget(pauseButton_);
    buttons->addWidget(gear);
    buttons->addWidget(power);
    titleLine->addWidget(group, 0, Qt::AlignVCenter);
    return header;
}

MenuPanelRules::StatusInputs MenuPanelView::statusInputs() const {
    return {model_.axTrusted(), model_.engineReady(), settings_.paused(), std::nullopt, model_.llmStatus(),
            model_.engineGaveUp()};
}

void MenuPanelView::refreshHeader() {
    const MenuPanelRules::StatusInputs in = statusInputs();
    statusLine_->setText(MenuPanelRules::statusLine(in));
    statusRow_->setToolTip(MenuPanelRules::statusHelp(in));
    statusDot_->setColor(MenuPanelRules::statusHue(in).strong);
    statusDot_->setPulsing(MenuPanelRules::isLoading(in));
    statusDot_->setVisible(!model_.meetingStarted());
    const bool paused = settings_.paused();
    pauseButton_->setSymbol(paused ? "play.fill" : "pause.fill");
    pauseButton_->setHelp(paused ? "Resume checking" : "Pause checking");

    const Banner banner = MenuPanelRules::banner(model_.axTrusted(), model_.engineGaveUp(), paused);
    if (banner == Banner::accessibility) {
        static_cast<BannerIcon*>(bannerIcon_)->set("lock.fill", Theme::pink);
        bannerText_->setText("Allow Accessibility to start checking");
        bannerAction_->setText("Set up");
    } else if (banner == Banner::engine) {
        static_cast<BannerIcon*>(bannerIcon_)->set("exclamationmark.circle.fill", Theme::pink);
        bannerText_->setText(MenuPanelRules::engineBannerText(Log::directory(), QDir::homePath()));
        bannerAction_->setText("Try again");
    } else if (banner == Banner::paused) {
        static_cast<BannerIcon*>(bannerIcon_)->set("pause.fill", Theme::amber);
        bannerText_->setText(MenuPanelRules::pausedLine(settings_.pausedUntil(), clock_.now()));
        bannerAction_->setText("Resume");
    }
    if (banner != Banner::none) shownBanner_ = banner;
    banner_->update();
    reveal(banner_, banner != Banner::none);
    if (const auto& because = model_.unsavedBecause())
        unsavedText_->setText(MenuPanelRules::unsavedLine(*because));
    reveal(unsavedBanner_, model_.unsavedBecause().has_value());
    if (const auto& reset = model_.storeReset())
        resetText_->setText(MenuPanelRules::resetLine(*reset, QDir::homePath()));
    reveal(resetBanner_, model_.storeReset().has_value());
    if (const auto& note = model_.settingsNote()) settingsText_->setText(*note);
    reveal(settingsBanner_, model_.settingsNote().has_value());
    reveal(pauseOptions_, model_.showPauseOptions() && !paused);
}

// --- Banner -----------------------------------------------------------------------------------

QWidget* MenuPanelView::buildBanner() {
    banner_ = new OutlinedPlate(
        14, [this] { return (shownBanner_ == Banner::paused ? Theme::amber : Theme::pink).pastel.current(); },
        [this] { return withAlpha((shownBanner_ == Banner::paused ? Theme::amber : Theme::pink).strong.current(), 0.35); },
        this);
    banner_->setObjectName("banner");
    auto* row = hbox(banner_, 10);
    row->setContentsMargins(10, 10, 10, 10);
    bannerIcon_ = new BannerIcon(banner_);
    row->addWidget(bannerIcon_, 0, Qt::AlignVCenter);
    bannerText_ = label(banner_, 13, Theme::Weight::bold, Theme::ink);
    bannerText_->setObjectName("bannerText");
    bannerText_->setWordWrap(true);
    row->addWidget(bannerText_, 1);
    row->addSpacing(4);
    bannerAction_ = link(banner_, "Set up", {}, [this] {
        switch (shownBanner_) {
            case Banner::paused: model_.resume(); break;
            case Banner::engine: model_.retryEngine(); break;
            default: model_.setUpAccess(); break;
        }
    });
    bannerAction_->setObjectName("bannerAction");
    row->addWidget(bannerAction_, 0, Qt::AlignVCenter);
    return banner_;
}

// A note on the learner's data (this session's is not kept; the history was reset): shown for as
// long as it holds, beside any other banner, with nothing to press.
QWidget* MenuPanelView::buildNote(const char* name, const char* textName, QLabel*& text) {
    auto* note = new OutlinedPlate(
        14, [] { return Theme::pink.pastel.current(); },
        [] { return withAlpha(Theme::pink.strong.current(), 0.35); }, this);
    note->setObjectName(name);
    auto* row = hbox(note, 10);
    row->setContentsMargins(10, 10, 10, 10);
    auto* icon = new BannerIcon(note);
    icon->set("exclamationmark.circle.fill", Theme::pink);
    row->addWidget(icon, 0, Qt::AlignTop);
    text = label(note, 13, Theme::Weight::bold, Theme::ink);
    text->setObjectName(textName);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return note;
}

// --- Pause options ----------------------------------------------------------------------------

QWidget* MenuPanelView::buildPauseOptions() {
    pauseOptions_ = new QWidget(this);
    pauseOptions_->setObjectName("pauseOptions");
    auto* column = vbox(pauseOptions_, 6);
    auto* title = label(pauseOptions_, 12, Theme::Weight::heavy, Theme::inkSoft);
    title->setText("Pause checking everywhere");
    column->addWidget(title);
    auto* choices = new QWidget(pauseOptions_);
    auto* row = hbox(choices, 6);
    const auto option = [&](const QString& text, const QString& help, std::function<std::optional<QDateTime>()> end) {
        auto* button = new StickerButton(text, {.compact = true}, choices);
        button->setFocusPolicy(Qt::NoFocus);
        if (!help.isEmpty()) button->setToolTip(help);
        connect(button, &QAbstractButton::clicked, this, [this, end = std::move(end)] { model_.pause(end()); });
        row->addWidget(button);
    };
    option("1 hour", {}, [this] { return std::optional(clock_.now().addSecs(3600)); });
    option("Today", "Until 8:00 tomorrow", [this] { return std::optional(MenuPanelRules::tomorrowMorning(clock_.now())); });
    option("Until I resume", {}, [] { return std::optional<QDateTime>(); });
    row->addStretch();
    column->addWidget(choices);
    return pauseOptions_;
}

// --- Application section ----------------------------------------------------------------------

QWidget* MenuPanelView::buildAppSection() {
    auto* card = new SectionCard(this);
    appSection_ = card;
    appSection_->setObjectName("appSection");
    auto* column = vbox(card, 10);

    auto* appRow = new QWidget(card);
    auto* row = hbox(appRow, 8);
    appIcon_ = new QLabel(appRow);
    appIcon_->setFixedSize(20, 20);
    row->addWidget(appIcon_);
    // A name too long for the row ends in an ellipsis before the switch.
    appName_ = new ElidingLabel(appRow);
    appName_->setFont(Theme::roundedFont(14, Theme::Weight::heavy));
    coloured_.append({appName_, Theme::ink});
    appName_->setObjectName("appName");
    row->addWidget(appName_, 1);
    neverRead_ = new Tag("never read", Theme::lilac.pastel, Theme::ink, appRow);
    neverRead_->setObjectName("neverRead");
    row->addWidget(neverRead_);
    appSwitch_ = new StickerSwitch(true, {}, appRow);
    appSwitch_->setObjectName("appSwitch");
    appSwitch_->toggle = [this] {
        // The switch acts on what it showed when it was drawn.
        const bool wasOn = appSwitch_->isOn();
        QSet<QString> apps = settings_.disabledApps();
        if (wasOn)
            apps.insert(model_.appID());
        else
            apps.remove(model_.appID());
        settings_.setDisabledApps(apps);
        model_.settingsChanged();
    };
    row->addWidget(appSwitch_);
    column->addWidget(appRow);

    deniedText_ = label(card, 12, Theme::Weight::medium, Theme::inkSoft);
    deniedText_->setObjectName("deniedText");
    deniedText_->setWordWrap(true);
    deniedText_->setText("Terminals and password managers are never read.");
    column->addWidget(deniedText_);

    checkedBlock_ = new QWidget(card);
    checkedBlock_->setObjectName("checkedBlock");
    auto* checked = vbox(checkedBlock_, 10);
    tones_ = new ToneSegments(settings_, model_.appID(), checkedBlock_);
    tones_->setObjectName("toneSegments");
    checked->addWidget(tones_);

    accessRow_ = new OutlinedPlate(10, [] { return Theme::amber.pastel.current(); }, nullptr, checkedBlock_);
    accessRow_->setObjectName("accessRow");
    auto* access = hbox(accessRow_, 8);
    access->setContentsMargins(8, 8, 8, 8);
    accessIcon_ = symbolLabel(accessRow_, "scope", Theme::amber.strong.current(), 13);
    access->addWidget(accessIcon_, 0, Qt::AlignTop);
    accessText_ = label(accessRow_, 12, semibold, Theme::ink);
    accessText_->setObjectName("accessText");
    accessText_->setWordWrap(true);
    access->addWidget(accessText_, 1);
    checked->addWidget(accessRow_);

    issuesRow_ = new QWidget(checkedBlock_);
    issuesRow_->setObjectName("issuesRow");
    auto* issues = hbox(issuesRow_, 8);
    issuesIcon_ = symbolLabel(issuesRow_, "checkmark.circle.fill", Theme::mint.strong.current(), 15);
    issues->addWidget(issuesIcon_);
    issuesText_ = label(issuesRow_, 13, Theme::Weight::bold, Theme::inkSoft);
    issuesText_->setObjectName("issuesText");
    issues->addWidget(issuesText_, 1);
    reviewLink_ = link(issuesRow_, "Review", {}, [this] { model_.reviewIssues(); });
    reviewLink_->setObjectName("reviewLink");
    issues->addWidget(reviewLink_);
    checked->addWidget(issuesRow_);
    column->addWidget(checkedBlock_);

    notChecked_ = label(card, 12, Theme::Weight::medium, Theme::inkSoft);
    notChecked_->setObjectName("notChecked");
    notChecked_->setWordWrap(true);
    column->addWidget(notChecked_);
    return appSection_;
}

void MenuPanelView::refreshAppSection() {
    const QString& app = model_.appID();
    reveal(appSection_, model_.axTrusted() && !app.isEmpty());
    if (app.isEmpty()) return;
    const bool denied = Settings::defaultDenylist().contains(app);
    const bool checked = !denied && !settings_.disabledApps().contains(app);
    const bool paused = settings_.paused();

    appIcon_->setVisible(!model_.appIcon().isNull());
    if (!model_.appIcon().isNull()) appIcon_->setPixmap(model_.appIcon().pixmap(20, 20));
    appName_->setText(model_.appName());
    neverRead_->setVisible(denied);
    appSwitch_->setVisible(!denied);
    appSwitch_->setOn(checked);
    appSwitch_->setLabel("Check in " + model_.appName());
    deniedText_->setVisible(denied);
    tones_->setApp(app);
    reveal(checkedBlock_, checked);
    notChecked_->setText("Not checked in " + model_.appName() + ".");
    reveal(notChecked_, !denied && !checked);

    const auto note = accessNote(model_.access(), model_.appName(), shortcuts_.checkSelection);
    if (note) {
        accessText_->setText(*note);
        setSymbol(accessIcon_, model_.access() == TextAccess::unreadable ? "eye.slash.fill" : "scope",
                  Theme::amber.strong.current(), 13);
    }
    reveal(accessRow_, !paused && note.has_value());

    const int count = model_.issueCount();
    issuesText_->setText(MenuPanelRules::issuesLine(count));
    QPalette palette = issuesText_->palette();
    palette.setColor(QPalette::WindowText, (count < 1 ? Theme::inkSoft : Theme::ink).current());
    issuesText_->setPalette(palette);
    setSymbol(issuesIcon_, count < 1 ? "checkmark.circle.fill" : "exclamationmark.circle.fill",
              (count < 1 ? Theme::mint : Theme::pink).strong.current(), 15);
    reviewLink_->setVisible(count >= 1);
    reveal(issuesRow_, !paused && model_.hasField());
}

// --- Practice section -------------------------------------------------------------------------

void MenuPanelView::rebuildPractice() {
    QLayout* column = practice_->layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    recordingLine_ = nullptr;
    const auto add = [&](QWidget* w) { column->addWidget(w); };
    const auto row = [&](int spacing) {
        auto* w = new QWidget(practice_);
        hbox(w, spacing);
        return w;
    };
    const auto box = [](QWidget* w) { return static_cast<QHBoxLayout*>(w->layout()); };

    // 1. Today's mix, or all caught up.
    const std::optional<PracticeMix>& mix = model_.mix();
    if (mix && mix->total >= 1) {
        auto* header = row(0);
        header->setObjectName("mixHeader");
        auto* title = label(header, 15, Theme::Weight::heavy, Theme::ink);
        title->setText("Today's mix");
        box(header)->addWidget(title, 0, Qt::AlignBaseline);
        box(header)->addStretch();
        auto* summary = label(header, 12, Theme::Weight::bold, Theme::inkSoft);
        summary->setObjectName("mixSummary");
        summary->setText(MenuPanelRules::mixSummary(*mix));
        box(header)->addWidget(summary, 0, Qt::AlignBaseline);
        add(header);

        auto* bar = new MixBar(*mix, [this](const QString& skill) { model_.practiceSkill(skill); }, practice_);
        bar->setObjectName("mixBar");
        add(bar);

        auto* legend = new QWidget(practice_);
        legend->setObjectName("legend");
        auto* flow = new FlowLayout(6, legend);
        QSizePolicy policy = legend->sizePolicy();
        policy.setHeightForWidth(true);
        legend->setSizePolicy(policy);
        for (const PracticeMix::Part& part : mix->skills) {
            auto* chip = new LegendChip(part, legend);
            const QString skill = part.skill;
            connect(chip, &QAbstractButton::clicked, this, [this, skill] { model_.practiceSkill(skill); });
            flow->addWidget(chip);
        }
        add(legend);

        if (!mix->reason.isEmpty()) {
            auto* reason = label(practice_, 12, semibold, Theme::inkSoft);
            reason->setObjectName("mixReason");
            reason->setWordWrap(true);
            reason->setText(mix->reason);
            add(reason);
        }

        auto* start = new StickerButton("Start", {.primary = true}, practice_);
        start->setObjectName("startButton");
        start->setFocusPolicy(Qt::NoFocus);
        start->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(start, &QAbstractButton::clicked, this, [this] { model_.practice(); });
        add(start);
    } else {
        auto* done = row(8);
        done->setObjectName("caughtUp");
        box(done)->addWidget(symbolLabel(done, "checkmark.circle.fill", Theme::mint.strong.current(), 15));
        auto* text = label(done, 13, Theme::Weight::bold, Theme::ink);
        text->setText("All caught up");
        box(done)->addWidget(text);
        box(done)->addStretch();
        if (mix && mix->nextDue) {
            auto* next = label(done, 12, semibold, Theme::inkSoft);
            next->setObjectName("nextReview");
            next->setText("Next review " + MenuPanelRules::when(*mix->nextDue, clock_.now()));
            box(done)->addWidget(next);
        }
        add(done);
    }

    // 2. Meetings.
    if (model_.meetingAvailable()) {
        const bool recording = model_.meetingStarted().has_value();
        auto* block = new QWidget(practice_);
        block->setObjectName("meetingBlock");
        auto* lines = vbox(block, 4);
        auto* title = new QWidget(block);
        auto* titleRow = hbox(title, 6);
        titleRow->addWidget(symbolLabel(title, recording ? "record.circle.fill" : "person.2.wave.2.fill",
                                        (recording ? Theme::pink : Theme::blue).strong.current(), 14));
        auto* text = label(title, 12, Theme::Weight::bold, Theme::ink);
        text->setObjectName("meetingTitle");
        if (recording)
            recordingLine_ = text;
        else
            text->setText("Meeting report");
        titleRow->addWidget(text);
        titleRow->addStretch();
        if (model_.hasLastReport() && !(!recording && model_.meetingStatus())) {
            auto* reports = link(title, recording ? "Reports" : "Last report", "Your past meetings' reports",
                                 [this] { model_.openReport(); });
            reports->setObjectName("reportLink");
            titleRow->addWidget(reports);
        }
        auto* record = link(title, recording ? "Stop" : "Record",
                            recording ? "Stop and make the report"
                                      : "Record your microphone and the call's sound; afterwards you get a report on "
                                        "how you spoke",
                            [this] { model_.toggleMeeting(); });
        record->setObjectName("recordLink");
        titleRow->addWidget(record);
        lines->addWidget(title);

        // Indented to stand under the title's text rather than its symbol.
        if (microphones_ && !recording) {
            auto* mic = new QWidget(block);
            auto* micRow = hbox(mic, 0);
            micRow->addSpacing(22);
            auto* menu = new MeetingMicMenu(*microphones_, mic);
            menu->setObjectName("meetingMicMenu");
            micRow->addWidget(menu);
            micRow->addStretch();
            lines->addWidget(mic);
        }

        if (model_.meetingStatus() && !recording) {
            auto* status = new QWidget(block);
            status->setObjectName("meetingStatus");
            auto* statusRow = hbox(status, 6);
            if (model_.meetingStatus()->busy) statusRow->addWidget(new Spinner(12, status));
            auto* statusText = label(status, 11, semibold, Theme::inkSoft);
            statusText->setWordWrap(true);
            statusText->setMaximumHeight(qCeil(QFontMetricsF(statusText->font()).lineSpacing() * 2));
            statusText->setText(model_.meetingStatus()->text);
            statusRow->addWidget(statusText, 1);
            statusRow->addSpacing(4);
            statusRow->addWidget(link(status, "Open", {}, [this] { model_.openReport(); }));
            lines->addWidget(status);
        }
        if (!model_.meetingNote().isEmpty()) {
            auto* note = label(block, 11, semibold, Theme::inkSoft);
            note->setObjectName("meetingNote");
            note->setWordWrap(true);
            note->setText(model_.meetingNote());
            lines->addWidget(note);
        }
        add(block);
    }

    // 3. Live subtitles.
    if (const auto on = model_.subtitlesOn()) {
        auto* line = row(6);
        line->setObjectName("subtitlesLine");
        box(line)->addWidget(symbolLabel(line, "captions.bubble.fill", Theme::mint.strong.current(), 14));
        auto* title = label(line, 12, Theme::Weight::bold, Theme::ink);
        title->setText("Live subtitles");
        title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        box(line)->addWidget(title);
        const QStringList hints = !*on                        ? QStringList{"for any video", "any video"}
                                  : model_.subtitlesFailed() ? QStringList{"can't listen", "failed"}
                                                             : QStringList{"on"};
        auto* hint = new FittingLabel(hints, line);
        hint->setObjectName("subtitlesHint");
        hint->setFont(Theme::roundedFont(11, semibold));
        QPalette palette = hint->palette();
        palette.setColor(QPalette::WindowText, Theme::inkSoft.current());
        hint->setPalette(palette);
        box(line)->addWidget(hint, 1);
        box(line)->addWidget(link(line, *on ? "Turn off" : "Turn on", {}, [this] { model_.toggleSubtitles(); }));
        add(line);
    }

    // 4. Practice chat. The hint is wider in this typeface than the room beside the title, so it
    // takes the line below, under the title, where it is shown whole.
    auto* chat = new QWidget(practice_);
    chat->setObjectName("chatLine");
    auto* chatLines = vbox(chat, 1);
    auto* chatTop = new QWidget(chat);
    auto* chatRow = hbox(chatTop, 6);
    auto* chatSymbol = symbolLabel(chatTop, "bubble.left.and.bubble.right.fill", Theme::lilac.strong.current(), 14);
    chatRow->addWidget(chatSymbol);
    auto* chatTitle = label(chatTop, 12, Theme::Weight::bold, Theme::ink);
    chatTitle->setText("Practice chat");
    chatTitle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    chatRow->addWidget(chatTitle);
    chatRow->addStretch();
    // Without the model a conversation cannot start: the row says so and leads to its setup.
    const bool modelReady = model_.aiModel().ready();
    auto* chatStart = modelReady ? link(chatTop, "Start", {}, [this] { model_.chat(); })
                                 : link(chatTop, ModelState::kSetUp, {}, [this] { model_.setUpModel(); });
    chatStart->setObjectName(modelReady ? "chatStart" : "chatSetUp");
    chatRow->addWidget(chatStart);
    chatLines->addWidget(chatTop);
    auto* chatHint = label(chat, 11, semibold, Theme::inkSoft);
    chatHint->setObjectName("chatHint");
    chatHint->setText(modelReady ? "interview, standup, small talk" : ModelState::kNeedsModel);
    chatHint->setContentsMargins(chatSymbol->sizeHint().width() + 6, 0, 0, 0);
    chatLines->addWidget(chatHint);
    add(chat);

    // 5. The learner's focus area.
    if (model_.profile() && !model_.profile()->focus.isEmpty()) {
        const QString category = model_.profile()->focus.first().category;
        auto* focus = row(6);
        focus->setObjectName("focusLine");
        box(focus)->addWidget(symbolLabel(focus, "lightbulb.fill", Theme::amber.strong.current(), 14));
        auto* text = label(focus, 12, Theme::Weight::bold, Theme::ink);
        text->setObjectName("focusText");
        text->setText("Focus: " + Issue::title(category));
        box(focus)->addWidget(text, 1);
        if (category != "logic") {
            auto* lesson = link(focus, "5-min lesson", {}, [this, category] { model_.lesson(category); });
            lesson->setObjectName("lessonLink");
            box(focus)->addWidget(lesson);
        }
        add(focus);
        // A lesson kept from before opens without the model; a new one needs it.
        if (category != "logic" && !modelReady) {
            auto* hint = row(6);
            hint->setObjectName("lessonHint");
            box(hint)->setContentsMargins(20, 0, 0, 0);
            auto* text = label(hint, 11, semibold, Theme::inkSoft);
            text->setObjectName("lessonHintText");
            text->setText("A new lesson needs the AI model");
            text->setWordWrap(true);
            box(hint)->addWidget(text, 1);
            auto* setUp = link(hint, ModelState::kSetUp, {}, [this] { model_.setUpModel(); });
            setUp->setObjectName("lessonSetUp");
            box(hint)->addWidget(setUp);
            add(hint);
        }
    }

    tickRecording();
    if (recordingLine_)
        recordingTimer_.start();
    else
        recordingTimer_.stop();
}

void MenuPanelView::tickRecording() {
    if (!recordingLine_ || !model_.meetingStarted()) return;
    const double elapsed = static_cast<double>(model_.meetingStarted()->msecsTo(clock_.now())) / 1000.0;
    recordingLine_->setText("Recording meeting · " + MenuPanelRules::meetingClock(elapsed));
}

// --- Selection row and footer -----------------------------------------------------------------

QWidget* MenuPanelView::buildSelectionRow() {
    auto* selection = new QWidget(this);
    selection->setObjectName("selectionRow");
    selection->setToolTip("Works on the text selected in any app");
    auto* row = hbox(selection, 8);
    row->setContentsMargins(0, 0, kPadding, 0);
    struct Tile {
        const char* title;
        const char* symbol;
        Hue hue;
        std::function<void()> MenuPanelModel::*action;
        bool needsModel;
    };
    const Tile tiles[] = {
        {"Check", "text.magnifyingglass", Theme::mint, &MenuPanelModel::checkSelection, false},
        {"Rewrite", "wand.and.stars", Theme::lilac, &MenuPanelModel::rewriteSelection, true},
        {"Explain", "character.book.closed", Theme::amber, &MenuPanelModel::explainSelection, true},
    };
    for (const Tile& tile : tiles) {
        auto* action = new QuickAction(tile.title, tile.symbol, tile.hue, selection);
        action->setObjectName(QString(tile.title).toLower() + "Action");
        // Without the model, a tile that needs it leads to its setup instead of a card that fails.
        connect(action, &QAbstractButton::clicked, this, [this, member = tile.action, needs = tile.needsModel] {
            if (needs && !model_.aiModel().ready())
                model_.setUpModel();
            else
                (model_.*member)();
        });
        quickActions_.append(action);
        row->addWidget(action, 1);
    }
    return selection;
}

// Under the tiles while the model is not ready: which of them need it, and the way to set it up.
QWidget* MenuPanelView::buildModelNote() {
    modelNote_ = new QWidget(this);
    modelNote_->setObjectName("modelNote");
    auto* row = hbox(modelNote_, 6);
    row->setContentsMargins(2, 0, 2, 0);
    auto* text = label(modelNote_, 11, semibold, Theme::inkSoft);
    text->setObjectName("modelNoteText");
    text->setText("Rewrite and Explain need the AI model");
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto* setUp = link(modelNote_, ModelState::kSetUp, {}, [this] { model_.setUpModel(); });
    setUp->setObjectName("modelNoteSetUp");
    row->addWidget(setUp, 0, Qt::AlignTop);
    modelNote_->hide();
    return modelNote_;
}

QWidget* MenuPanelView::buildFooter() {
    auto* footer = new QWidget(this);
    footer->setObjectName("footer");
    auto* lines = vbox(footer, 4);
    lines->setContentsMargins(2, 0, kPadding + 2, 0);
    footerLead_ = new QWidget(footer);
    auto* lead = hbox(footerLead_, 4);
    auto* progress = link(footerLead_, "Your progress", {}, [this] { model_.progress(); });
    progress->setObjectName("progressLink");
    lead->addWidget(progress);
    lead->addWidget(symbolLabel(footerLead_, "arrow.right", Theme::link.current(), 10));
    footerFirstLine_ = new QHBoxLayout;
    footerFirstLine_->setSpacing(4);
    footerFirstLine_->addWidget(footerLead_);
    footerFirstLine_->addStretch();
    lines->addLayout(footerFirstLine_);
    footerSecondLine_ = new QHBoxLayout;
    footerSecondLine_->addStretch();
    lines->addLayout(footerSecondLine_);
    footerKeys_ = new QWidget(footer);
    footerKeys_->setObjectName("footerKeys");
    hbox(footerKeys_, 4);
    footerFirstLine_->addWidget(footerKeys_);
    return footer;
}

void MenuPanelView::refreshFooter() {
    const std::optional<QString> keys[] = {shortcuts_.checkSelection, shortcuts_.rewriteSelection,
                                           shortcuts_.explainSelection};
    for (int i = 0; i < 3; ++i) quickActions_[i]->setKeys(keys[i]);
    const bool modelReady = model_.aiModel().ready();
    modelNote_->setVisible(!modelReady);
    for (QuickAction* tile : {quickActions_[1], quickActions_[2]})
        tile->setAccessibleName(tile->title() + (modelReady ? QString() : QString(", needs the AI model")));

    QLayout* row = footerKeys_->layout();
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
        auto* cap = new KeyCap(keysText, footerKeys_);
        cap->setObjectName(name);
        cap->setAccessibleName(does + ": " + keysText);
        row->addWidget(cap);
        auto* text = label(footerKeys_, 10, semibold, Theme::inkSoft);
        text->setText(word);
        row->addWidget(text);
        keysWidth += (keysWidth ? 8 : 0) + cap->sizeHint().width() + 4 + text->sizeHint().width();
    };
    if (shortcuts_.showAtCaret) pair(*shortcuts_.showAtCaret, "fix", "fixKeys", "Show the fix at the caret");
    if (shortcuts_.acceptAtCaret) {
        if (shortcuts_.showAtCaret) static_cast<QHBoxLayout*>(row)->addSpacing(4);
        pair(*shortcuts_.acceptAtCaret, "accept", "acceptKeys", "Accept the first fix at the caret");
    }
    const int room = kWidth - 2 * kPadding - 4;
    const bool fits = footerLead_->sizeHint().width() + 4 + keysWidth <= room;
    footerFirstLine_->removeWidget(footerKeys_);
    footerSecondLine_->removeWidget(footerKeys_);
    (fits ? footerFirstLine_ : footerSecondLine_)->addWidget(footerKeys_);
}

void MenuPanelView::setShortcuts(const ShortcutLabels& shortcuts) {
    shortcuts_ = shortcuts;
    scheduleRefresh();
}

void MenuPanelView::setMicrophones(Microphones* microphones) {
    microphones_ = microphones;
    scheduleRefresh();
}

// The column's height with the body at its content's height, whatever it is shown at now.
int MenuPanelView::naturalHeight() const {
    const auto* column = static_cast<const QVBoxLayout*>(layout());
    const QMargins margins = column->contentsMargins();
    const int width = kWidth - margins.left() - margins.right();
    int height = margins.top() + margins.bottom();
    int shown = 0;
    for (int i = 0; i < column->count(); ++i) {
        QLayoutItem* item = column->itemAt(i);
        if (item->isEmpty()) continue;
        if (item->widget() == body_)
            height += body_->naturalHeight();
        else
            height += item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        ++shown;
    }
    return height + column->spacing() * std::max(shown - 1, 0);
}

int MenuPanelView::fittingHeight() const {
    const int natural = naturalHeight();
    if (!heightLimit_ || natural <= *heightLimit_) return natural;
    const int body = body_->naturalHeight();
    return std::max(*heightLimit_, natural - body + std::min(body, kLeastBody));
}

void MenuPanelView::setHeightLimit(std::optional<int> limit) {
    heightLimit_ = limit;
    fitBody();
}

void MenuPanelView::fitBody() {
    const int natural = naturalHeight();
    const int excess = natural - fittingHeight();
    body_->setScrolls(excess > 0);
    body_->setMaximumHeight(excess > 0 ? body_->naturalHeight() - excess : QWIDGETSIZE_MAX);
}

bool MenuPanelView::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) fitBody();
    return PanelSurface::event(event);
}

void MenuPanelView::scrollToTop() { body_->verticalScrollBar()->setValue(0); }

bool MenuPanelView::bodyScrolls() const { return body_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn; }

QList<bool> MenuPanelView::layoutKey() const {
    const QString& app = model_.appID();
    const bool checked = !Settings::defaultDenylist().contains(app) && !settings_.disabledApps().contains(app);
    return {model_.axTrusted(),
            settings_.paused(),
            model_.showPauseOptions(),
            app.isEmpty(),
            checked,
            accessNote(model_.access(), model_.appName(), shortcuts_.checkSelection).has_value(),
            model_.hasField(),
            model_.issueCount() > 0,
            model_.practicedToday(),
            !model_.profile().has_value(),
            updater_ && updater_->available().has_value(),
            download_ && download_->isVisible(),
            model_.aiModel().ready()};
}

// --- Refresh ----------------------------------------------------------------------------------

void MenuPanelView::refresh() {
    refreshQueued_ = false;
    coloured_.removeIf([](const auto& entry) { return entry.first.isNull(); });
    for (auto& [l, color] : coloured_) {
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, color.current());
        l->setPalette(palette);
    }
    refreshHeader();
    refreshAppSection();
    rebuildPractice();
    refreshFooter();
    fitBody();
    update();
}

}  // namespace quillmore
