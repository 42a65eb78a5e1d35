// The General pane's "Shortcuts": one row per global shortcut with its title, what it does, a
// key-cap field that records new keys when clicked, a button back to its default while it
// differs, and the note the recorder or the desktop left for it; "Restore Defaults" in the header
// while any differs. Labels are written as this desktop writes them (Ctrl+Alt+E).
#pragma once

#include "settings/ShortcutRecorder.h"
#include "widgets/SettingsSection.h"

#include <QAbstractButton>

#include <memory>
#include <optional>

class QToolButton;

namespace quillmore {

class Beep;
class HotkeyStore;
class LinkAction;

// The key cap: the binding's label, "Type keys…" or the held modifiers while recording, "None"
// for an action that is off.
class ShortcutField : public QAbstractButton {
    Q_OBJECT

public:
    explicit ShortcutField(QWidget* parent = nullptr);
    void setState(const std::optional<QString>& label, bool recording, const QString& live);
    // What the field reads.
    static QString shown(const std::optional<QString>& label, bool recording, const QString& live);
    bool isRecording() const { return recording_; }
    bool isHovering() const { return hovering_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool recording_ = false;
    bool empty_ = true;
    bool hovering_ = false;
};

class ShortcutRow : public QWidget {
    Q_OBJECT

public:
    struct Note {
        QString text;
        bool warning = false;
        bool operator==(const Note&) const = default;
    };

    ShortcutRow(Hotkeys::Action action, HotkeyStore& store, ShortcutRecorder& recorder, QWidget* parent = nullptr);

    // What stands under a row: the recorder's note for it, else nothing while it records, else
    // the desktop's refusal of a bound combination.
    static std::optional<Note> note(Hotkeys::Action action, const std::optional<ShortcutRecorder::Note>& recorded,
                                    bool recording, bool unavailable, const std::optional<QString>& label);
    // The default binding's label.
    QString defaultLabel() const;
    void refresh();

    Hotkeys::Action action() const { return action_; }
    ShortcutField* field() const { return field_; }
    QToolButton* resetButton() const { return reset_; }
    SettingsCaption* noteCaption() const { return note_; }

private:
    Hotkeys::Action action_;
    HotkeyStore& store_;
    ShortcutRecorder& recorder_;
    ShortcutField* field_;
    QToolButton* reset_;
    SettingsCaption* note_;
};

class ShortcutsSection : public SettingsSection {
    Q_OBJECT

public:
    ShortcutsSection(HotkeyStore& store, Beep& beep, QWidget* parent = nullptr);
    // Ends a recording while the rows it updates still exist.
    ~ShortcutsSection() override;

    ShortcutRecorder& recorder() { return *recorder_; }
    const QList<ShortcutRow*>& shortcutRows() const { return rows_; }
    ShortcutRow* row(Hotkeys::Action action) const;
    LinkAction* restoreDefaults() const { return restore_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();

    HotkeyStore& store_;
    std::unique_ptr<ShortcutRecorder> recorder_;
    QList<ShortcutRow*> rows_;
    LinkAction* restore_;
};

}  // namespace quillmore
