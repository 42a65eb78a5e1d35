// Another application for the checking tests: a Qt window with a multi-line field (QTextEdit)
// and a one-line field (QLineEdit), seen over the accessibility bus like any Qt program. Started
// with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. A misbehaving mode replaces the fields' accessible
// side with one of its own:
//   --ignore-writes  text written over the bus is accepted and dropped (typing still works)
//   --no-positions   no screen rectangles for text
//   --unreadable     the fields say they hold no text, whatever is typed
//   --title TEXT     the window's title (default "Quillmore test fields")
//   --text TEXT      what the area holds when the window opens (default nothing)
// Each change of the multi-line field's text is printed on standard output as
// "area change at P: -REMOVED +ADDED "added text"" (UTF-16 units), so a test sees what a write touched.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

// Shows two text fields whose accessible side can be made to misbehave, and prints the edits made
// to the larger one. The command line sets one global mode before the widgets exist. When Qt wants
// an accessible object for a field, fieldFactory either leaves it to Qt, in the normal mode, or
// supplies a FieldAccessible. That class keeps no text of its own: it reads and edits the live
// widget and consults the mode on each call where the modes differ.
enum class Mode { normal, ignoreWrites, noPositions, unreadable };
// Written while main reads its arguments and only read afterwards. It must be set before a field's
// accessible object is made, because the factory decides by it and Qt keeps the object it gets.
Mode mode = Mode::normal;

// The text side of either field, over the widget's own text and cursor.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::EditableText) {}

    // Callers use the returned address as the interface asked for, so the casts must pick the
    // matching base: with several bases, this itself may be a different address. Without these two
    // cases the text side would not be found.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.focusable = true;
        // The two field kinds share this class; being a QTextEdit is what marks the multi-line
        // one.
        s.multiLine = edit() != nullptr;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return content();
        return QAccessibleWidget::text(t);
    }

    // Text.
    void selection(int, int* start, int* end) const override {
        *start = selectionStart();
        *end = selectionEnd();
        if (mode == Mode::unreadable) *start = *end = 0;
    }
    // The bool becomes 1 or 0, as either field holds one selection at most. Equal ends mean that
    // nothing is selected.
    int selectionCount() const override { return selectionStart() != selectionEnd() && mode != Mode::unreadable; }
    // With a single selection to offer, adding one replaces the current one.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // Putting the cursor where it already stands drops the selection and leaves the text alone.
    void removeSelection(int) override { setCursorPosition(cursorPosition()); }
    void setSelection(int, int start, int end) override {
        if (QTextEdit* e = edit()) {
            QTextCursor c = e->textCursor();
            // The anchor goes to start and the cursor to end, so the cursor finishes at the end of
            // the range.
            c.setPosition(start);
            c.setPosition(end, QTextCursor::KeepAnchor);
            e->setTextCursor(c);
        } else {
            // QLineEdit wants a length, not an end: 2 to 5 becomes start 2, length 3.
            line()->setSelection(start, end - start);
        }
    }
    int cursorPosition() const override {
        if (mode == Mode::unreadable) return 0;
        return edit() ? edit()->textCursor().position() : line()->cursorPosition();
    }
    void setCursorPosition(int position) override {
        if (QTextEdit* e = edit()) {
            QTextCursor c = e->textCursor();
            c.setPosition(position);
            e->setTextCursor(c);
        } else {
            line()->setCursorPosition(position);
        }
    }
    // The end is exclusive: 2 to 5 gives the three units at 2, 3 and 4.
    QString text(int start, int end) const override { return content().mid(start, end - start); }
    // Counts UTF-16 units, as the offsets do, so a character outside the basic plane counts as
    // two.
    int characterCount() const override { return static_cast<int>(content().size()); }
    QRect characterRect(int offset) const override {
        // The upper bound also keeps offset + 1 below a valid cursor position. In the unreadable
        // mode the count is 0, so every offset gets an empty rectangle.
        if (mode == Mode::noPositions || offset < 0 || offset >= characterCount()) return QRect();
        if (QTextEdit* e = edit()) {
            QTextCursor c(e->document());
            c.setPosition(offset);
            const QRect at = e->cursorRect(c);
            c.setPosition(offset + 1);
            const QRect next = e->cursorRect(c);
            // The width is the distance between the cursor's places before and after the
            // character. If the second is on another line, as at a line break, that distance means
            // nothing and an average width stands in.
            const int width = next.top() == at.top() ? next.left() - at.left() : e->fontMetrics().averageCharWidth();
            // cursorRect answers in the viewport's coordinates, so the viewport has to do the
            // mapping, not the text edit around it.
            return QRect(e->viewport()->mapToGlobal(at.topLeft()), QSize(width, at.height()));
        }
        const QFontMetrics metrics = line()->fontMetrics();
        const QString before = line()->text().left(offset);
        const int x = metrics.horizontalAdvance(before) + 4;
        const int width = metrics.horizontalAdvance(line()->text().mid(offset, 1));
        // Centres the text's height in the field: a field 30 high with metrics of 20 puts the top
        // at 5.
        return QRect(line()->mapToGlobal(QPoint(x, (line()->height() - metrics.height()) / 2)),
                     QSize(width, metrics.height()));
    }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = *end = 0;
        return QString();
    }

    // Editable text.
    void deleteText(int start, int end) override {
        // The call returns normally, so the caller is not told that nothing was written. Typing
        // goes to the widget directly and does not pass here.
        if (mode == Mode::ignoreWrites) return;
        setSelection(0, start, end);
        // Inserting an empty string over the selection removes it.
        insertAtCursor(QString());
    }
    void insertText(int offset, const QString& text) override {
        if (mode == Mode::ignoreWrites) return;
        setCursorPosition(offset);
        insertAtCursor(text);
    }
    void replaceText(int start, int end, const QString& text) override {
        if (mode == Mode::ignoreWrites) return;
        // Selecting first makes the insertion take the old text's place; an empty range makes it a
        // plain insertion.
        setSelection(0, start, end);
        insertAtCursor(text);
    }

