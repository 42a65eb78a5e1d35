// The meeting report's page on a real X11 desktop (Xvfb with a window manager, started by
// meeting_report_screens_test.sh) with the desktop's fonts, light and dark: a picture of every
// stage, its pieces in their order down a page that ends after the last, the cards and the marked
// fix in their colours, no wrapping text cut short, and the speakers' animals drawn in colour.
#include "../meetings/ReportViewFixture.h"
#include "ScreensMain.h"

#include "platform/fake/FakeAppearance.h"
#include "ui/Controls.h"
#include "ui/Painting.h"
#include "ui/SpeakerAnimal.h"
#include "ui/TextLabels.h"

#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace quillmore;
using namespace quillmore::testing;
using Stage = MeetingReport::Stage;

namespace {

bool near(QColor a, QColor b, int within = 40) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < within;
}

// Bright, saturated pixels: none of the page's inks or pastels, but an animal's face.
bool colourful(QColor c) { return c.hsvSaturation() > 120 && c.value() > 120; }

struct Shot {
    QImage image;
    QWidget* page;
    qreal ratio;

    QColor at(QPoint point) const { return image.pixelColor(point * ratio); }
    // `widget`'s area in the image's pixels.
    QRect area(const QWidget* widget, QRect inside = {}) const {
        const QRect local = inside.isNull() ? widget->rect() : inside;
        return QRect(widget->mapTo(page, local.topLeft()) * ratio, local.size() * ratio);
    }
    int count(QRect area, const std::function<bool(QColor)>& wanted) const {
        int out = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (wanted(image.pixelColor(x, y))) ++out;
        return out;
    }
    // Whether one pixel row of `area` is drawn in `color` over at least `share` of its width: a
    // strike-through or an underline.
    bool hasLine(QRect area, QColor color, double share) const {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            int on = 0;
            for (int x = area.left(); x <= area.right(); ++x)
                if (near(image.pixelColor(x, y), color, 60)) ++on;
            if (on >= share * area.width()) return true;
        }
        return false;
    }
};

// The page drawn whole over the window's paper.
Shot shoot(MeetingReportView& view) {
    QWidget* page = view.scroll()->widget();
    const qreal ratio = view.devicePixelRatioF();
    QImage image(page->size() * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Theme::paper.current());
    QPainter painter(&image);
    page->render(&painter, {}, {}, QWidget::DrawChildren);
    painter.end();
    return {image, page, ratio};
}

// The span of `from`..`to` of a styled text's first block, in its own coordinates.
QRect span(StyledLabel* text, int from, int to) {
    const QTextBlock block = text->document().begin();
    const QTextLine line = block.layout()->lineForTextPosition(from);
    const QRect local(QPoint(int(line.cursorToX(from)), int(line.y())),
                      QPoint(int(line.cursorToX(to)) - 1, int(line.y() + line.height()) - 1));
    return local;
}

bool startsWithAnimal(const QString& text) {
    for (const QString& animal : SpeakerAnimal::all())
        if (text.startsWith(animal)) return true;
    return false;
}

MeetingReport fullReport() {
    MeetingReport r = ReportViewFixture::ready();
    r.title = "Launch plan with the partner team";
    r.about = "The team planned the launch of the new app in May and who tells the partners.";
    r.notes = QList<MeetingReport::Note>{
        {1, MeetingReport::Note::Kind::fact, "Launch is in May.", 0, {}},
        {2, MeetingReport::Note::Kind::task, "Person 1 will send the slides to every partner before Friday", 1,
         "Person 1"}};
    r.mistakes = {ReportViewFixture::mistake(1, "I have went there", 7, 11, "gone"),
                  ReportViewFixture::mistake(2, "\U0001F642 I has", 5, 8, "have", "agreement")};
    r.clarity = {ReportViewFixture::mistake(3, "We met and it rained.", 7, 10, "but", "connector")};
    r.natural = {{4, 0, "I have went there with the whole team.", "I went there with the whole team."}};
    r.phrases = {{5, "touch base", "talk again briefly", "We should touch base next week about it.", "Person 2", 2}};
    r.skippedUnclear = 1;
    return r;
}

