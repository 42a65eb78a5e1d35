// The practice view over a scripted engine: the exercise frame and button row, the five card
// bodies and how each answers, the feedback card, the summary and the empty state, Return, plain
// text, and the colours they draw in both appearances.
#include "practice/PracticeView.h"

#include "platform/fake/FakeAppearance.h"
#include "practice/FeedbackView.h"
#include "practice/SummaryView.h"
#include "support/EngineHarness.h"
#include "support/PracticeFixtures.h"
#include "support/ScriptedEngine.h"
#include "support/ViewChecks.h"
#include "ui/Controls.h"
#include "ui/TextLabels.h"
#include "widgets/NativeNoteLabel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using namespace quillmore;
using namespace quillmore::testing;
using PracticePhase = PracticeModel::Phase;

namespace {

// Shows a real PracticeView over a model and a scripted engine. The helpers drive it either
// through the model (open, answer) or through its widgets (click, press). Each then lets the view
// settle, since its content is replaced as the session moves on, and widget pointers taken earlier
// may no longer be valid.
class PracticeViewTest : public ::testing::Test {
protected:
    PracticeViewTest() : model(engine.client, engine.settings) {
        // Set before the view is built, so that its first drawing already uses the fake
        // appearance.
        Theme::setAppearance(&appearance);
        view = std::make_unique<PracticeView>(model, [this] { ++closes; });
        view->show();
        // Digit keys are the options' shortcuts, which only an active window hears.
        view->activateWindow();
        // An EXPECT because gtest's ASSERT returns from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    // The theme holds a pointer to a member of this fixture, so it is cleared before the members
    // are destroyed.
    ~PracticeViewTest() override { Theme::setAppearance(nullptr); }

    // The view as it stands after the old content is gone.
    PracticeView& shown() {
        // Widgets given to deleteLater stay children of the view until this event is delivered.
        // Without it, the searches below could find the previous card's buttons and text.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return *view;
    }

    QStringList texts() {
        QStringList out;
        // Visibility is judged relative to the view, so a widget hidden inside it is left out.
        for (QWidget* w : shown().findChildren<QWidget*>())
            if (w->isVisibleTo(view.get()) && !proseOf(w).isEmpty()) out.append(proseOf(w));
        return out;
    }
    bool showsText(const QString& text) { return texts().contains(text); }

    // Lists the visible buttons in the order findChildren meets them. The split tests rely on this
    // to reach a word by its index.
    QList<QAbstractButton*> buttons() {
        QList<QAbstractButton*> out;
        for (QAbstractButton* b : shown().findChildren<QAbstractButton*>())
            if (b->isVisibleTo(view.get())) out.append(b);
        return out;
    }
    // Matches the whole text and returns null when no button has it, so callers check the result
    // before using it.
    QAbstractButton* button(const QString& text) {
        for (QAbstractButton* b : buttons())
            if (b->text() == text) return b;
        return nullptr;
    }
    // Returns null when no such widget is visible, and the last one found when there are several.
    template <class T>
    T* only() {
        T* found = nullptr;
        for (T* w : shown().findChildren<T*>())
            if (w->isVisibleTo(view.get())) found = w;
        return found;
    }

    // Goes through startWith on the model, so no session request is sent and tests can count
    // requests from zero.
    void open(const QList<Exercise>& exercises) {
        model.startWith(exercises);
        shown();
    }
    // Sends `answer` and has the engine grade it.
    void answer(const QString& answer, const QJsonObject& reply) {
        // Submits through the model rather than the card, so a test can reach the graded state
        // without the right widget for each exercise type.
        model.submit(answer);
        engine.answerLast("practice_answer", reply);
        shown();
    }
    void click(QAbstractButton* target) {
        // The assertion returns from this helper only: a missing button fails the test without a
        // crash, and the lines after the call still run.
        ASSERT_TRUE(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        shown();
    }
    void press(int key, Qt::KeyboardModifiers modifiers = {}) {
        // Keys go to the focused widget, as they would from a keyboard, and to the view itself
        // when nothing has focus.
        QWidget* target = view->focusWidget() ? view->focusWidget() : view.get();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
        shown();
    }
    QImage grab() { return shown().grab().toImage(); }
    QColor at(QWidget* widget, QPoint point) {
        const QImage image = widget->grab().toImage();
        // A grabbed image is in device pixels while the points given are logical, so they are
        // scaled. On a display with ratio 2, point (15, 20) reads pixel (30, 40).
        const qreal scale = image.devicePixelRatio();
        return image.pixelColor(int(point.x() * scale), int(point.y() * scale));
    }

    // The declaration order matters: the view is destroyed first, then the model it shows, then
    // the engine the model uses, and the appearance last.
    FakeAppearance appearance;
    ScriptedEngine engine;
    PracticeModel model;
    std::unique_ptr<PracticeView> view;
    int closes = 0;
};

Exercise choose(QStringList options, const QString& id = "c1") {
    Exercise e = exercise(id, "choose", "Yesterday I ", "goed", " home.");
    e.options = std::move(options);
    return e;
}

}  // namespace

TEST_F(PracticeViewTest, EachExerciseShowsItsPlaceAndProgressAndTheLastOffersResults) {
    open({choose({"went", "goed"}), choose({"went", "goed"}, "c2"), choose({"went", "goed"}, "c3")});
    const QString tags[] = {"1 of 3", "2 of 3", "3 of 3"};
    // The bar counts the exercises answered, the one on screen as soon as it is.
    const qreal progress[] = {0, 1.0 / 3, 2.0 / 3, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(shown().findChildren<Tag*>().size() >= 2);
        EXPECT_TRUE(showsText("From your writing")) << i;
        ASSERT_TRUE(only<StickerProgress>());
        EXPECT_DOUBLE_EQ(only<StickerProgress>()->value(), progress[i]);
        // The range in the hint follows the number of options, which is two here.
        EXPECT_TRUE(showsText("Press 1–2 to answer")) << i;
        answer("went", gradeReply(true, "went"));
        ASSERT_TRUE(only<StickerProgress>());
        EXPECT_DOUBLE_EQ(only<StickerProgress>()->value(), progress[i + 1]) << "after answering " << i + 1;
        ASSERT_TRUE(button(i < 2 ? "Next" : "See results")) << tags[i].toStdString();
        EXPECT_FALSE(button(i < 2 ? "See results" : "Next"));
        click(button(i < 2 ? "Next" : "See results"));
    }
    EXPECT_EQ(model.phase(), PracticePhase::done);
}

TEST_F(PracticeViewTest, ChooseOptionsAnswerByClickOrDigitAndWearTheirHues) {
    open({choose({"went", "goes", "gone", "going", "go", "goed"})});
    const QList<QAbstractButton*> options = [&] {
        QList<QAbstractButton*> out;
        for (const char* text : {"went", "goes", "gone", "going", "go", "goed"}) out.append(button(text));
        return out;
    }();
    // Five hues serve six options, so the sixth starts again with pink.
    const Hue hues[] = {Theme::pink, Theme::blue, Theme::amber, Theme::lilac, Theme::mint, Theme::pink};
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(options[i]) << i;
        EXPECT_EQ(at(options[i], {15, options[i]->height() / 2 + 1}).rgb(), hues[i].pastel.current().rgb()) << i;
    }
    press(Qt::Key_3);
    // A shortcut presses its button visibly first, for a moment.
    ASSERT_TRUE(waitUntil([&] { return engine.count("practice_answer") == 1; }));
    // Key 3 stands for the third option, counted from one, and what is sent is its text rather
    // than its number.
    EXPECT_EQ(engine.last("practice_answer").value("answer"), "gone");
    engine.answerLast("practice_answer", gradeReply(false, "went"));
    shown();
    // The buttons are looked up again by text, since grading may have replaced the ones collected
    // above.
    for (const char* text : {"went", "goes", "gone"}) {
        ASSERT_TRUE(button(text));
        EXPECT_FALSE(button(text)->isEnabled()) << "graded options take no clicks";
        EXPECT_TRUE(button(text)->shortcut().isEmpty()) << "nor keys";
    }
    click(button("goes"));
    press(Qt::Key_1);
    // Neither the click nor the key after grading got through, so the answer to key 3 is still the
    // only one.
    EXPECT_EQ(engine.count("practice_answer"), 1);
}

TEST_F(PracticeViewTest, OnlyTheFirstNineOptionsHaveKeysAndAnEmptyOptionSubmitsNothing) {
    QStringList many;
    for (int i = 1; i <= 10; ++i) many.append("w" + QString::number(i));
    // The fifth option becomes an empty text. Its button reads "(no word)", but the answer sent is
    // the empty text and not that label.
    many[4] = "";
    open({choose(many)});
    EXPECT_EQ(button("w9")->shortcut(), QKeySequence(Qt::Key_9));
    EXPECT_TRUE(button("w10")->shortcut().isEmpty());
    click(button("(no word)"));
    EXPECT_EQ(engine.last("practice_answer").value("answer"), "");
}

TEST_F(PracticeViewTest, TheGapShowsTheBlankThenTheExpectedAnswer) {
    struct Row {
        const char* name;
        QJsonObject grade;
        QString sentence;
    } rows[] = {
        {"graded", gradeReply(false, "went"), "Yesterday I went home."},
        {"no expected text", jsonObject(R"({"ok":false,"error":"engine exited"})"), "Yesterday I — home."},
    };
    for (const Row& row : rows) {
        open({choose({"went", "goed"})});
        EXPECT_TRUE(showsText("Yesterday I  _______  home.")) << row.name;
        answer("goed", row.grade);
        EXPECT_TRUE(showsText(row.sentence)) << row.name;
    }
}

// A sentence of two lines or more shows every line, at the window's own size: the view is as tall
// as its text, laid out at the width it is drawn at, and never scrolled.
TEST_F(PracticeViewTest, ALongSentenceShowsAllItsLines) {
    // Narrow enough that both sentences below have to wrap.
    view->resize(600, 560);
    Exercise e = exercise("c1", "choose", "I receive the letter yesterday and I ", "has", " a question.");
    e.options = {"have", "has"};
    Exercise fill = exercise("f1", "fill", "When I was young my grandmother told me many stories about the war and ", "she", " lived.");
    for (const Exercise& shownExercise : {e, fill}) {
        open({shownExercise});
        StyledTextView* sentence = nullptr;
        // Picked by how its text begins, because the card may hold other styled text.
        for (StyledTextView* v : shown().findChildren<StyledTextView*>())
            if (v->isVisibleTo(view.get()) && v->toPlainText().startsWith(shownExercise.before)) sentence = v;
        ASSERT_NE(sentence, nullptr) << texts().join(" | ").toStdString();
        const qreal needed = sentence->document()->size().height();
        // Guards the test itself: a sentence that fitted on one line would pass the height check
        // without proving anything.
        EXPECT_GT(needed, 40) << "the sentence should wrap";
        EXPECT_GE(sentence->viewport()->height(), needed) << shownExercise.type.toStdString();
        EXPECT_EQ(sentence->verticalScrollBar()->value(), 0) << shownExercise.type.toStdString();
    }
}

TEST_F(PracticeViewTest, FillNamesWhatWasWrittenAndReturnSubmitsAnyInput) {
    struct Row {
        QString category, source, wrong;
        std::optional<QString> line;
    } rows[] = {
        {"grammar", "own", "goed", QString("You once wrote: goed")},
        {"vocab", "own", "very big", QString("Instead of: very big")},
        {"grammar", "lesson", "goed", QString("Not: goed")},
        {"grammar", "own", "", std::nullopt},
    };
    for (const Row& row : rows) {
        Exercise e = exercise("f1", "fill", "Yesterday I ", row.wrong, " home.");
        e.category = row.category;
        e.source = row.source;
        open({e});
        bool found = false;
        // Looks for all three openings, so the last row fails if a line appears in whichever
        // wording.
        for (const QString& t : texts()) found = found || t.startsWith("You once") || t.startsWith("Instead") || t.startsWith("Not:");
        EXPECT_EQ(found, row.line.has_value()) << row.category.toStdString();
        if (row.line) {
            EXPECT_TRUE(showsText(*row.line)) << row.line->toStdString();
        }
    }
    // This is the field of the last row's exercise, which is still open.
    auto* field = only<QLineEdit>();
    ASSERT_TRUE(field);
    EXPECT_EQ(view->focusWidget(), field) << "the field takes the keyboard";
    QTest::keyClicks(field, "   ");
    EXPECT_EQ(model.input(), "   ");
    EXPECT_FALSE(button("Check")->isEnabled()) << "spaces are no answer for Check";
    // Return in the field takes its own path, past the Check button and its rule about blank
    // input.
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(engine.count("practice_answer"), 1) << "but Return in the field sends them";
    EXPECT_EQ(engine.last("practice_answer").value("answer"), "   ");
    engine.answerLast("practice_answer", gradeReply(false, "went"));
    shown();
    // The field stays on the card after grading, but no longer takes typing.
    EXPECT_FALSE(only<QLineEdit>()->isEnabled());
}

TEST_F(PracticeViewTest, FixEditsTheWholeSentenceAndShowsTheExpectedOneWhenItMatters) {
    struct Row {
        const char* name;
        QJsonObject grade;
        std::optional<QString> expected;
    } rows[] = {
        {"wrong", gradeReply(false, "I went home."), QString("Expected: I went home.")},
        {"wrong without expected text", jsonObject(R"({"ok":false})"), QString("Expected: ")},
        {"right with expected text", gradeReply(true, "I went home."), QString("Expected: I went home.")},
        {"right without expected text", gradeReply(true, ""), std::nullopt},
    };
    for (const Row& row : rows) {
        open({goedHome()});
        auto* field = only<QPlainTextEdit>();
        ASSERT_TRUE(field);
        EXPECT_EQ(field->toPlainText(), "I goed home.");
        answer("I went home.", row.grade);
        bool found = false;
        for (const QString& t : texts()) found = found || t.startsWith("Expected: ");
        EXPECT_EQ(found, row.expected.has_value()) << row.name;
        if (row.expected) {
            EXPECT_TRUE(showsText(*row.expected)) << row.name;
        }
    }
}

TEST_F(PracticeViewTest, InTheFixFieldShiftReturnBreaksTheLineAndReturnChecks) {
    // With a second exercise the button after grading is Next instead of "See results".
    open({goedHome(), goedHome("x2")});
    auto* field = only<QPlainTextEdit>();
    ASSERT_EQ(view->focusWidget(), field);
    // The cursor goes behind the sentence, so the line break and the typed words are added after
    // it.
    field->moveCursor(QTextCursor::End);
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(field, "Then I slept.");
    EXPECT_EQ(model.input(), "I goed home.\nThen I slept.");
    EXPECT_EQ(engine.count("practice_answer"), 0);
    // Plain Return submits and leaves no line break in the answer, as the text sent below shows.
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(engine.count("practice_answer"), 1);
    EXPECT_EQ(engine.last("practice_answer").value("answer"), "I goed home.\nThen I slept.");
    engine.answerLast("practice_answer", gradeReply(false, "I went home."));
    shown();
    // Return now reaches the window's default button.
    EXPECT_EQ(view->defaultButton(), button("Next"));
    press(Qt::Key_Return);
    EXPECT_EQ(model.index(), 1);
}

TEST_F(PracticeViewTest, AnUnknownTypeIsAFixExercise) {
    // The type matches none of the known ones, and the card must still offer a way to answer.
    open({exercise("u1", "riddle", "I ", "goed", " home.")});
    ASSERT_TRUE(only<QPlainTextEdit>());
    EXPECT_TRUE(showsText("This sentence has one mistake. Correct it."));
}

TEST_F(PracticeViewTest, ReturnPressesTheDefaultButtonOnlyWhileItIsEnabled) {
    open({exercise("f1", "fill", "Yesterday I ", "goed", " home.")});
    // Takes the keyboard away from the input field, where Return would submit even empty input.
    // This way the key tests the default button.
    view->setFocus();
    EXPECT_EQ(view->defaultButton(), button("Check"));
    press(Qt::Key_Return);
    EXPECT_EQ(engine.count("practice_answer"), 0) << "Check is disabled while the input is empty";
    // Text set on the model, not typed, must also reach the Check button and enable it.
    model.setInput("went");
    // Focus is moved again in case the field has taken it back.
    view->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(engine.count("practice_answer"), 1);
}

TEST_F(PracticeViewTest, FindAnswersWithTheTappedWordsIndex) {
    const Exercise find = withWords(exercise("w1", "find", "Yesterday I ", "go", " home."), "Yesterday I go home.");
    struct Row {
        const char* name;
        QJsonObject grade;
        std::optional<QString> line;
    } rows[] = {
        {"wrong", gradeReply(false, "Yesterday I went home."), QString("Expected: Yesterday I went home.")},
        {"right", gradeReply(true, "Yesterday I went home."), QString("Yesterday I went home.")},
        {"no expected text", jsonObject(R"({"ok":false})"), std::nullopt},
    };
    for (const Row& row : rows) {
        open({find});
        EXPECT_TRUE(showsText("Tap a word to answer"));
        click(button("go"));
        EXPECT_EQ(engine.last("practice_answer").value("answer"), "2");
        engine.answerLast("practice_answer", row.grade);
        shown();
        QAbstractButton* tapped = button("go");
        QAbstractButton* other = button("home.");
        // Samples one pixel in from the left edge. The tapped word stays outlined in ink whether
        // the answer was right or wrong, and the others keep the faint line.
        EXPECT_EQ(at(tapped, {1, tapped->height() / 2}).rgb(), Theme::ink.current().rgb()) << row.name;
        EXPECT_EQ(at(other, {1, other->height() / 2}).rgb(), Theme::hairline.current().rgb()) << row.name;
        if (row.line) {
            EXPECT_TRUE(showsText(*row.line)) << row.name;
        }
        // Without an expected text the whole line is left out, unlike on the fix card, where the
        // label stays.
        if (!row.line) {
            EXPECT_TRUE(texts().filter("Expected: ").isEmpty()) << row.name;
        }
    }
}

TEST_F(PracticeViewTest, SplitWordsPreviewTheCutUnderThePointerAndAnswerWithItsPosition) {
    // The comma stands apart on purpose, so it becomes a word of its own: We 0, walked 1, home 2,
    // the comma 3, and 4, then 5, we 6, slept 7.
    const QString sentence = "We walked home , and then we slept";
    open({withWords(exercise("s1", "split", "", sentence), sentence)});
    EXPECT_TRUE(showsText("Point at a word to preview, click to end the sentence there"));
    const auto word = [&](int i) { return buttons()[i]; };  // the words come first, in order
    ASSERT_EQ(word(0)->text(), "We");
    // Sends the event straight to the word, which allows the two orders tried below without moving
    // a real pointer.
    const auto enter = [&](int i) {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(word(i), &event);
    };
    const auto leave = [&](int i) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(word(i), &event);
    };
    const int builds = view->builds();
    // Leave before enter, and enter before leave, end on the same preview.
    enter(1);
    // Previews the end of the first sentence and the start of the second: the word pointed at
    // gains a full stop, and the one after it a capital.
    EXPECT_EQ(word(1)->text(), "walked.");
    EXPECT_EQ(word(2)->text(), "Home");
    leave(1);
    enter(2);
    EXPECT_EQ(view->hoveredWord(), 2);
    enter(3);
    // The leave for word 2 comes after the enter for word 3. It may clear the preview only if its
    // own word is still the hovered one, or the new preview would vanish.
    leave(2);
    EXPECT_EQ(view->hoveredWord(), 3);
    // With the cut after the comma, "and" would open the second sentence. It is struck out, and
    // the capital moves on to "then".
    EXPECT_EQ(word(4)->text(), "and") << "struck through, not dropped";
    EXPECT_EQ(word(5)->text(), "Then");
    // Rebuilding under the pointer would replace the very button that is receiving the enter and
    // leave events.
    EXPECT_EQ(view->builds(), builds) << "a hover only restyles the words";

