// Where floating windows go: inside the work area, on the other side of the anchor where the
// preferred one does not fit, and which edges stay inside a window too large for the area; and
// one stacking order, the cards above the badge above the underlines, however they are raised.
#include "ui/FloatingLayers.h"
#include "ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QWidget>

#include <memory>

namespace quillmore {
namespace {

using WindowPlacement::Keeps;

TEST(WindowPlacement, KeepsTheWindowInsideTheWorkArea) {
    const QRectF area(0, 30, 1600, 870);  // y down: a panel along the top
    const QSizeF size(420, 200);
    const auto below = [&](QPointF at) { return QRectF(at, size); };
    const auto above = [&](QPointF at) { return QRectF(at - QPointF(0, size.height()), size); };
    struct Case {
        const char* name;
        QPointF at;
        Keeps keeps;
        QRectF frame;
    };
    const Case cases[] = {
        {"room below: where it wanted", {300, 400}, Keeps::top, {300, 400, 420, 200}},
        {"off the right edge: moved 4 inside", {1335, 400}, Keeps::top, {1176, 400, 420, 200}},
        {"off the left edge: moved 4 inside", {-80, 400}, Keeps::top, {4, 400, 420, 200}},
        {"no room below: flipped above", {300, 800}, Keeps::top, {300, 600, 420, 200}},
        {"under the top panel: moved 4 below it", {300, -35}, Keeps::top, {300, 34, 420, 200}},
        {"below the work area: flipped and moved inside", {300, 1200}, Keeps::top, {300, 696, 420, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowPlacement::fitted(below(c.at), above(c.at), area, 4, c.keeps), c.frame);
    }

    // Too large for the area: the right edge stays inside, and the top or the bottom as asked.
    const QRectF huge(200, 100, 2000, 1000);
    EXPECT_EQ(WindowPlacement::fitted(huge, std::nullopt, area, 4, Keeps::top), QRectF(-404, 34, 2000, 1000));
    EXPECT_EQ(WindowPlacement::fitted(huge, std::nullopt, area, 4, Keeps::bottom), QRectF(-404, -104, 2000, 1000));
    // Neither side fits: the one the area holds more of.
    const QRectF tall(300, 500, 420, 800), tallAbove(300, -300, 420, 800);
    EXPECT_EQ(WindowPlacement::fitted(tall, tallAbove, area, 4), QRectF(300, 34, 420, 800)) << "above holds more";
    EXPECT_EQ(WindowPlacement::fitted(tall.translated(0, -300), tallAbove.translated(0, -300), area, 4),
              QRectF(300, 96, 420, 800))
        << "below holds more";
}

TEST(WindowPlacement, WithYUpwardsTheTopIsTheGreaterY) {
    const QRectF area(0, 40, 1280, 760);  // y up: a dock along the bottom
    const QRectF below(200, -106, 340, 200), above(200, 122, 340, 200);
    EXPECT_EQ(WindowPlacement::fittedUp(below, above, area, 4), above) << "flipped above";
    const QRectF huge(0, 0, 340, 900);
    EXPECT_EQ(WindowPlacement::fittedUp(huge, std::nullopt, area, 4, Keeps::top), QRectF(4, 800 - 4 - 900, 340, 900));
    EXPECT_EQ(WindowPlacement::fittedUp(huge, std::nullopt, area, 4, Keeps::bottom), QRectF(4, 44, 340, 900));
}

TEST(WindowPlacement, TheScreenOfARectangle) {
    const QList<WindowPlacement::Screen> screens{{{0, 0, 1440, 900}, {0, 0, 1440, 875}},
                                                 {{1440, 0, 1024, 768}, {1440, 0, 1024, 740}}};
    EXPECT_EQ(WindowPlacement::screenFor({1500, 10, 100, 50}, screens)->frame, screens[1].frame);
    EXPECT_EQ(WindowPlacement::screenFor({1500, 10, 0, 0}, screens)->frame, screens[1].frame) << "a point on it";
    EXPECT_EQ(WindowPlacement::screenFor({-900, 10, 100, 50}, screens)->frame, screens[0].frame) << "on none";
    EXPECT_FALSE(WindowPlacement::screenFor({0, 0, 10, 10}, {}));
}

// Records the order in which windows are raised: the last one raised is on top.
class RaiseOrder : public QObject {
public:
    QList<QWidget*> raised;
    void watch(QWidget& window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange) raised << static_cast<QWidget*>(watched);
        return false;
    }
};

TEST(FloatingLayers, TheUnderlinesOrTheCaptionBarRaisedAgainNeverCoverWhatIsAbove) {
    const auto floating = [](FloatingLayer layer) {
        auto window = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        FloatingLayers::set(*window, layer);
        window->show();
        return window;
    };
    const auto underlines = floating(FloatingLayer::underlines);
    const auto badge = floating(FloatingLayer::badge);
    const auto bar = floating(FloatingLayer::bar);
    const auto card = floating(FloatingLayer::card);
    const auto hiddenCard = floating(FloatingLayer::card);
    hiddenCard->hide();
    RaiseOrder order;
    for (QWidget* w : {underlines.get(), badge.get(), bar.get(), card.get(), hiddenCard.get()}) order.watch(*w);

    FloatingLayers::raise(*underlines);
    EXPECT_EQ(order.raised, (QList<QWidget*>{underlines.get(), badge.get(), bar.get(), card.get()}));
    order.raised.clear();
    FloatingLayers::raise(*badge);
    EXPECT_EQ(order.raised, (QList<QWidget*>{badge.get(), bar.get(), card.get()}));
    order.raised.clear();
    FloatingLayers::raise(*bar);
    EXPECT_EQ(order.raised, (QList<QWidget*>{bar.get(), card.get()})) << "the caption bar never covers a card";
    order.raised.clear();
    FloatingLayers::raise(*card);
    EXPECT_EQ(order.raised, QList<QWidget*>{card.get()}) << "nothing is above a card";
}

}  // namespace
}  // namespace quillmore
