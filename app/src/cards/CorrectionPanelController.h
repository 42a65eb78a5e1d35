// The selection-check result panel on screen: a card like the others, above the other windows and
// never taking the focus from the application holding the selection, opening below the selection
// (or the pointer) and kept inside the work area. One at a time; each show replaces the one before
// at once.
#pragma once

#include "cards/CorrectionPanel.h"
#include "cards/OpenCard.h"
#include "ui/Motion.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace quillmore {

class Pasteboard;

class CorrectionPanelController final : public QObject, public CorrectionPanel {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Quillmore \u2014 selection check";
    static constexpr int kMargin = 4;  // kept from the work area's edges

    CorrectionPanelController(Pasteboard& pasteboard, OpenCard& openCard, QObject* parent = nullptr);
    ~CorrectionPanelController() override;

    void show(const QString& original, const QString& corrected, const QList<Issue>& issues, const QRect& anchor,
              const std::optional<QString>& notice, const std::optional<QString>& rulesOnly,
              std::function<void(const QString&)> onReplace) override;
    void hide() override;

    // Below the anchor from its left edge, else above it, inside the work area (screen coordinates).
    static QRect placement(const QRect& anchor, const QSize& size, const QRect& workArea);

    // The panel shown last, kept (hidden once closed) until the next show.
    QWidget* window() const { return window_.get(); }
    PanelMotion& motion() { return motion_; }

private:
    // Its own Close or Replace button closed `shown`.
    void dismiss(QWidget* shown);

    Pasteboard& pasteboard_;
    OpenCard& openCard_;
    std::unique_ptr<QWidget> window_;
    PanelMotion motion_;
};

}  // namespace quillmore