    click(word(7));  // the last word ends nothing
    click(word(3));  // a comma alone ends nothing
    click(word(2));  // the word before it neither
    EXPECT_EQ(engine.count("practice_answer"), 0);
    click(word(4));
    ASSERT_EQ(engine.count("practice_answer"), 1);
    // A split answer is the number of words before the cut, so clicking word 4 sends 5. A find
    // answer is the word's own index instead.
    EXPECT_EQ(engine.last("practice_answer").value("answer"), "5");
    engine.answerLast("practice_answer", gradeReply(true, "We walked home ,. Then we slept"));
    shown();
    EXPECT_FALSE(view->hoveredWord()) << "the phase changed";
}

TEST_F(PracticeViewTest, AfterGradingTheEnginesCutIsMarkedOrSpelledOut) {
    const QString sentence = "We walked home, and then we slept";
    struct Row {
        const char* name;
        QString answer;
        QJsonObject grade;
        QString fourth;  // how word 4 reads
        bool spelledOut;
    } rows[] = {
        {"placed", "3", gradeReply(false, "We walked home. Then we slept"), "Then", false},
        {"show answer", "", gradeReply(false, "We walked home. Then we slept"), "Then", false},
        {"not placeable", "3", gradeReply(false, "We walked. We slept"), "then", true},
    };
    for (const Row& row : rows) {
        open({withWords(exercise("s1", "split", "", sentence), sentence)});
        answer(row.answer, row.grade);
        // Index 4 works because the word buttons come before the other buttons.
        EXPECT_EQ(buttons()[4]->text(), row.fourth) << row.name;
        // The expected text is read from the row's own reply, so the line must repeat it exactly.
        EXPECT_EQ(showsText("One good split: " + row.grade.value("grade").toObject().value("expected").toString()),
                  row.spelledOut)
            << row.name;
    }
}

