// The hue's pastel on a rounded rectangle with a faint border in its strong colour; 10 points of
// padding, 7 between rows.
#include "settings/ModelDownloadCard.h"

#include "base/ByteCount.h"
#include "engine/ModelState.h"
#include "settings/ModelChoiceMenu.h"
#include "ui/Controls.h"
#include "ui/Painting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore {

// The thin progress bar, always in the strong blue whatever the card's hue.
class ModelDownloadCard::Bar : public QWidget {
public:
    // The height is fixed while the width follows the card's layout. paintEvent uses this height
    // as the least width of the filled part.
    explicit Bar(QWidget* parent) : QWidget(parent) { setFixedHeight(6); }
    void setValue(double value) {
        // The value is kept within 0 to 1, so the fill can't run past the end of the track.
        value_ = std::clamp(value, 0.0, 1.0);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF track(0, 0, width(), height());
        p.fillPath(PillShape{}.path(track), Painting::withAlpha(Theme::ink.current(), 0.12));
        // Zero paints the bare track. Above zero the fill is at least as wide as it is high, so
        // that its round ends keep their shape: on a track 200 wide, 0.01 would give 2, and 6 is
        // painted.
        if (value_ > 0)
            p.fillPath(PillShape{}.path(QRectF(0, 0, std::max(track.height(), track.width() * value_), track.height())),
                       Theme::blue.strong.current());
    }

private:
    double value_ = 0;
};

// Works from its arguments alone and touches no widget. refresh() passes in the downloader's
// present values and copies the result into the labels, the link and the bar.
ModelDownloadCard::Content ModelDownloadCard::content(const ModelDownload::State& state, double fraction,
                                                      qint64 received, const std::optional<ModelDownload::Model>& model,
                                                      const std::optional<double>& secondsLeft, bool compact,
                                                      bool showsChoice, bool canDownload) {
    using State = ModelDownload::State;
    // Without a model the total is written as the size of 0 bytes. Only the downloading and paused
    // details use this text.
    const QString sizes = ByteCount::file(received) + " of " + ByteCount::file(model ? model->bytes : 0);
    switch (state.is) {
    case State::preparing:
        // No bar here, since nothing is being counted yet. In the compact card the detail is
        // empty, yet its label keeps one line of height.
        return {"Getting the AI model ready\u2026", Action::none,
                compact ? QString() : "One-time download, then everything runs on your computer.", Theme::blue, false};
    case State::downloading: {
        // Rounding down keeps 100% back until the fraction reaches 1: 0.999 shows as 99%.
        const int percent = std::clamp(int(std::floor(fraction * 100)), 0, 100);
        QString detail = sizes;
        // Until the downloader has an estimate this part is left out. With 720 seconds it adds "12
        // min left" after a middle dot.
        if (secondsLeft) detail += " \u00B7 " + duration(*secondsLeft) + " left";
        detail += showsChoice ? "." : ". Spelling and grammar work meanwhile.";
        return {"Downloading the AI model \u00B7 " + QString::number(percent) + "%", Action::pause, detail, Theme::blue,
                true};
    }
    case State::verifying:
        // Checking can't be paused from the card, so there is no action, but the bar stays in
        // view.
        return {"Checking the AI model\u2026", Action::none, "Almost there. AI checks start in a moment.", Theme::blue,
                true};
    case State::paused:
        return {"AI model download paused", Action::resume, sizes + ". Resume when you're ready.", Theme::amber, true};
    case State::failed:
        // This comes before the ordinary failure: where a download isn't possible, state.message
        // is dropped and no retry is offered.
        if (!canDownload)
            return {"No AI model installed", Action::none,
                    QString("This build has no address to download one from. To add a model by hand, see ") +
                        ModelState::kReadmeSection + ". Spelling and grammar still work.",
                    Theme::amber, false};
        // The sentence's full stop is added here, so state.message is expected to come without
        // one.
        return {"The AI model didn't download", Action::tryAgain, state.message + ". Spelling and grammar still work.",
                Theme::pink, false};
    case State::idle:
    case State::installed:
        break;
    }
    // Idle and installed give empty content. refresh() hides the card in both states, because
    // isVisible() is false for them.
    return {{}, Action::none, {}, Theme::blue, false};
}

QString ModelDownloadCard::actionLabel(Action action) {
    switch (action) {
    case Action::pause: return "Pause";
    case Action::resume: return "Resume";
    case Action::tryAgain: return "Try again";
    case Action::none: break;
    }
    return {};
}