// Waiting for the user's voice, with sample lines of one and of more than two lines.
MeetingReport longSamples() {
    MeetingReport r = ReportViewFixture::ready();
    r.stage = Stage::needsYou;
    r.transcript->lines[1].text = "Good to hear that it went well, let's touch base next week about the numbers.";
    r.transcript->lines[0].text = "Me and him was thinking that we could maybe perhaps move the deadline to the end of the month because the design review took longer.";
    return r;
}

// A ready report of 60 lines, whose unfolded transcript scrolls in its own list.
MeetingReport longTranscript() {
    MeetingReport r = fullReport();
    auto& lines = r.transcript->lines;
    const auto first = lines;
    for (int round = 1; round < 15; ++round)
        for (MeetingTranscript::Line line : first) {
            line.id = lines.size();
            line.start += 200 * round;
            line.end += 200 * round;
            lines.append(line);
        }
    return r;
}

// A ready report without mistakes whose check covered `checked` sentences of `checked + unclear`,
// by the rules alone when `rulesOnly`.
MeetingReport covering(qint64 checked, qint64 unclear, bool rulesOnly) {
    MeetingReport r = fullReport();
    r.mistakes.clear();
    r.checked = checked;
    r.skippedUnclear = unclear;
    r.rulesOnly = rulesOnly;
    return r;
}

MeetingReport atStage(Stage stage, const QString& note, bool transcript) {
    MeetingReport r = ReportViewFixture::ready();
    r.stage = stage;
    r.note = note;
    if (!transcript) r.transcript.reset();
    return r;
}

struct Stagecase {
    const char* name;
    MeetingReport report;
    bool showTranscript;
    QStringList pieces;
};

class MeetingReportScreens : public ReportViewFixture, public ::testing::WithParamInterface<ColorScheme> {
protected:
    void SetUp() override {
        ReportViewFixture::SetUp();
        appearance.scheme = GetParam();
        appearance.reduce = true;
        Theme::setAppearance(&appearance);
    }
    void TearDown() override {
        ReportViewFixture::TearDown();
        Theme::setAppearance(nullptr);
    }
    FakeAppearance appearance;
};