TEST_F(PracticeViewTest, ASplitOrFindWithoutWordsOffersOnlyShowAnswer) {
    for (const char* type : {"split", "find"}) {
        // Built without withWords, so there is a sentence but nothing to tap.
        open({exercise("s1", type, "", "A sentence")});
        QStringList names;
        for (QAbstractButton* b : buttons()) names.append(b->text());
        // Compares the whole list, so a Check button that could never be used would fail here.
        EXPECT_EQ(names, QStringList{"Show answer"}) << type;
    }
}

TEST(FeedbackView, LinesFollowTheGradeAndWhereTheExerciseComesFrom) {
    struct Row {
        const char* name;
        QString type, source;
        Grade grade;
        std::optional<QString> chosen;
        bool wasGraded;
        QString title;
        // `note` is the line under the title and `back` says when the exercise returns. Either is
        // unset when its line is left out.
        std::optional<QString> note, back;
    } rows[] = {
        {"correct", "fix", "own", grade(true, "I went home.", "Correct."), QString("I went home."), true, "Correct!",
         std::nullopt, std::nullopt},
        {"correct with a note", "fix", "own",
         grade(true, "I went home.", "That works too. The fix we expected is shown below."), QString("x"), true,
         "Correct!", QString("That works too. The fix we expected is shown below."), std::nullopt},
        {"wrong", "fill", "own", grade(false, "went", "“goed” → “went”"), QString("goes"), true, "Not quite",
         QString("“goed” → “went”"), QString("This one comes back later today.")},
        {"show answer", "fill", "generated", grade(false, "went"), QString(""), true, "Here's the answer",
         std::nullopt, QString("This one comes back later today.")},
        {"nothing chosen", "fill", "own", grade(false, "went"), std::nullopt, true, "Not quite", std::nullopt,
         QString("This one comes back later today.")},
        {"split", "split", "own", grade(false, "A. B"), QString("3"), true, "Not quite", std::nullopt,
         QString("There's more than one good place to split. This one comes back tomorrow.")},
        {"lesson", "fix", "lesson", grade(false, "I went home."), QString("x"), true, "Not quite", std::nullopt,
         std::nullopt},
        // An answer the engine never graded was not scheduled again.
        {"never graded", "fix", "own", grade(false, "", "Couldn't check this answer."), QString("x"), false,
         "Not quite", QString("Couldn't check this answer."), std::nullopt},
    };
    for (const Row& row : rows) {
        Exercise e = exercise("x", row.type);
        // Only the type and the source are set, as the return line depends on nothing else in the
        // exercise.
        e.source = row.source;
        EXPECT_EQ(FeedbackView::title(row.grade, row.chosen), row.title) << row.name;
        EXPECT_EQ(FeedbackView::note(row.grade), row.note) << row.name;
        EXPECT_EQ(FeedbackView::returnLine(e, row.grade, row.wasGraded), row.back) << row.name;
    }
}

