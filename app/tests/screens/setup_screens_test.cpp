// The first-run setup's window on a real X11 desktop (Xvfb with a window manager, started by
// setup_screens_test.sh), light and dark with reduced motion: a picture of every page, the rail's
// markers in their colours, every button inside the window, every language's own name drawn with
// real glyphs, and the window kept above others only after the Accessibility step.
#include "preferences/Theme.h"
#include "onboarding/SetupParts.h"
#include "onboarding/SetupRail.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/linux/QtWindowOps.h"
#include "learner/NativeNotes.h"
#include "../support/EngineHarness.h"
#include "../support/SetupFixture.h"
#include "ScreensMain.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QGlyphRun>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QWindow>

using namespace quillmore;
using quillmore::testing::SetupFixture;
using quillmore::testing::shotsFolder;
using quillmore::testing::waitUntil;
using Step = SetupModel::Step;

namespace {

// The window manager's state of the window, as xprop reads it.
QString wmState(QWidget* window) {
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(window->winId()), "_NET_WM_STATE"});
    xprop.waitForFinished(5000);
    return QString::fromUtf8(xprop.readAllStandardOutput());
}

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
}

// Whether every character of `text` in `font` has a glyph of its own (fallback fonts included),
// none drawn as the empty box.
bool drawsWithRealGlyphs(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty()) return false;
    for (const QGlyphRun& run : runs)
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) return false;
    return true;
}

bool inScrollArea(QWidget* widget) {
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(up)) return true;
    return false;
}

struct Page {
    const char* name;
    std::function<void(SetupModel&)> prepare;
};

const Page kPages[] = {
    {"language", [](SetupModel&) {}},
    {"level", [](SetupModel& m) { m.go(Step::level); }},
    {"level-check", [](SetupModel& m) {
         m.go(Step::level);
         LevelCheck check;
         check.pick(0);
         m.setLevelCheck(check);
     }},
    {"level-result", [](SetupModel& m) { m.setLevelCheck(LevelCheck{6, std::nullopt, 5}); }},
    {"access-why", [](SetupModel& m) { m.go(Step::access); }},
    {"access-waiting", [](SetupModel& m) { m.setAccess(SetupModel::Access::switchOn); }},
    {"access-granted", [](SetupModel& m) {
         m.setAccess(SetupModel::Access::granted);
         m.markDone(Step::access);
     }},
    {"try-it", [](SetupModel& m) { m.go(Step::tryIt); }},
    {"shortcuts", [](SetupModel& m) {
         m.markDone(Step::tryIt);
         m.go(Step::shortcuts);
     }},
};

class SetupScreens : public ::testing::TestWithParam<ColorScheme>, protected SetupFixture {
protected:
    SetupScreens() {
        appearance.scheme = GetParam();
        appearance.reduce = true;
        Theme::setAppearance(&appearance);
        accessibility.enabled = false;
    }
    ~SetupScreens() override { Theme::setAppearance(nullptr); }

    FakeAppearance appearance;
    QtWindowOps windows;
};

TEST_P(SetupScreens, EveryPageDrawsInsideTheWindowWithItsMarkersAndGlyphs) {
    SetupController controller(services(windows, {"pt-BR"}));
    controller.launch(false);
    StickerWindow* window = controller.window();
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitUntil([&] { return window->isVisible() && window->windowHandle()->isExposed(); }));
    SetupModel& model = controller.model();
    model.markDone(Step::language);
    const QString suffix = GetParam() == ColorScheme::dark ? "dark" : "light";
    for (const Page& page : kPages) {
        page.prepare(model);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        SetupView* view = controller.view();
        ASSERT_EQ(view->size(), QSize(712, 500));
        const QImage shot = view->grab().toImage();
        ASSERT_TRUE(shot.save(QDir(shotsFolder).filePath(QString("setup-%1-%2.png").arg(page.name, suffix))));

        // The rail's markers: mint when done, butter while current, the rail itself when ahead.
        for (auto* marker : view->rail()->findChildren<setupparts::Marker*>()) {
            if (!marker->isVisible()) continue;
            const QPoint centre = marker->mapTo(view, marker->rect().center());
            const QColor at = shot.pixelColor(QPoint(centre.x() - 5, centre.y()) * shot.devicePixelRatio());
            if (marker->isDone())
                EXPECT_TRUE(near(at, Theme::mint.strong.current())) << page.name << " done " << at.name().toStdString();
            else if (marker->isCurrent())
                EXPECT_TRUE(near(at, Theme::butter.current())) << page.name << " current " << at.name().toStdString();
            else
                EXPECT_FALSE(near(at, Theme::butter.current()) || near(at, Theme::mint.strong.current()))
                    << page.name << " ahead " << at.name().toStdString();
        }
        // What a chosen row or card says is drawn in the ink meant for its butter face.
        for (auto* chosen : view->findChildren<setupparts::SurfaceButton*>()) {
            if (!chosen->isVisible() || !chosen->isChecked() || chosen->objectName() == "railRow") continue;
            for (QLabel* label : chosen->findChildren<QLabel*>()) {
                if (label->text().isEmpty() || !label->isVisible()) continue;
                const QRect area(label->mapTo(view, QPoint(0, 0)) * shot.devicePixelRatio(),
                                 label->size() * shot.devicePixelRatio());
                int inked = 0;
                for (int y = area.top(); y <= area.bottom(); ++y)
                    for (int x = area.left(); x <= area.right(); ++x)
                        if (near(shot.pixelColor(x, y), Theme::onButter.current())) ++inked;
                EXPECT_GT(inked, 10) << page.name << " " << label->text().toStdString();
            }
        }
        // Every button lies whole inside the window; those of a list scroll inside it.
        for (QAbstractButton* button : view->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || inScrollArea(button)) continue;
            const QRect frame(button->mapTo(view, QPoint(0, 0)), button->size());
            EXPECT_TRUE(view->rect().contains(frame)) << page.name << " " << button->text().toStdString();
        }
        // Floating only once the Accessibility step is behind.
        const bool above = wmState(window).contains("_NET_WM_STATE_ABOVE");
        const bool after = model.step() == Step::tryIt || model.step() == Step::shortcuts;
        if (after)
            EXPECT_TRUE(waitUntil([&] { return wmState(window).contains("_NET_WM_STATE_ABOVE"); })) << page.name;
        else
            EXPECT_FALSE(above) << page.name;
    }
}

TEST_P(SetupScreens, EveryLanguagesOwnNameDrawsWithRealGlyphs) {
    SetupController controller(services(windows));
    controller.launch(false);
    ASSERT_TRUE(controller.view());
    // The check itself sees a box: nothing draws a character of the last private-use plane.
    EXPECT_FALSE(drawsWithRealGlyphs(QString::fromUcs4(U"\U0010FFFD"), Theme::roundedFont(14, Theme::Weight::bold)));
    int rows = 0;
    for (QAbstractButton* row : controller.view()->findChildren<QAbstractButton*>("languageRow")) {
        if (row->text() == "English is my first language") continue;
        QLabel* title = row->findChild<QLabel*>();
        ASSERT_TRUE(title);
        EXPECT_TRUE(drawsWithRealGlyphs(title->text(), title->font())) << title->text().toStdString();
        ++rows;
    }
    EXPECT_EQ(rows, NativeNotes::endonyms().size());
}

INSTANTIATE_TEST_SUITE_P(Appearances, SetupScreens, ::testing::Values(ColorScheme::light, ColorScheme::dark),
                         [](const auto& info) { return info.param == ColorScheme::dark ? "dark" : "light"; });

}  // namespace
