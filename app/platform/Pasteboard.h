// The desktop's clipboard as the checking code borrows it: a whole-content snapshot to put back
// after a synthetic copy or paste, a plain-text write, a change counter that tells whether anyone
// changed the content since, who owns it, and the X11 PRIMARY selection (the text last selected
// anywhere).
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace quillmore {

// Every format the clipboard offered, with its bytes, in the order offered. Content that a
// password manager marks secret is never kept: `secret` is then set and `formats` stays empty.
struct PasteboardSnapshot {
    QList<QPair<QString, QByteArray>> formats;
    bool secret = false;
    bool operator==(const PasteboardSnapshot&) const = default;
};

class Pasteboard {
public:
    // The format password managers set on what they copy.
    static constexpr const char* kSecretFormat = "x-kde-passwordManagerHint";

    virtual ~Pasteboard() = default;

    // Grows at every change of the clipboard's content, by this app or any other.
    virtual quint64 changeCount() = 0;
    // Reads each format once; formats that do not answer within the time bound are left out.
    virtual PasteboardSnapshot snapshot() = 0;
    // Replaces the content by the snapshot's formats; a secret or empty snapshot leaves it empty.
    virtual void restore(const PasteboardSnapshot& snapshot) = 0;
    // Replaces the content by one plain-text string.
    virtual void setText(const QString& text) = 0;
    // Grows each time an application takes what setText wrote, as it does when it pastes.
    virtual quint64 takenCount() = 0;
    // Grows each time an application asks which formats what setText wrote offers, as one that
    // held the clipboard before does once it hears it has lost it.
    virtual quint64 askedCount() = 0;
    // The process of the window that owns the clipboard (0 when unknown).
    virtual qint64 ownerPid() = 0;
    // The content's plain text; none when it has none.
    virtual std::optional<QString> text() = 0;
    // The PRIMARY selection's text and the process of the window that owns it (0 when unknown).
    virtual std::optional<QString> primaryText() = 0;
    virtual qint64 primaryOwnerPid() = 0;

    // Puts the snapshot back only while the clipboard still holds what this app wrote, that is
    // while the counter stands where the app's own write left it; true when restored.
    bool restoreUnlessChanged(const PasteboardSnapshot& saved, quint64 countAfterOwnWrite) {
        if (changeCount() != countAfterOwnWrite) return false;
        restore(saved);
        return true;
    }
};

}  // namespace quillmore
