// The pieces every window is built from: the sticker and soft-panel decorations, equal-width
// digits, the default action on Return, plain and styled text, and the spinner.
#include "platform/fake/FakeAppearance.h"
#include "ui/DefaultAction.h"
#include "ui/EqualDigits.h"
#include "ui/Spinner.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "ui/VerticalScroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <QAccessible>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace quillmore;

namespace {

// Checks the small widgets by building them, painting them into an off-screen image or sending
// them key presses, and reading the result back. The fixture installs a fake appearance as the
// theme's source, so a test that changes the scheme or the motion setting changes what is built
// after it. Colours are read from the painted pixels, where a pixel nothing painted stays
// transparent. Sizes are mostly compared with each other or with Qt's own measurement in the same
// font, so the checks do not depend on which fonts are installed.
class WindowPiecesTest : public ::testing::Test {
protected:
    void SetUp() override { Theme::setAppearance(&appearance); }
    // Runs before gtest destroys the fixture, so the theme drops its pointer while the fake it
    // points to still exists.
    void TearDown() override { Theme::setAppearance(nullptr); }

    // Passing DrawChildren alone leaves out DrawWindowBackground, which is among the default flags
    // of QWidget::render: the window's own background would otherwise fill the rounded corners and
    // no pixel would have alpha 0. The image has a pixel ratio of 1, so image pixels are widget
    // coordinates.
    static QImage render(QWidget& widget) {
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialised pixels; without the fill the alpha checks would read
        // whatever was in memory.
        image.fill(Qt::transparent);
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // gtest makes a new fixture for each test, so a scheme or reduce value set in one test does
    // not reach the next.
    FakeAppearance appearance;
};

}  // namespace

TEST_F(WindowPiecesTest, AStickerIsAnOutlinedFaceOverItsDropAndKeepsItsContentOffTheDrop) {
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        // Set before the sticker is built and painted; the expected colours are read with
        // current() in the same pass, so both sides use the same scheme.
        appearance.scheme = scheme;
        Sticker sticker(Theme::card, 12, 5, 2);
        sticker.resize(100, 60);
        // The drop takes 5 of the 60 pixels of height, which leaves a face 55 high. The bottom
        // margin is the same 5, so a layout inside the sticker ends where the face does.
        EXPECT_EQ(sticker.face(), QRectF(0, 0, 100, 55));
        EXPECT_EQ(sticker.contentsMargins().bottom(), 5);
        const QImage image = render(sticker);
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "rounded corners";
        EXPECT_EQ(image.pixelColor(50, 0).rgb(), Theme::ink.current().rgb()) << "the outline inside the edge";
        EXPECT_EQ(image.pixelColor(50, 20).rgb(), Theme::card.current().rgb()) << "the face";
        // Row 58 lies between the end of the face at 55 and the end of the widget at 60, where
        // only the drop can be.
        EXPECT_EQ(image.pixelColor(50, 58).rgb(), Theme::lift.current().rgb()) << "the drop below the face";
    }
}

TEST_F(WindowPiecesTest, ASoftPanelIsOneFilledRoundedShape) {
    SoftPanel panel(Theme::mint.pastel, 16);
    panel.resize(80, 40);
    const QImage image = render(panel);
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    // Rows 0 and 39 are the first and last of 40, taken at mid-width, away from the rounding. An
    // outline would change the colour of the first, a drop that of the last.
    EXPECT_EQ(image.pixelColor(40, 0).rgb(), Theme::mint.pastel.current().rgb()) << "no outline";
    EXPECT_EQ(image.pixelColor(40, 39).rgb(), Theme::mint.pastel.current().rgb()) << "no drop";
}

TEST_F(WindowPiecesTest, EqualDigitsGiveEveryNumberOfALengthTheSameWidth) {
    const QFont font = Theme::roundedFont(30, Theme::Weight::heavy);
    const qreal wide = EqualDigits::width(font, "10/10");
    // Each string has four digits and a slash, so the width may depend only on how many digits
    // there are. In a font with a narrow 1, "11/11" and "88/88" would differ most if measured
    // plainly.
    for (const char* score : {"11/11", "70/10", "88/88", "10/10"}) EXPECT_DOUBLE_EQ(EqualDigits::width(font, score), wide);
    // Without digits there is nothing to equalise, and the result has to be the font's own
    // advance.
    EXPECT_DOUBLE_EQ(EqualDigits::width(font, "of"), QFontMetricsF(font).horizontalAdvance("of"));
    // Both strings hold the same two digits, so the extra width can come only from the letters and
    // the second space: characters that are not digits must be counted too.
    EXPECT_GT(EqualDigits::width(font, "1 of 3"), EqualDigits::width(font, "1 3"));
}

