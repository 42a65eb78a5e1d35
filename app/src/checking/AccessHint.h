// The card that explains, once per application and limitation, why a field gets no underlines
// (its words' positions are unknown) or is not checked at all (its text cannot be read). It sits
// inside the bottom-right corner of the field or window, never takes the keyboard, and goes at
// "Got it" or 12 seconds after the offer that showed it. Geometry is y-up screen coordinates.
#pragma once

#include "checking/CheckingParts.h"
#include "platform/Scheduler.h"
#include "ui/Motion.h"
#include "ui/WindowPlacement.h"

#include <QList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace quillmore {

class CardPanel;
class Settings;
class StickerButton;

// The card's content: icon and title, the detail sentence, and "Got it".
class AccessHintView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 280;

    AccessHintView(TextAccess access, const QString& appName, const QString& checkHint, std::function<void()> close,
                   QWidget* parent = nullptr);

    static QString title(TextAccess access);
    static QString symbol(TextAccess access);
    // The sentence under the title; empty for full access.
    static QString detail(TextAccess access, const QString& appName, const QString& checkHint);

    QString shownTitle() const;
    QString shownDetail() const;
    StickerButton* gotIt() const { return gotIt_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QLabel* title_ = nullptr;
    QLabel* detail_ = nullptr;
    StickerButton* gotIt_ = nullptr;
};

class AccessHintController final : public QObject, public AccessHint {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kShownFor{12'000};

    using Screen = WindowPlacement::Screen;
    struct Services {
        Settings& settings;
        Scheduler& scheduler;
        // The screens in the system's order, the main one first.
        std::function<QList<Screen>()> screens;
        // The check-selection shortcut's label; none while it is off.
        std::function<std::optional<QString>()> checkShortcut;
    };

    explicit AccessHintController(Services services, QObject* parent = nullptr);
    ~AccessHintController() override;

    void offer(TextAccess access, const QString& appID, const QString& appName,
               const std::optional<QRectF>& near) override;
    void hide();

    // The card's frame for its size: inside the anchor's bottom-right corner (the anchor being
    // `near`, else the main screen's visible frame), kept 6 points inside the visible frame of
    // the screen the anchor meets (else the main screen's).
    static QRectF placement(QSizeF size, const std::optional<QRectF>& near, const QList<Screen>& screens);
    // "<app id>|noPositions" or "<app id>|unreadable".
    static QString entry(TextAccess access, const QString& appID);

    CardPanel& panel() const { return *panel_; }
    AccessHintView* view() const;
    QRectF frame() const { return frame_; }
    // Shown and not on its way out.
    bool isShowing() const;
    bool isHideScheduled() const { return hideWork_.has_value(); }

private:
    Services services_;
    std::unique_ptr<CardPanel> panel_;
    PanelMotion motion_;
    std::optional<ScheduledWork> hideWork_;
    QRectF frame_;
};

}  // namespace quillmore