private:
    QTextEdit* edit() const { return qobject_cast<QTextEdit*>(widget()); }
    // Used without a null check wherever edit() is null, which holds because the factory accepts
    // just these two widget classes.
    QLineEdit* line() const { return qobject_cast<QLineEdit*>(widget()); }
    QString content() const {
        // Value, text ranges and the character count all come through here, so this one line
        // empties them together.
        if (mode == Mode::unreadable) return QString();
        return edit() ? edit()->toPlainText() : line()->text();
    }
    int selectionStart() const {
        if (QTextEdit* e = edit()) return e->textCursor().selectionStart();
        // QLineEdit reports -1 as the start when nothing is selected; the cursor position is given
        // instead, and selectionEnd does the same, so the two come out equal.
        return line()->hasSelectedText() ? line()->selectionStart() : line()->cursorPosition();
    }
    int selectionEnd() const {
        if (QTextEdit* e = edit()) return e->textCursor().selectionEnd();
        return line()->hasSelectedText() ? line()->selectionEnd() : line()->cursorPosition();
    }
    // Both widgets replace their selection with what is inserted, which deleteText and replaceText
    // rely on.
    void insertAtCursor(const QString& text) {
        if (QTextEdit* e = edit())
            e->textCursor().insertText(text);
        else
            line()->insert(text);
    }
};

QAccessibleInterface* fieldFactory(const QString& className, QObject* object) {
    // Returning null lets Qt go on to its other factories, so in the normal mode the fields keep
    // Qt's own accessible objects.
    if (mode == Mode::normal || !object || !object->isWidgetType()) return nullptr;
    if (className == "QTextEdit" || className == "QLineEdit") return new FieldAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString title = "Quillmore test fields";
    QString text;
    const QStringList args = app.arguments();
    // Where several modes are given the last one wins. A --title or --text at the very end, with
    // no value after it, is ignored and the default stays.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--ignore-writes") mode = Mode::ignoreWrites;
        if (args[i] == "--no-positions") mode = Mode::noPositions;
        if (args[i] == "--unreadable") mode = Mode::unreadable;
        if (args[i] == "--title" && i + 1 < args.size()) title = args[++i];
        if (args[i] == "--text" && i + 1 < args.size()) text = args[++i];
    }
    QAccessible::installFactory(fieldFactory);

    QWidget window;
    window.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&window);
    auto* area = new QTextEdit;
    area->setAcceptRichText(false);
    area->setObjectName("area");
    area->setAccessibleName("area");
    area->setPlainText(text);
    auto* line = new QLineEdit;
    line->setObjectName("line");
    line->setAccessibleName("line");
    QFont font("DejaVu Sans", 14);
    area->setFont(font);
    line->setFont(font);
    // Connected after the opening text and the font are set, so the output starts with later
    // changes.
    QObject::connect(area->document(), &QTextDocument::contentsChange, area, [area](int at, int removed, int added) {
        // Only the added text can still be read here: the signal comes after the edit, when the
        // removed text is gone.
        const QByteArray text = area->document()->toPlainText().mid(at, added).toUtf8();
        std::printf("area change at %d: -%d +%d \"%s\"\n", at, removed, added, text.constData());
        // Output to a pipe is held in a buffer, so without the flush a waiting test would not see
        // the line in time.
        std::fflush(stdout);
    });
    layout->addWidget(area);
    layout->addWidget(line);
    window.resize(640, 360);
    window.move(60, 60);
    window.show();
    area->setFocus();
    // Typed text then follows the opening text instead of going in front of it.
    area->moveCursor(QTextCursor::End);
    return app.exec();
}