TEST_F(PracticeViewTest, TheFeedbackCardIsMintForARightAnswerAndAmberOtherwise) {
    for (bool correct : {true, false}) {
        open({goedHome()});
        answer("I went home.", gradeReply(correct, "I went home.", "", "Past tense of go."));
        // Found by its object name, so the card must keep the name "feedback".
        QWidget* card = shown().findChild<QWidget*>("feedback");
        ASSERT_TRUE(card);
        EXPECT_EQ(at(card, {card->width() / 2, 3}).rgb(),
                  (correct ? Theme::mint : Theme::amber).pastel.current().rgb());
        EXPECT_TRUE(showsText(correct ? "Correct!" : "Not quite"));
        EXPECT_TRUE(showsText("Past tense of go."));
        EXPECT_FALSE(showsText("Correct.")) << "the bare note is not repeated";
    }
}

TEST_F(PracticeViewTest, TheFeedbackCardCarriesTheNoteForTheLearnersNativeLanguage) {
    Exercise tense = goedHome();
    // The category picks the note: a tense mistake together with Chinese gives the text below.
    tense.category = "verb_tense";
    const QString chinese = "Chinese verbs don't change for tense (time comes from words like \u4E86 or \u6628\u5929), "
                            "so English past forms are easy to skip.";
    engine.settings.setNativeLanguage("zh");
    for (const bool on : {true, false}) {
        // The setting changes between two sessions, and the exercise is opened again so that a new
        // feedback card is built under it.
        engine.settings.setShowNativeNotes(on);
        open({tense});
        answer("I goed home.", gradeReply(false, "I went home.", "", "Past tense of go."));
        const QList<NativeNoteLabel*> notes = shown().findChildren<NativeNoteLabel*>();
        // Hidden labels count too, so with the setting off the label must not exist at all.
        ASSERT_EQ(notes.size(), on ? 1 : 0) << on;
        if (on) {
            EXPECT_EQ(notes.first()->accessibleName(), "Note for your native language: " + chinese);
        }
    }
}