TEST_F(WindowPiecesTest, ReturnPressesTheDefaultButtonWhenNothingElseTookIt) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit;
    auto* other = new QPushButton("Other");
    auto* primary = new QPushButton("Next");
    // The layout is installed on the window, so adding a widget makes the window its parent. A key
    // press that the field or a button ignores then travels up to the window.
    layout->addWidget(field);
    layout->addWidget(other);
    layout->addWidget(primary);
    DefaultAction action(&window);
    int presses = 0;
    QObject::connect(primary, &QPushButton::clicked, [&] { ++presses; });
    window.show();

    // One key press and the state before it: target receives the key, enabled, shown and bound
    // describe the primary button, and presses is the number of clicks expected from this row
    // alone.
    struct Row {
        const char* name;
        QWidget* target;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool enabled, shown, bound;
        int presses;
    } rows[] = {
        {"Return", &window, Qt::Key_Return, {}, true, true, true, 1},
        {"keypad Enter", &window, Qt::Key_Enter, Qt::KeypadModifier, true, true, true, 1},
        {"from a button with the focus", other, Qt::Key_Return, {}, true, true, true, 1},
        {"from a plain line field, which passes Return on", field, Qt::Key_Return, {}, true, true, true, 1},
        {"Shift+Return", &window, Qt::Key_Return, Qt::ShiftModifier, true, true, true, 0},
        {"Control+Return", &window, Qt::Key_Return, Qt::ControlModifier, true, true, true, 0},
        {"disabled", &window, Qt::Key_Return, {}, false, true, true, 0},
        {"hidden", &window, Qt::Key_Return, {}, true, false, true, 0},
        {"no button", &window, Qt::Key_Return, {}, true, true, false, 0},
        {"another key", &window, Qt::Key_Space, {}, true, true, true, 0},
    };
    for (const Row& row : rows) {
        presses = 0;
        // All three states are set again for every row, so the button disabled in one row is
        // enabled again for the next.
        primary->setEnabled(row.enabled);
        primary->setVisible(row.shown);
        action.setButton(row.bound ? primary : nullptr);
        QTest::keyClick(row.target, static_cast<Qt::Key>(row.key), row.modifiers);
        EXPECT_EQ(presses, row.presses) << row.name;
    }
    // The last row left the button bound and nothing unbinds it here, so the action has to notice
    // the deletion by itself.
    delete primary;
    EXPECT_EQ(action.button(), nullptr) << "a button that is gone is forgotten";
    // No check follows because returning is the result: an action that still held the deleted
    // button would follow a dangling pointer here.
    QTest::keyClick(&window, Qt::Key_Return);
}

TEST_F(WindowPiecesTest, EscapePressesTheCancelButtonAndReturnStillTheDefault) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* cancel = new QPushButton("Cancel");
    auto* primary = new QPushButton("Next");
    layout->addWidget(cancel);
    layout->addWidget(primary);
    DefaultAction action(&window);
    action.setButton(primary);
    action.setCancelButton(cancel);
    int cancels = 0, presses = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancels; });
    QObject::connect(primary, &QPushButton::clicked, [&] { ++presses; });
    window.show();
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int cancels, presses;
    } rows[] = {
        {"Escape", Qt::Key_Escape, {}, 1, 0},
        {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier, 0, 0},
        {"Return", Qt::Key_Return, {}, 0, 1},
    };
    for (const auto& row : rows) {
        cancels = presses = 0;
        QTest::keyClick(&window, static_cast<Qt::Key>(row.key), row.modifiers);
        // Both counts are checked in each row, so a key that pressed both buttons would fail:
        // Escape expects 1 and 0, Return 0 and 1.
        EXPECT_EQ(cancels, row.cancels) << row.name;
        EXPECT_EQ(presses, row.presses) << row.name;
    }
    // The last row was Return, which left cancels at 0, so a press made by the Escape below would
    // show.
    action.setCancelButton(nullptr);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(cancels, 0) << "no cancel button: Escape does nothing";
}

