/*
 * Draws the coloured plates with an icon and bold text at the top of the panel. PanelBanner asks
 * MenuPanelRules for the one banner to show, fills in its icon, text and link, and remembers it in
 * shown_, from which the plate's colours and the link's action are read later. PanelNote is the
 * plainer form: it has fixed pink colours and takes its text from the caller. Both fill in their
 * content first and then pass their visibility to the kit's reveal().
 */
#include "panel/sections/PanelBanners.h"

#include "base/Log.h"
#include "panel/MenuPanelModel.h"
#include "platform/Clock.h"
#include "preferences/Settings.h"
#include "ui/Controls.h"
#include "ui/Painting.h"

#include <QDir>
#include <QPainter>

namespace quillmore {

using MenuPanelRules::Banner;
using SectionParts::hbox;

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
        // The glyph is half the circle's width, so its offset is (24 - 12) / 2 = 6 on both axes,
        // which centres it. The device pixel ratio goes along so the symbol can be made for the
        // screen's density.
        const qreal glyph = 12;
        p.drawPixmap(QPointF((24 - glyph) / 2, (24 - glyph) / 2),
                     Theme::symbol(symbol_, Theme::card.current(), glyph, true, devicePixelRatioF()));
    }

private:
    QString symbol_;
    Hue hue_ = Theme::pink;
};

// The fill and border are functions that read shown_ when called, so refresh() changes the plate's
// colours by setting shown_ and repainting. Amber belongs to the paused banner; the others are
// pink. The model, settings, clock and kit are held by reference and must outlive the banner.
PanelBanner::PanelBanner(MenuPanelModel& model, Settings& settings, Clock& clock, SectionKit& kit, QWidget* parent)
    : OutlinedPlate(
          14, [this] { return (shown_ == Banner::paused ? Theme::amber : Theme::pink).pastel.current(); },
          [this] { return Painting::withAlpha((shown_ == Banner::paused ? Theme::amber : Theme::pink).strong.current(), 0.35); },
          parent),
      model_(model),
      settings_(settings),
      clock_(clock),
      kit_(kit) {
    setObjectName("banner");
    auto* row = hbox(this, 10);
    row->setContentsMargins(10, 10, 10, 10);
    icon_ = new BannerIcon(this);
    row->addWidget(icon_, 0, Qt::AlignVCenter);
    text_ = kit.label(this, 13, Theme::Weight::bold, Theme::ink);
    text_->setObjectName("bannerText");
    text_->setWordWrap(true);
    row->addWidget(text_, 1);
    row->addSpacing(4);
    // One link serves the three banners: its action is picked from shown_ at the click, not when
    // the link is made. A new kind of banner needs its own case here, since the default opens the
    // access setup.
    action_ = SectionParts::link(this, "Set up", {}, [this] {
        switch (shown_) {
            case Banner::paused: model_.resume(); break;
            case Banner::engine: model_.retryEngine(); break;
            default: model_.setUpAccess(); break;
        }
    });
    action_->setObjectName("bannerAction");
    row->addWidget(action_, 0, Qt::AlignVCenter);
}

void PanelBanner::refresh() {
    const bool paused = settings_.paused();
    const Banner banner = MenuPanelRules::banner(model_.axTrusted(), model_.engineGaveUp(), paused);
    // With no banner to show, none of the branches runs, so the icon and words stay as they were
    // while the plate goes away.
    if (banner == Banner::accessibility) {
        icon_->set("lock", Theme::pink);
        text_->setText("Allow Accessibility to start checking");
        action_->setText("Set up");
    } else if (banner == Banner::engine) {
        icon_->set("alert-circle", Theme::pink);
        text_->setText(MenuPanelRules::engineBannerText(Log::directory(), QDir::homePath()));
        action_->setText("Try again");
    } else if (banner == Banner::paused) {
        icon_->set("filled/player-pause", Theme::amber);
        text_->setText(MenuPanelRules::pausedLine(settings_.pausedUntil(), clock_.now()));
        action_->setText("Resume");
    }
    // Banner::none is not stored. After paused gives way to none, shown_ is still paused, so the
    // plate stays amber and the link still means resume until the banner is gone.
    if (banner != Banner::none) shown_ = banner;
    // The plate's colours come from functions, so a change of shown_ needs this repaint to be
    // seen.
    update();
    kit_.reveal(this, banner != Banner::none);
}

PanelNote::PanelNote(const char* name, const char* textName, SectionKit& kit, QWidget* parent)
    : OutlinedPlate(
          14, [] { return Theme::pink.pastel.current(); },
          [] { return Painting::withAlpha(Theme::pink.strong.current(), 0.35); }, parent),
      kit_(kit) {
    setObjectName(name);
    auto* row = hbox(this, 10);
    row->setContentsMargins(10, 10, 10, 10);
    auto* icon = new BannerIcon(this);
    icon->set("alert-circle", Theme::pink);
    row->addWidget(icon, 0, Qt::AlignTop);
    text_ = kit.label(this, 13, Theme::Weight::bold, Theme::ink);
    text_->setObjectName(textName);
    text_->setWordWrap(true);
    row->addWidget(text_, 1);
}

void PanelNote::refresh(const std::optional<QString>& text) {
    // Without a value the old text is left in place, so the note does not go blank or change
    // height while it is being hidden.
    if (text) text_->setText(*text);
    kit_.reveal(this, text.has_value());
}

}  // namespace quillmore
