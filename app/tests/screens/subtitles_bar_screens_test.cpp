// The caption bar with speaker labels on a real X11 desktop (Xvfb and openbox, started by
// screens_test.sh, with or without a compositing manager), as a build with a developer log folder
// shows it: a line labelled by the speaker tracker carries its person's chip in the person's
// colour with the animal drawn in colour, the tracker's status stands in yellow above the lines
// and the line's reasons in cyan under it, and what lies around the bar is the desktop, never
// black. Each picture is what the screen shows, so the shaping of the bar's window (no
// compositing manager) and the blending (one) are both in it.
#include "ScreensMain.h"

#include "platform/fake/FakeDiarizer.h"
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "subtitles/SpeakerTracker.h"
#include "subtitles/SubtitleBarController.h"
#include "subtitles/SubtitleBarView.h"
#include "subtitles/SubtitleSettings.h"
#include "subtitles/SubtitlesModel.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace quillmore;
using namespace quillmore::testing;

namespace {

const QColor kDesktop(0x30, 0x60, 0xA0);

bool near(QColor a, QColor b, int within) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < within;
}

// What the screen shows in `area` (global points).
struct Screen {
    QImage image;
    QRect area;

    static Screen grab(QRect area) {
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        return {shot.toImage().convertToFormat(QImage::Format_RGB32), area};
    }
    QColor at(QPoint global) const { return image.pixelColor(global - area.topLeft()); }
    // The pixels of `widget` that are `wanted`.
    int count(const QWidget* widget, const std::function<bool(QColor)>& wanted) const {
        const QRect rect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        int out = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (area.contains(x, y) && wanted(at({x, y}))) ++out;
        return out;
    }
};

// A plain window of one colour under the bar, so that what the bar leaves undrawn shows.
std::unique_ptr<QWidget> desktop(QRect geometry) {
    auto window = std::make_unique<QWidget>();
    window->setWindowFlag(Qt::FramelessWindowHint);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, kDesktop);
    window->setPalette(palette);
    window->setGeometry(geometry);
    return window;
}

TEST(SubtitleBarScreens, ALabelledLineShowsItsChipStatusAndReasonsOverTheDesktop) {
    // The desktop's compositing, as the app follows it; screens_test.sh says which it started.
    DesktopCompositing compositing;
    ASSERT_TRUE(compositing.settled());
    const bool composited = compositing.composited;

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto under = desktop(screen);
    under->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(under.get()));

    // Two passes of one voice: Person 1 from the second on.
    auto kit = std::make_unique<FakeDiarizer>();
    kit->answers = {Diarization{{{27, 30, 0}}, {{0, {1, 0, 0}}}}, Diarization{{{24, 30, 0}}, {{0, {1, 0, 0}}}}};
    SpeakerTracker tracker(std::move(kit), {});
    const std::vector<float> window(30 * 16000);
    tracker.update(window, 0);
    tracker.update(window, 3);

    QTemporaryDir folder;
    Settings settings(folder.filePath("settings.json"));
    SubtitleSettings subtitleSettings(settings, true);  // as a build with a developer log folder
    subtitleSettings.setSpeakers(true);
    subtitleSettings.setDebugSpeakers(true);
    ManualTime time;
    FakeInputMonitor input;
    SubtitlesModel model(subtitleSettings, time, false);
    model.setLabelsSpeakers(true);
    model.setStatus(SubtitlesModel::Status::listening());
    model.handle(SubtitleEvents::Final{"We should touch base next week.", TimeRange{28, 32}});
    model.relabel([&](TimeRange r) { return tracker.number(r.lower, r.upper); },
                  [&](TimeRange r) { return tracker.explain(r.lower, r.upper); });
    model.setSpeakerDebug(tracker.status());
    const SubtitlesModel::Line& line = model.lines().front();
    ASSERT_EQ(line.voice, 0);
    ASSERT_EQ(line.why, QStringList{"P1·v0 4.0s: overlap 3s with earlier labels"});

    const QRectF up(screen.x(), 0, screen.width(), screen.height());
    SubtitleBarController bar(model, subtitleSettings, input, [up] { return QList<SubtitleBarPlacement::Screen>{{up, up}}; },
                              true);
    bar.place(up.center());
    bar.show();
    QWidget& panel = bar.panel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    SubtitleBarView& view = bar.view();
    QWidget* chip = view.chipOf(line.id);
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->accessibleName(), "🦊 Person 1");
    auto* status = view.findChild<QLabel*>("speakerDebug");
    ASSERT_TRUE(status && status->isVisible());
    EXPECT_EQ(status->text(), tracker.status().join('\n'));
    QLabel* reasons = nullptr;
    for (QLabel* label : view.findChildren<QLabel*>())
        if (label->isVisible() && label->text() == line.why.join('\n')) reasons = label;
    ASSERT_TRUE(reasons) << "no reasons under the line";

    const auto pink = [](QColor c) { return near(c, QColor(0xFF7A9A), 30); };
    // The bar is on the screen once its chip's colour is.
    const QRect shown(panel.mapToGlobal(QPoint(0, 0)), panel.size());
    Screen shot;
    const bool drawn = QTest::qWaitFor([&] {
        shot = Screen::grab(shown);
        return shot.count(chip, pink) > chip->width() * chip->height() / 3;
    }, 10'000);
    const QString name = composited ? "subtitles-bar-composited.png" : "subtitles-bar-plain.png";
    ASSERT_TRUE(shot.image.save(QDir(shotsFolder).filePath(name)));
    ASSERT_TRUE(drawn) << "the chip is not on #FF7A9A";

    // The fox in colour on the chip, beside the person's name.
    const auto animal = [&](QColor c) { return c.hsvSaturation() > 120 && c.value() > 120 && !pink(c); };
    EXPECT_GT(shot.count(chip, animal), 10);
    // The status in yellow, the reasons in cyan, both over the dark caption box.
    EXPECT_GT(shot.count(status, [](QColor c) { return c.red() > 150 && c.green() > 150 && c.blue() < 110; }), 30);
    EXPECT_GT(shot.count(reasons, [](QColor c) { return c.red() < 110 && c.green() > 150 && c.blue() > 150; }), 30);
    EXPECT_EQ(shot.count(reasons, [](QColor c) { return c.red() > 150 && c.green() > 150 && c.blue() < 110; }), 0)
        << "the reasons are not in the status's yellow";

    // Above the drawn bar the panel's window shows the desktop: shaped away without a
    // compositing manager, blended with one; never black.
    const QRect barArea = view.drawnRect().translated(view.mapToGlobal(QPoint(0, 0)));
    ASSERT_GT(barArea.top(), shown.top() + 4);
    const QPoint above(barArea.center().x(), shown.top() + 2);
    EXPECT_TRUE(near(shot.at(above), kDesktop, 12)) << shot.at(above).name().toStdString();
}