TEST_F(PracticeViewTest, TheSummaryScoresTheSessionAndListsWhatToReview) {
    Exercise find = withWords(exercise("w1", "find", "Yesterday I ", "go", " home."), "Yesterday I go home.");
    // One exercise of each kind of review row, then one answered right, which gives 1 of 3 and two
    // rows to review.
    open({goedHome(), find, choose({"went", "goed"})});
    answer("I go home.", gradeReply(false, "I went home.", "", "Past of go."));
    model.next();
    // Word 0 is "Yesterday", a wrong tap. The review shows the sentence and not this index.
    answer("0", gradeReply(false, "Yesterday I went home."));
    model.next();
    answer("went", gradeReply(true, "went"));
    model.next();
    shown();
    // Worked out from the model alone, without the view.
    EXPECT_EQ(SummaryView::score(model), "1/3");
    EXPECT_TRUE(showsText("Session complete"));
    EXPECT_TRUE(showsText("Nice work. The ones you missed come back later today."));
    EXPECT_TRUE(showsText("To review"));
    EXPECT_TRUE(showsText("see below")) << "the fix row points at its sentence";
    EXPECT_TRUE(showsText("I went home."));
    EXPECT_TRUE(showsText("Past of go."));
    EXPECT_TRUE(showsText("Yesterday I went home.")) << "a find row shows only the expected text";
    EXPECT_EQ(view->defaultButton(), button("Done"));
    press(Qt::Key_Return);
    EXPECT_EQ(closes, 1);
    // The close callback here only counts, so the view is still open and its other button can be
    // tried as well.
    click(button("Practice more"));
    EXPECT_EQ(model.phase(), PracticePhase::loading);
    // The first session was given its exercises directly, so this is the only request to the
    // engine.
    EXPECT_EQ(engine.count("practice_session"), 1);
}