QString ModelDownloadCard::duration(double seconds) {
    if (seconds < 60) return "under 1 min";
    // Halves round away from zero: 90 seconds are 2 min.
    const qint64 minutes = qint64(std::round(seconds / 60));
    // The test is on the rounded minutes, so "60 min" can't appear: 3570 seconds are 59.5 minutes,
    // round to 60 and read "1 h 0 min". 3900 seconds read "1 h 5 min".
    if (minutes > 59) return QString("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
    return QString("%1 min").arg(minutes);
}

// Builds the rows once and empty. The refresh() at the end gives them their first content, and
// later changes reuse the same widgets.
ModelDownloadCard::ModelDownloadCard(ModelDownload& download, bool compact, bool showsChoice, QWidget* parent)
    : QWidget(parent), download_(download), compact_(compact), showsChoice_(showsChoice) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(7);
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    title_ = new QLabel;
    title_->setFont(Theme::roundedFont(compact ? 12 : 13, Theme::Weight::heavy));
    title_->setWordWrap(true);
    action_ = new LinkAction(QString());
    top->addWidget(title_, 1, Qt::AlignTop);
    top->addSpacing(4);
    top->addWidget(action_, 0, Qt::AlignTop);
    // The title and the link were made without a parent. Adding their row to the card's layout
    // makes the card their parent, and so their owner.
    column->addLayout(top);
    bar_ = new Bar(this);
    column->addWidget(bar_);
    detail_ = new QLabel;
    detail_->setFont(Theme::roundedFont(11.5, Theme::Weight::bold));
    detail_->setWordWrap(true);
    // An empty detail still keeps its line.
    detail_->setMinimumHeight(QFontMetrics(detail_->font()).height());
    column->addWidget(detail_);
    // The detail can hold a failure message. As plain text, any markup in it is shown as it stands
    // and not interpreted.
    for (QLabel* label : {title_, detail_}) label->setTextFormat(Qt::PlainText);
    // Without the menu choice_ stays null, which refresh() checks for.
    if (showsChoice) {
        choice_ = new ModelChoiceMenu(download, download.settings(), this);
        column->addWidget(choice_);
    }
    // Wrapped lines ask for the height their width needs, and so does the card.
    QSizePolicy wrapping(QSizePolicy::Preferred, QSizePolicy::Minimum);
    wrapping.setHeightForWidth(true);
    setSizePolicy(wrapping);
    // A click does what the link said at the last refresh, since it reads shown_ and not the
    // downloader's state. Resume and Try again share start(), which continues or begins the
    // download itself.
    connect(action_, &QAbstractButton::clicked, this, [this] {
        switch (shown_.action) {
        case Action::pause: download_.pause(); break;
        case Action::resume:
        case Action::tryAgain: download_.start(); break;
        case Action::none: break;
        }
    });
    connect(&download_, &ModelDownload::changed, this, &ModelDownloadCard::refresh);
    refresh();
}

void ModelDownloadCard::refresh() {
    // isVisible() is false while idle and once installed. A hidden widget takes no room in its
    // parent's layout.
    setVisible(download_.isVisible());
    // shown_ is kept because the click handler reads its action and paintEvent its hue. A download
    // counts as possible only with a service address and without QUILLMORE_MODEL.
    shown_ = content(download_.state(), download_.fraction(), download_.received(), download_.model(),
                     download_.secondsLeft(), compact_, showsChoice_,
                     ModelDownload::baseURL().has_value() && !ModelDownload::modelOverridden());
    title_->setText(shown_.title);
    detail_->setText(shown_.detail);
    action_->setText(actionLabel(shown_.action));
    action_->setVisible(shown_.action != Action::none);
    // The label's length changes with the action, so the layout has to ask for the link's size
    // again.
    action_->updateGeometry();
    bar_->setVisible(shown_.showsProgress);
    bar_->setValue(download_.fraction());
    // A palette stores a fixed colour, so the theme's current one is read and set again at each
    // refresh.
    for (auto [label, color] : {std::pair{title_, Theme::ink}, std::pair{detail_, Theme::inkSoft}}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color.current());
        label->setPalette(palette);
    }
    if (choice_) choice_->refresh();
    // Title and detail are joined, so that assistive tools read the card as one statement.
    setAccessibleName(shown_.title + ". " + shown_.detail);
    update();
}

void ModelDownloadCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One path serves the fill and the border, so the line follows the edge of the pastel exactly.
    const QPainterPath shape = Painting::rounded(Painting::inside(QRectF(rect()), 1), 14);
    painter.fillPath(shape, shown_.hue.pastel.current());
    painter.strokePath(shape, QPen(Painting::withAlpha(shown_.hue.strong.current(), 0.35), 1));
}

}  // namespace quillmore