TEST_F(WindowPiecesTest, TextFromOutsideIsNeverReadAsMarkup) {
    // Read as rich text, the tags would vanish and &amp; would shrink to a single &. QLabel's
    // default format guesses from the content and would take this string for rich text.
    const QString markup = "<img src=x> <b>bold</b> &amp;";
    QLabel* label = plainLabel(markup, 13, Theme::Weight::medium, Theme::ink);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // text() returns the string as it was set, whatever the format. This shows that nothing was
    // escaped or stripped on the way in; the format above decides how it is shown.
    EXPECT_EQ(label->text(), markup);
    EXPECT_TRUE(label->wordWrap());
    QLabel* selectable = selectableLabel(markup, 13, Theme::Weight::medium, Theme::ink);
    EXPECT_TRUE(selectable->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Neither label was given a parent, so the test deletes both.
    delete label;
    delete selectable;

    StyledText text;
    text.add({markup}).add({" <i>x</i>", {}, Theme::Weight::bold, Theme::mint.strong, true});
    StyledTextView view(text, 16, Theme::Weight::semibold, Theme::ink);
    // Runs are joined with nothing between them, so the plain text is the two strings end to end.
    EXPECT_EQ(view.toPlainText(), markup + " <i>x</i>");
    // toHtml() writes a literal < as &lt;, so "<img" could appear only if the view had inserted a
    // real image.
    EXPECT_FALSE(view.document()->toHtml().contains("<img")) << "kept as text, escaped in any markup form";
}

// A wrapped label remembers its heights per width; a new text or font must still be measured.
TEST_F(WindowPiecesTest, AWrappedLabelsHeightFollowsItsTextAndFont) {
    std::unique_ptr<QLabel> label(plainLabel("Short.", 13, Theme::Weight::medium, Theme::ink));
    const int oneLine = label->heightForWidth(200);
    // The same width asked twice, with nothing changed between, must give the same height whether
    // it is measured or remembered.
    EXPECT_EQ(label->heightForWidth(200), oneLine);

    const QString longer = QString("A sentence long enough to wrap onto several lines. ").repeated(4);
    label->setText(longer);
    // The text is 4 times 51 characters, 204 in all, which at 13 pixels cannot fit on two lines of
    // 200. Comparing with two lines leaves room for fonts of different widths.
    const int wrapped = label->heightForWidth(200);
    EXPECT_GT(wrapped, 2 * oneLine) << "the old text's height was kept";
    EXPECT_LT(label->heightForWidth(800), wrapped) << "each width has its own height";

    // The text stays and width 200 has been measured before, so only the change of font can alter
    // the next answer.
    label->setFont(Theme::roundedFont(26, Theme::Weight::medium));
    const int larger = label->heightForWidth(200);
    EXPECT_GT(larger, wrapped) << "the old font's height was kept";

    label->setText("Short.");
    EXPECT_LT(label->heightForWidth(200), larger / 2) << "the long text's height was kept";
}

// The lowest row of `image` with a painted pixel, or -1.
int lowestInk(const QImage& image) {
    // Goes up from the bottom, so the first row with a hit is the answer. Alpha has to exceed 128,
    // which passes over the faint edges of smoothed glyphs.
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128) return y;
    // For a blank image -1 lies below the limit the caller derives from a label several lines
    // tall, so a label that draws nothing fails the check.
    return -1;
}

// A run with no break opportunity wider than the label is broken anywhere, and the label is
// measured and placed as tall as the wrapped text, in a layout as narrow as a card.
TEST_F(WindowPiecesTest, ALongRunWithoutSpacesWrapsAndIsShownWhole) {
    const QString run = QString("abcdefghij").repeated(30);
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"a run alone", run},
        {"after words", "bad meaning JSON: " + run},
        {"between lines", "bad meaning JSON:\n" + run + "\nend"},
    };
    for (const auto& c : cases) {
        QWidget box;
        auto* stack = new QVBoxLayout(&box);
        // Leaves the label 300 - 12 - 12 = 276 pixels wide.
        stack->setContentsMargins(12, 12, 12, 12);
        QLabel* label = plainLabel(c.text, 13, Theme::Weight::bold, Theme::ink);
        stack->addWidget(label);
        box.setFixedWidth(300);
        // The box gets exactly the height the layout asks for at this width. A label that measures
        // itself too short is therefore also placed too short and loses its last line.
        box.setFixedHeight(stack->totalHeightForWidth(300));
        box.show();
        stack->activate();

        const QFontMetricsF metrics(label->font());
        // A lower bound on the lines: a run 2100 pixels wide in a label of 276 needs ceil(7.6) =
        // 8. Words around the run and unused space at line ends can only add to it.
        const int lines = int(std::ceil(metrics.horizontalAdvance(run) / label->width()));
        // A minimum width as wide as the unbroken run would make a layout ask for more room than
        // the card has.
        EXPECT_LE(label->minimumSizeHint().width(), label->width()) << c.name;
        EXPECT_GE(label->heightForWidth(label->width()), lines * metrics.height()) << c.name;
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << c.name << ": placed shorter than measured";
        const QImage image = render(*label);
        // The lowest painted row must be within one line height of the label's bottom, so the text
        // neither stops early nor leaves an empty line below it.
        EXPECT_GE(lowestInk(image), label->height() - metrics.height()) << c.name << ": the last line is drawn";
    }
}

