// A clipboard a test fills and reads, with the change counter of a real one; `copyBy` stands for
// another application that copies while the app waits.
#pragma once

#include "platform/Pasteboard.h"

#include <functional>

namespace quillmore {

class FakePasteboard final : public Pasteboard {
public:
    QList<QPair<QString, QByteArray>> content;
    std::optional<QString> primary;
    qint64 primaryPid = 0;
    quint64 changes = 0;
    int snapshots = 0;
    int restores = 0;
    quint64 taken = 0;
    quint64 asked = 0;
    qint64 ownerProcess = 0;
    // Called at each setText, once the content is the app's.
    std::function<void()> onSetText = [] {};

    quint64 changeCount() override { return changes; }
    PasteboardSnapshot snapshot() override {
        ++snapshots;
        for (const auto& [format, bytes] : content)
            if (format == kSecretFormat) return {{}, true};
        return {content, false};
    }
    void restore(const PasteboardSnapshot& saved) override {
        ++restores;
        content = saved.secret ? QList<QPair<QString, QByteArray>>{} : saved.formats;
        ++changes;
    }
    void setText(const QString& text) override {
        copyBy(text);
        ownerProcess = 0;
        onSetText();
    }
    quint64 takenCount() override { return taken; }
    quint64 askedCount() override { return asked; }
    qint64 ownerPid() override { return ownerProcess; }
    // Reading it is how a fake application pastes.
    std::optional<QString> text() override {
        ++taken;
        for (const auto& [format, bytes] : content)
            if (format == "text/plain") return QString::fromUtf8(bytes);
        return std::nullopt;
    }
    std::optional<QString> primaryText() override { return primary; }
    qint64 primaryOwnerPid() override { return primaryPid; }

    // Someone puts `text` on the clipboard.
    void copyBy(const QString& text) {
        content = {{"text/plain", text.toUtf8()}};
        ++changes;
    }
};

}  // namespace quillmore
