// The selection-check result panel on screen: a small titled window above the others that never
// takes the focus from the application holding the selection, placed with its top-left corner
// at the pointer. One at a time; each show replaces the one before at once.
#pragma once

#include "cards/CorrectionPanel.h"
#include "core/Motion.h"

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

    explicit CorrectionPanelController(Pasteboard& pasteboard, QObject* parent = nullptr);
    ~CorrectionPanelController() override;

    void show(const QString& original, const QString& corrected, const QList<Issue>& issues, const QPoint& near,
              const std::optional<QString>& notice, std::function<void(const QString&)> onReplace) override;

    // The panel shown last, kept (hidden once closed) until the next show.
    QWidget* window() const { return window_.get(); }
    PanelMotion& motion() { return motion_; }

private:
    Pasteboard& pasteboard_;
    std::unique_ptr<QWidget> window_;
    PanelMotion motion_;
};

}  // namespace quillmore