TEST_F(PracticeViewTest, AnAllRightSummaryHasNothingToReview) {
    open({choose({"went", "goed"})});
    answer("went", gradeReply(true, "went"));
    model.next();
    shown();
    EXPECT_TRUE(showsText("Everything right. These come back in a few days, then less and less often until they stick."));
    EXPECT_FALSE(showsText("To review"));
    // The review section is not built at all, rather than built and hidden.
    EXPECT_FALSE(shown().findChild<QWidget*>("review"));
}

TEST(SummaryView, LearningLineCountsMistakesInTheSingularOrPlural) {
    const auto profile = [](qint64 learning) {
        Profile p;
        p.learning = learning;
        return std::optional<Profile>(p);
    };
    const QString tail = ". They come back when they're due, so you review them just before you'd forget.";
    EXPECT_EQ(SummaryView::learningLine(profile(1)), "You're working on 1 mistake" + tail);
    EXPECT_EQ(SummaryView::learningLine(profile(2)), "You're working on 2 mistakes" + tail);
    // Zero mistakes gives no line instead of "0 mistakes", just as when no profile is known.
    EXPECT_EQ(SummaryView::learningLine(profile(0)), std::nullopt);
    EXPECT_EQ(SummaryView::learningLine(std::nullopt), std::nullopt);
}

