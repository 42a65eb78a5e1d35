// The X11 clipboard through Qt's, with a change counter fed by its change signal (other
// applications' copies reach it through the XFixes selection events Qt listens to), and the
// owner of PRIMARY found through the window manager's client list.
#pragma once

#include "platform/Pasteboard.h"

#include <QObject>

#include <memory>

namespace quillmore {

class QtPasteboard final : public QObject, public Pasteboard {
    Q_OBJECT

public:
    // How long a snapshot may spend reading formats; the formats after are left out.
    static constexpr int kSnapshotBudgetMs = 1000;

    explicit QtPasteboard(QObject* parent = nullptr);

    quint64 changeCount() override { return changes_; }
    PasteboardSnapshot snapshot() override;
    void restore(const PasteboardSnapshot& snapshot) override;
    void setText(const QString& text) override;
    quint64 takenCount() override { return *taken_; }
    std::optional<QString> text() override;
    std::optional<QString> primaryText() override;
    qint64 primaryOwnerPid() override;

private:
    quint64 changes_ = 0;
    // Shared with the content on the clipboard, which may outlive this object.
    std::shared_ptr<quint64> taken_ = std::make_shared<quint64>(0);
};

}  // namespace quillmore
