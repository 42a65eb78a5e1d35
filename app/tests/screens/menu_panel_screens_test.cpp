// The menu panel on a real X11 desktop (Xvfb with openbox and a tray along the top, started by
// screens_test.sh at the screen size it names, with or without a compositing manager), in its
// tallest state: a focused field with its access note, every banner and note, the pause options,
// the model download's card, a practice mix of six skills, the meeting, subtitle, chat and focus
// lines. The card stays inside the work area, every action on it can be reached (scrolled to
// where the body scrolls), a wheel turn scrolls the body, and the caption bar shown after it
// never covers it: a click on the Check tile reaches the tile.
#include "ScreensMain.h"

#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "panel/MenuPanelController.h"
#include "panel/MenuPanelView.h"
#include "panel/PanelBlocks.h"
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/ManualTime.h"
#include "settings/ModelDownload.h"
#include "network/NetworkLog.h"
#include "subtitles/SubtitleBarController.h"
#include "subtitles/SubtitleBarView.h"
#include "subtitles/SubtitleSettings.h"
#include "subtitles/SubtitlesModel.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/PanelStates.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmore;
using namespace quillmore::testing;

namespace {

// Runs xdotool with these arguments: the pointer and its buttons as the X server has them.
void xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start("xdotool", arguments);
    ASSERT_TRUE(tool.waitForFinished(10'000)) << arguments.join(' ').toStdString();
    ASSERT_EQ(tool.exitCode(), 0) << arguments.join(' ').toStdString();
}

void clickAt(QPoint at, int button = 1) {
    xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    xdotool({"click", QString::number(button)});
}

QRect globalRect(const QWidget* widget) { return {widget->mapToGlobal(QPoint(0, 0)), widget->size()}; }

// A download whose model file the service refuses: the panel's card then offers to try again.
struct FailedDownload {
    FailedDownload() {
        const QByteArray catalog =
            R"({"models":[{"id":"small","file":"small.gguf","label":"Compact","bytes":1500000,"sha256":"00",)"
            R"("minMemoryGB":8,"ramGB":2.5}]})";
        server.answer("/download/models/manifest.json", {200, catalog});
        server.answer("/download/models/small.gguf", {500, "no"});
        qputenv("QUILLMORE_DOWNLOAD_BASE", server.url("/").toString().toUtf8());
        settings.setModelChoice("small");
        download = std::make_unique<ModelDownload>(ModelDownload::Services{
            settings, log, time, dir.path(), dir.filePath("models"), 16, [] { return std::nullopt; }});
        download->start();
    }
    ~FailedDownload() { qunsetenv("QUILLMORE_DOWNLOAD_BASE"); }

    LocalHttpServer server;
    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    NetworkLog log{std::nullopt};
    ManualTime time;
    std::unique_ptr<ModelDownload> download;
};

TEST(MenuPanelScreens, TheTallestPanelFitsTheWorkAreaKeepsEveryActionAndStaysOverTheCaptionBar) {
    DesktopCompositing compositing;
    ASSERT_TRUE(compositing.settled());
    const bool composited = compositing.composited;

    // The tray along the top takes its strip from the work area.
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->availableGeometry().top() >= 24; }, 10'000))
        << "the work area still has the tray's strip";
    const QRect area = screen->availableGeometry();

    FailedDownload failing;
    ASSERT_TRUE(QTest::qWaitFor([&] { return failing.download->isVisible() &&
                                             failing.download->state().is == ModelDownload::State::failed; },
                                20'000));

    QTemporaryDir folder;
    Settings settings(folder.filePath("settings.json"));
    ManualTime time;
    FakeInputMonitor input;
    MenuPanelModel model;
    tallestPanel(model);
    int checks = 0;
    model.checkSelection = [&] { ++checks; };
    MenuPanelController controller(model, settings, time, input, nullptr, failing.download.get());
    MenuPanelView& view = controller.view();
    view.setShortcuts({"Ctrl+Alt+G", "Ctrl+Alt+R", "Ctrl+Alt+E", "Ctrl+Alt+Space", "Ctrl+Alt+Return"});
    view.refresh();

    // The tray icon at the top right, as trayer shows it.
    const QRect icon(area.right() - 40, area.top() - 24, 24, 24);
    controller.show({icon, true});
    QWidget* panel = controller.panel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.motion().isPresenting() && !controller.resizing(); }, 10'000));
    QTest::qWait(300);

    const QRect card = controller.cardFrame();
    const QString size = QString("%1x%2").arg(screen->geometry().width()).arg(screen->geometry().height());
    SCOPED_TRACE(size.toStdString() + (composited ? " composited" : " plain"));
    EXPECT_GE(card.top(), area.top());
    EXPECT_LE(card.bottom(), area.bottom()) << "the card ends inside the work area";
    EXPECT_EQ(card.height(), controller.shownCardHeight());
    EXPECT_TRUE(view.bodyScrolls()) << "the tallest state is taller than a 768- or 800-pixel screen";

    // Every action can be reached: those in the body once scrolled to, the rest where they stand.
    auto* body = view.findChild<QScrollArea*>("panelScroll");
    ASSERT_TRUE(body);
    QList<QAbstractButton*> actions;
    for (QAbstractButton* button : view.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&view)) actions.append(button);
    ASSERT_GE(actions.size(), 20);
    for (QAbstractButton* button : actions) {
        const QString name = button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
        const bool scrolled = body->widget()->isAncestorOf(button);
        if (scrolled) body->ensureWidgetVisible(button, 0, 0);
        QCoreApplication::processEvents();
        const QRect at = globalRect(button);
        const QRect room = scrolled ? globalRect(body->viewport()) & card : card;
        EXPECT_TRUE(room.contains(at)) << name.toStdString() << " lies outside what the card shows";
        EXPECT_TRUE(area.contains(at)) << name.toStdString() << " lies outside the work area";
    }
    body->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();

    // A wheel turn over the body scrolls it, though the panel never has the keyboard.
    const QRect viewport = globalRect(body->viewport());
    xdotool({"mousemove", "--sync", QString::number(viewport.center().x()), QString::number(viewport.center().y())});
    xdotool({"click", "--repeat", "3", "5"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return body->verticalScrollBar()->value() > 0; }, 5'000))
        << "the wheel did not scroll the body";

    // Live subtitles turned on while the panel is open: their bar comes up over the tiles' place.
    SubtitleSettings subtitleSettings(settings, false);
    SubtitlesModel subtitles(subtitleSettings, time, false);
    subtitles.setStatus(SubtitlesModel::Status::listening());
    subtitles.handle(SubtitleEvents::Final{"We should touch base next week.", TimeRange{0, 2}});
    const QRectF up(screen->geometry().x(), 0, screen->geometry().width(), screen->geometry().height());
    SubtitleBarController bar(subtitles, subtitleSettings, input,
                              [up] { return QList<SubtitleBarPlacement::Screen>{{up, up}}; }, false);
    auto* tile = view.findChild<QuickAction*>("checkAction");
    ASSERT_TRUE(tile);
    const QRect tileAt = globalRect(tile);
    bar.place(up.center());
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar.panel()));
    // The drawn caption box over the tile's middle: the window's top left (y down) is the tile's
    // middle less the box's, and the bar is placed by its bottom left (y up).
    const QPoint topLeft = tileAt.center() - bar.view().drawnRect().center();
    bar.moveTo({qreal(topLeft.x()), up.height() - topLeft.y() - bar.panel().height()});
    // Shown again, as turning subtitles on while the panel is open does: it comes up in front.
    bar.show();
    QTest::qWait(300);
    const QRect box = bar.view().drawnRect().translated(bar.view().mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(box.contains(tileAt.center())) << "the caption box is not over the tile";

    const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString name = QString("menu-panel-%1-%2.png").arg(size, composited ? "composited" : "plain");
    ASSERT_TRUE(shot.save(QDir(shotsFolder).filePath(name)));

    clickAt(tileAt.center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return checks == 1; }, 5'000)) << "the click did not reach the Check tile";
}

}  // namespace
