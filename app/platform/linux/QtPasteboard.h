// The X11 clipboard through Qt's, with a change counter fed by its change signal (other
// applications' copies reach it through the XFixes selection events Qt listens to), and the
// owners of CLIPBOARD and PRIMARY found through the window manager's client list.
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
    quint64 takenCount() override { return requests_->taken; }
    quint64 askedCount() override { return requests_->asked; }
    qint64 ownerPid() override;
    std::optional<QString> text() override;
    std::optional<QString> primaryText() override;
    qint64 primaryOwnerPid() override;

    // What applications asked of the content setText wrote.
    struct Requests {
        quint64 taken = 0;
        quint64 asked = 0;
    };

private:
    quint64 changes_ = 0;
    // Shared with the content on the clipboard, which may outlive this object.
    std::shared_ptr<Requests> requests_ = std::make_shared<Requests>();
};

}  // namespace quillmore
