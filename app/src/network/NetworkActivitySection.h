// The privacy pane's "Sent over the internet": the request log summed up in one line, and the
// button that opens the "Network activity" window. Follows the log as it changes.
#pragma once

#include "network/GoesOnline.h"
#include "widgets/SettingsSection.h"

#include <QLocale>
#include <QTimeZone>

#include <functional>

namespace quillmore {

class NetworkLog;
class SettingsLabel;
class StickerButton;

class NetworkActivitySection : public SettingsSection {
    Q_OBJECT

public:
    // `uses` are what this build goes online for; `show` opens the window.
    NetworkActivitySection(NetworkLog& log, GoesOnline::Uses uses, std::function<void()> show,
                           QWidget* parent = nullptr);

    // The privacy statement under the section.
    static QString footer(GoesOnline::Uses uses);

    // "No requests yet.", or "3 requests since Dec 28, 2026, to a.example and b.example."
    static QString summary(const NetworkLog& log, const QTimeZone& zone = QTimeZone::systemTimeZone(),
                           const QLocale& locale = QLocale());

    SettingsLabel* label() const { return label_; }
    StickerButton* showButton() const { return show_; }

private:
    void showSummary();

    NetworkLog& log_;
    SettingsLabel* label_;
    StickerButton* show_;
};

}  // namespace quillmore