TEST_P(MeetingReportScreens, EveryStageDrawsItsPiecesInOrderAndInTheirColours) {
    recordings();
    const Stagecase stages[] = {
        {"transcribing", atStage(Stage::transcribing, "Finding who spoke\u2026", false), false, {"header", "progress"}},
        {"needs-you", atStage(Stage::needsYou, "", true), false, {"header", "whoIsYou"}},
        {"needs-you-long", longSamples(), false, {"header", "whoIsYou"}},
        {"analyzing", atStage(Stage::analyzing, "", true), false, {"header", "progress", "stats", "transcript"}},
        {"ready", fullReport(), true,
         {"header", "stats", "summary", "mistakes", "clarity", "natural", "phrases", "transcript"}},
        {"nothing-checked", covering(0, 5, false), false,
         {"header", "stats", "summary", "mistakes", "clarity", "natural", "phrases", "transcript"}},
        {"mostly-unclear-rules-only", covering(2, 7, true), false,
         {"header", "stats", "summary", "mistakes", "clarity", "natural", "phrases", "transcript"}},
        {"failed", atStage(Stage::failed, "The recording has no sound.", false), false, {"header", "failed"}},
        {"long-transcript", longTranscript(), true,
         {"header", "stats", "summary", "mistakes", "clarity", "natural", "phrases", "transcript"}},
    };
    const QString scheme = GetParam() == ColorScheme::dark ? "dark" : "light";
    for (const Stagecase& stage : stages) {
        SCOPED_TRACE(stage.name);
        show(stage.report, stage.showTranscript);
        view->resize(720, 760);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        settle();
        const Shot shot = shoot(*view);
        ASSERT_TRUE(shot.image.save(QDir(shotsFolder).filePath(QString("meeting-report-%1-%2.png").arg(stage.name, scheme))));

        // The pieces, in their order down the page, which ends after the last of them: it does not
        // scroll on into empty paper.
        EXPECT_EQ(pieces(), stage.pieces);
        int below = -1;
        for (QWidget* piece : view->pieces()) {
            EXPECT_GT(piece->y(), below) << piece->objectName().toStdString();
            below = piece->geometry().bottom();
        }
        const QWidget* page = view->scroll()->widget();
        EXPECT_LE(page->height(), std::max(view->scroll()->viewport()->height(), below + 1 + 32));

        // The cards' faces, just inside their outline.
        const auto face = [&](const char* name) {
            QWidget* card = view->piece(name);
            return shot.image.pixelColor(shot.area(card).topLeft() + QPoint(8, card->height() / 2) * shot.ratio);
        };
        if (view->piece("progress")) {
            const QColor paper = Theme::paper.current(), butter = Theme::butter.current();
            EXPECT_TRUE(near(face("progress"), Painting::mix(paper, butter, 0.35), 12)) << face("progress").name().toStdString();
        }
        if (view->piece("failed")) {
            EXPECT_TRUE(near(face("failed"), Theme::pink.pastel.current(), 12)) << face("failed").name().toStdString();
        }

        // "went" struck through in pink, "gone" underlined in mint.
        if (QWidget* mistakes = view->piece("mistakes"); mistakes && stage.report.mistakes.size()) {
            auto* fix = mistakes->findChildren<QWidget*>("mistake").first()->findChild<StyledLabel*>("styled");
            ASSERT_EQ(fix->toPlainText(), "I have went gone there");
            const QRect went = shot.area(fix, span(fix, 7, 11));
            const QRect gone = shot.area(fix, span(fix, 12, 16));
            EXPECT_TRUE(shot.hasLine(went, Theme::pink.strong.current(), 0.9));
            EXPECT_FALSE(shot.hasLine(went, Theme::mint.strong.current(), 0.5));
            EXPECT_TRUE(shot.hasLine(gone, Theme::mint.strong.current(), 0.9));
            EXPECT_FALSE(shot.hasLine(gone, Theme::pink.strong.current(), 0.5));
        }

        // No wrapping text is cut short; a voice's sample lines stop at two lines on purpose, and
        // the second of two lines shows.
        for (QLabel* label : view->findChildren<QLabel*>()) {
            if (!label->isVisible() || !label->wordWrap()) continue;
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        }
        for (QWidget* sample : view->findChildren<QWidget*>("sample")) {
            EXPECT_GE(sample->height(), sample->heightForWidth(sample->width())) << sample->width();
        }
        for (StyledLabel* text : view->findChildren<StyledLabel*>()) {
            if (!text->isVisible()) continue;
            EXPECT_GE(text->height(), text->heightForWidth(text->width())) << text->toPlainText().toStdString();
        }

        // The animals of the speakers' tags, on the page and in the transcript's rows.
        int animals = 0;
        for (Tag* tag : view->findChildren<Tag*>()) {
            if (!tag->isVisible() || !startsWithAnimal(tag->text())) continue;
            EXPECT_GT(shot.count(shot.area(tag), colourful), 10) << tag->text().toStdString();
            ++animals;
        }
        if (auto* list = view->findChild<QListView*>("lines")) {
            const QRect row = list->visualRect(list->model()->index(1, 0));  // Person 1, the fox
            const QRect tag(row.left() + 50, row.top(), 40, row.height() - 8);
            EXPECT_GT(shot.count(shot.area(list->viewport(), tag), colourful), 10);
            ++animals;
        }
        if (stage.showTranscript) {
            EXPECT_GE(animals, 2);
        }
        // A list's own bar is the page's thin thumb, not the platform's track and arrows, which
        // stay light in the dark appearance.
        auto* list = view->findChild<QListView*>("lines");
        if (list && list->verticalScrollBar()->isVisible() && GetParam() == ColorScheme::dark) {
            const auto light = [](QColor c) { return c.value() > 200 && c.hsvSaturation() < 40; };
            EXPECT_EQ(shot.count(shot.area(list->verticalScrollBar()), light), 0);
        }
        view->hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Appearances, MeetingReportScreens, ::testing::Values(ColorScheme::light, ColorScheme::dark),
                         [](const auto& info) { return info.param == ColorScheme::dark ? "dark" : "light"; });

}  // namespace