TEST(SubtitleBarScreens, TheSettingsOpenAboveTheCaptionsWhereTheyStand) {
    const bool composited = qgetenv("QUILLMORE_SCREENS_COMPOSITED") == "1";
    XcbCompositing compositing;
    WindowShape::setCompositing(&compositing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return compositing.isComposited() == composited; }, 10'000));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto under = desktop(screen);
    under->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(under.get()));

    QTemporaryDir folder;
    Settings settings(folder.filePath("settings.json"));
    SubtitleSettings subtitleSettings(settings, false);
    ManualTime time;
    FakeInputMonitor input;
    SubtitlesModel model(subtitleSettings, time, false);
    model.setStatus(SubtitlesModel::Status::listening());
    model.handle(SubtitleEvents::Final{"We should touch base next week.", TimeRange{1, 3}});
    const QRectF up(screen.x(), 0, screen.width(), screen.height());
    SubtitleBarController bar(model, subtitleSettings, input, [up] { return QList<SubtitleBarPlacement::Screen>{{up, up}}; },
                              false);
    bar.place(up.center());  // the default place, near the bottom of the screen
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar.panel()));
    const auto captions = [&] {
        SubtitleBarView& view = bar.view();
        return view.drawnRect().translated(view.mapToGlobal(QPoint(0, 0)));
    };
    QTest::qWait(200);
    const QRect before = captions();
    ASSERT_GT(before.top(), screen.height() / 2) << "the bar starts low on the screen";

    bar.openSettings();
    ASSERT_TRUE(bar.settingsPanel());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.settingsPanel()));
    QTest::qWait(300);
    const QRect after = captions();
    const QRect settingsPanel = bar.settingsPanel()->frameGeometry();
    const QRect shown = settingsPanel.united(after).intersected(screen);
    const Screen shot = Screen::grab(shown);
    const QString name = composited ? "subtitles-settings-composited.png" : "subtitles-settings-plain.png";
    ASSERT_TRUE(shot.image.save(QDir(shotsFolder).filePath(name)));
    // The captions' top stays within the height of the toolbar that opening shows.
    EXPECT_NEAR(after.top(), before.top(), 2) << "the captions moved from " << before.top() << " to " << after.top();
    EXPECT_LE(settingsPanel.bottom(), after.top()) << "the settings cover the captions";
    EXPECT_GE(settingsPanel.bottom(), after.top() - 16) << "the settings stand apart from the captions";
    // The caption box is dark over the blue desktop where the captions are.
    const QPoint inside(after.center().x(), after.top() + after.height() / 2);
    EXPECT_FALSE(near(shot.at(inside), kDesktop, 30)) << "no captions drawn where they stand";
    bar.closeSettings();
    WindowShape::setCompositing(nullptr);
}

}  // namespace
