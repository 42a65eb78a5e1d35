// Writes into the focused field of another application, one write at a time: the words
// selected only once the field confirms them, the replacement put in as one edit the application
// undoes in one step (a paste over the selection where the accessibility service can only delete
// and insert), the paste or delete key when the field ignores a write (only once the field says
// the words are selected, and the application has heard the clipboard is no longer its own), the
// field followed until it shows the change, and other text the write put in taken back out.
// Writes asked for meanwhile wait in a queue. Main thread.
#pragma once

#include "checking/CheckedField.h"
#include "platform/Accessibility.h"
#include "platform/InputMonitor.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace quillmore {

class AX;
class Beep;
class Clock;
class Pasteboard;
class Scheduler;
class SyntheticKeys;
class Workspace;

class FieldWriter : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kFirstReadBack{80};
    static constexpr std::chrono::milliseconds kReadBackInterval{50};
    static constexpr int kReadBacks = 30;
    // Reads more, once those are over, while the field's text still changes.
    static constexpr int kUnsettledReads = 30;
    static constexpr std::chrono::milliseconds kPasteRestore{500};
    // How long a paste waits for the application to take the clipboard before the field is read.
    static constexpr std::chrono::milliseconds kPasteTakeWait{3000};
    // How long the paste key waits for an application that held the clipboard to hear that it is
    // the app's now, and how often it looks.
    static constexpr std::chrono::milliseconds kHandOverWait{500};
    static constexpr std::chrono::milliseconds kHandOverInterval{10};

    struct Services {
        AX& ax;
        Workspace& workspace;
        Scheduler& scheduler;
        Clock& clock;
        Pasteboard& pasteboard;
        SyntheticKeys& keys;
        Beep& beep;
        const CheckedField& field;
        SelectionShifts& shifts;
    };

    explicit FieldWriter(Services services, QObject* parent = nullptr);

    // A write selected the words (the field's own highlight selection is then no longer the
    // user's to restore), and a write ended (the field is to be read again).
    std::function<void()> onWriteStarted = [] {};
    std::function<void()> onWriteEnded = [] {};
    // From the paste key until the application has taken the clipboard (or the wait for it is
    // over): an application fetching the clipboard answers no call, and the app, which hands the
    // clipboard over only between its calls, would keep it waiting until it gives the paste up.
    // No call is to go into it meanwhile.
    std::function<void(bool)> onPasteWait = [](bool) {};
    // The user's caret or selection in the field before a write, put back once the fix is in
    // while the caret still stands where the write's own selection and paste left it, just after
    // the fixed words.
    std::function<std::optional<TextRange>(const AccessibleElement&)> usersSelection =
        [](const AccessibleElement&) { return std::optional<TextRange>(); };

    // A key the desktop saw go down. Typing while a write is under way may stand in the field
    // beside the fix: keys with Ctrl, Alt or Meta (the app's own paste, the shortcut that took
    // the fix) and the app's own delete key are no typing.
    void keyPressed(const KeyPress& press);

    // Runs `task` now, or after the write under way; a task that starts no write lets the next
    // one run at once.
    void runOrQueue(std::function<void()> task);
    // Drops the waiting tasks (another field).
    void clear() { queue_.clear(); }
    // Selects the verified words and replaces them; `settled` says whether the field then holds
    // the expected text (other text the write put in is taken back out). False when the words
    // could not be selected.
    bool write(const QString& replacement, TextRange range, const AccessibleElement& element, const QString& current,
               std::function<void(bool)> settled);
    bool isWriting() const { return writing_; }
    int queuedWrites() const { return static_cast<int>(queue_.size()); }

    // Where `expected` (of `length` units at `start`) stands in `value`: there, else at the
    // occurrence nearest to `start` (the earlier on a tie); none when it is not in the text.
    // Where `place` (a caret or selection) stands once `replaced` holds `length` units instead:
    // ends after it move by the change of length, ends inside it go to its end.
    static TextRange movedBy(TextRange place, TextRange replaced, qint64 length);
    static std::optional<TextRange> findWords(const QString& value, qint64 start, const QString& expected,
                                              qint64 length);
    // Calls `then` once an application has taken the clipboard since the count stood at
    // `takenBefore`, or once the wait for it ends. The field of a pasting application is read
    // only then: a read blocks the event loop that hands the clipboard over, and a busy browser
    // gives up its paste while it waits for it.
    static void whenPasteTaken(Pasteboard& pasteboard, Scheduler& scheduler, QObject* context, quint64 takenBefore,
                               std::function<void()> then, int polls = kPasteTakeWait / kReadBackInterval);

private:
    void runQueued();
    void readBack(const AccessibleElement& element, const QString& current, TextRange selected,
                  const QString& replacement, const QString& expected, int tries, std::function<void(bool)> settled);
    void sendKeys(const AccessibleElement& element, const QString& current, TextRange selected,
                  const QString& replacement, const QString& expected, int tries, std::function<void(bool)> settled);
    // sendKeys again at the next read-back.
    void sendKeysLater(const AccessibleElement& element, const QString& current, TextRange selected,
                       const QString& replacement, const QString& expected, int tries,
                       std::function<void(bool)> settled);
    void pressKeys(const AccessibleElement& element, const QString& current, TextRange selected,
                   const QString& replacement, const QString& expected, int tries, std::function<void(bool)> settled);
    void whenHandedOver(quint64 askedBefore, int polls, std::function<void()> then);
    // The field read once the paste is taken, with every read a settle has.
    void settleAfterPaste(const AccessibleElement& element, const QString& expected, quint64 takenBefore,
                          std::function<void(bool)> settled);
    // `before` is the text the read before found.
    void settle(const AccessibleElement& element, const QString& expected, int tries,
                std::function<void(bool)> settled, std::optional<QString> before = std::nullopt);
    // The field holds the fix with the user's typing beside its words, not across them.
    bool fixedBesideTyping(const QString& now, const QString& expected) const;
    void takeBack(const AccessibleElement& element, const QString& now);
    void finish(bool ok, std::function<void(bool)> settled);
    // The front application and its focused field are still the ones a synthetic key is meant for.
    bool stillTarget(const AccessibleElement& element);

    Services services_;
    bool writing_ = false;
    QString writingApp_;
    // The field's text before the write under way, and the words it selected.
    struct Under {
        QString current;
        TextRange selected;
    } under_;
    // The keys' own selection was made for the write under way.
    bool placed_ = false;
    // Keys the user typed since the write under way began, and the app's own delete keys not yet
    // seen going down.
    int typed_ = 0;
    int ownDeletes_ = 0;
    QList<std::function<void()>> queue_;
};

}  // namespace quillmore