// Text whose words all fit is measured as QLabel measures it.
TEST_F(WindowPiecesTest, AWrappedLabelWhoseWordsFitMeasuresAsQLabel) {
    const QString texts[] = {"Short.", QString("A sentence long enough to wrap onto several lines. ").repeated(4),
                             "Two lines\nof text", "internationalization"};
    for (const QString& text : texts) {
        std::unique_ptr<QLabel> label(plainLabel(text, 13, Theme::Weight::medium, Theme::ink));
        QLabel plain(text);
        // Sharing the font leaves the measuring as the only thing that can differ between the two
        // labels.
        plain.setFont(label->font());
        plain.setWordWrap(true);
        EXPECT_EQ(label->sizeHint(), plain.sizeHint()) << text.toStdString();
        EXPECT_EQ(label->minimumSizeHint(), plain.minimumSizeHint()) << text.toStdString();
        for (const int width : {120, 200, 400}) EXPECT_EQ(label->heightForWidth(width), plain.heightForWidth(width)) << text.toStdString();
    }
}

TEST_F(WindowPiecesTest, StyledRunsCarryTheirOwnLookOverTheBaseStyle) {
    // Only the text is given, so size, weight and colour must come from the base arguments passed
    // to format().
    const TextRun plain{"went"};
    const QTextCharFormat base = StyledText::format(plain, 20, Theme::Weight::medium, Theme::ink);
    EXPECT_EQ(base.font().pixelSize(), 20);
    EXPECT_EQ(base.foreground().color(), Theme::ink.current());
    EXPECT_FALSE(base.fontStrikeOut());
    const TextRun marked{".", 22, Theme::Weight::heavy, Theme::link, true};
    const QTextCharFormat own = StyledText::format(marked, 20, Theme::Weight::medium, Theme::ink);
    EXPECT_EQ(own.font().pixelSize(), 22);
    // The theme's heavy weight reaches Qt as Bold.
    EXPECT_EQ(own.font().weight(), QFont::Bold);
    EXPECT_EQ(own.foreground().color(), Theme::link.current());
    EXPECT_TRUE(own.fontStrikeOut());

    StyledText line;
    line.add({"home"}).add({".", 22, Theme::Weight::heavy, Theme::link});
    EXPECT_EQ(line.plain(), "home.");
    EXPECT_GT(StyledLine::size(line, 20, Theme::Weight::semibold).width(),
              StyledLine::size(StyledText().add({"home"}), 20, Theme::Weight::semibold).width());
}

TEST_F(WindowPiecesTest, TheSpinnerTurnsUnlessMotionIsReduced) {
    Spinner turning(28);
    EXPECT_EQ(turning.size(), QSize(28, 28));
    EXPECT_TRUE(turning.isTurning());
    // Changed after the first spinner was built; the second, built under the new setting, is the
    // one expected to stand still.
    appearance.reduce = true;
    Spinner still;
    EXPECT_EQ(still.size(), QSize(16, 16));
    EXPECT_FALSE(still.isTurning());
}

// A screen reader counts a scroll area's children, then asks for them one by one; a bar hidden in
// between (a transcript rebuilt while the reader walks the window) must leave it an empty answer.
TEST_F(WindowPiecesTest, AScrollAreaAnswersAReaderWhoseCountABarHidingMadeStale) {
    // The comma expression makes the call and yields true, and the initialiser of a static local
    // runs once, so repeating this test in one process does not install the factory again.
    static const bool installed = (installScrollAreaAccessibility(), true);
    (void)installed;
    auto* content = new QWidget;
    content->setMinimumHeight(2000);
    std::unique_ptr<QScrollArea> scroll(verticalScroll(content, Qt::ScrollBarAlwaysOn));
    scroll->resize(200, 100);
    scroll->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scroll.get()));
    // Qt caches the interface and owns it, so the test does not delete it.
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(scroll.get());
    ASSERT_TRUE(area);
    EXPECT_EQ(area->role(), QAccessible::Client);
    // Kept as the reader would keep it: after the bar is hidden this number is out of date.
    const int counted = area->childCount();
    ASSERT_EQ(counted, 2) << "the viewport and the bar's container";
    ASSERT_TRUE(area->child(0));
    EXPECT_EQ(area->child(0)->object(), scroll->viewport());
    ASSERT_TRUE(area->child(1));
    EXPECT_EQ(area->child(1)->object(), scroll->verticalScrollBar()->parentWidget());
    EXPECT_EQ(area->indexOfChild(area->child(1)), 1);
    scroll->verticalScrollBar()->hide();
    EXPECT_EQ(area->childCount(), 1);
    // The old count of 2 makes the reader ask for index 1, while the only valid index is now 0.
    // The answer must be null and not a read past the end of the list.
    EXPECT_EQ(area->child(counted - 1), nullptr);
    EXPECT_EQ(area->child(-1), nullptr);
}