TEST_F(PracticeViewTest, TheEmptyStateExplainsWhereExercisesComeFromAndCloses) {
    open({});
    EXPECT_TRUE(showsText("Nothing to practice right now"));
    // Matches part of a text, since the line goes on after this sentence, and expects it exactly
    // once.
    EXPECT_TRUE(texts().filter("Exercises come from mistakes you fix while writing.").size() == 1);
    EXPECT_EQ(view->defaultButton(), button("Close"));
    press(Qt::Key_Return);
    EXPECT_EQ(closes, 1);
}

TEST_F(PracticeViewTest, MarkupFromTheEngineShowsAsItIs) {
    const QString markup = "<img src=x> <b>went</b>";
    open({choose({markup, "goed"})});
    ASSERT_TRUE(button(markup));
    // The markup comes back as the expected text, the note and the explanation, so each place that
    // shows the engine's text is tried in one card.
    answer("goed", gradeReply(false, markup, markup, markup));
    // A QLabel guesses its format by default and would render this text as HTML. Plain text has to
    // be set on every label, including ones that happen to hold no markup here.
    for (QLabel* label : shown().findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(showsText(markup)) << "the note, shown literally";
    EXPECT_TRUE(showsText("Yesterday I " + markup + " home."));
}

TEST_F(PracticeViewTest, WhileLoadingOnlyASpinnerShows) {
    // No reply is given, so the model stays in its loading phase.
    model.start();
    shown();
    EXPECT_TRUE(buttons().isEmpty());
    EXPECT_TRUE(texts().isEmpty());
}

// What the screenshots show, in each appearance: an answered choose, a split preview, the
// summary's badge and the empty state's chip.
TEST_F(PracticeViewTest, ColoursOfTheScreensInBothAppearances) {
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        // The view already exists when the scheme changes. Opening a new session afterwards builds
        // the card under the new scheme.
        appearance.scheme = scheme;
        open({choose({"went", "goed", "gone"})});
        answer("goed", gradeReply(false, "went"));
        QAbstractButton* expected = button("went");
        QAbstractButton* wrong = button("goed");
        QAbstractButton* other = button("gone");
        // Near the right end of the button, away from the text. The one point serves all three
        // options.
        const QPoint inside(expected->width() - 20, expected->height() / 2);
        // After a wrong answer the expected option turns mint, the chosen one pink, and an option
        // that is neither keeps the card's colour.
        EXPECT_EQ(at(expected, inside).rgb(), Theme::mint.pastel.current().rgb());
        EXPECT_EQ(at(wrong, inside).rgb(), Theme::pink.pastel.current().rgb());
        EXPECT_EQ(at(other, inside).rgb(), Theme::card.current().rgb());
        EXPECT_EQ(at(view.get(), {3, 3}).rgb(), Theme::paper.current().rgb());

        const QString sentence = "We walked home, and then we slept";
        open({withWords(exercise("s1", "split", "", sentence), sentence)});
        // Word 2 is "home,", so the preview has a full stop to draw after it.
        QAbstractButton* hovered = buttons()[2];
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(hovered, &event);
        shown();
        EXPECT_EQ(at(hovered, {2, hovered->height() / 2}).rgb(), Theme::lilac.pastel.current().rgb());
        const QImage word = hovered->grab().toImage();
        int linkPixels = 0;
        // Only the right quarter of the word is searched, where the full stop stands. The match is
        // approximate because the edges of drawn text are blended with the background.
        for (int x = word.width() * 3 / 4; x < word.width(); ++x)
            for (int y = 0; y < word.height(); ++y)
                linkPixels += near(word.pixelColor(x, y), Theme::link.current());
        EXPECT_GE(linkPixels, 3) << "the full stop after the word";

        open({choose({"went"})});
        answer("went", gradeReply(true, "went"));
        model.next();
        const QImage summary = grab();
        // Counts over a square of 112 by 112 logical points, 12544 in all, so more than 5000 means
        // that well over a third of it has the badge's exact colour. The score drawn on the badge
        // takes up some of the rest.
        int butter = 0;
        for (int x = 24; x < 24 + 112; ++x)
            for (int y = 24; y < 24 + 112; ++y) butter += summary.pixelColor(x * summary.devicePixelRatio(), y * summary.devicePixelRatio()).rgb() == Theme::butter.current().rgb();
        EXPECT_GT(butter, 5000) << "the score badge";

        open({});
        // The chip stands at the left margin of 24, and the point is 4 inside its edge.
        EXPECT_EQ(at(view.get(), {24 + 4, 24 + 26}).rgb(), Theme::mint.pastel.current().rgb()) << "the sparkles chip";
    }
}
