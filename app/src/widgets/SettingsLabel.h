// A settings row's label: a bold title and, when given, a caption under it.
#pragma once

#include <QWidget>

#include <optional>

class QLabel;

namespace quillmore {

class SettingsCaption;

class SettingsLabel : public QWidget {
    Q_OBJECT

public:
    explicit SettingsLabel(const QString& title, const std::optional<QString>& caption = std::nullopt,
                           QWidget* parent = nullptr);
    void setTitle(const QString& title);
    // None hides the caption.
    void setCaption(const std::optional<QString>& caption);
    QString title() const;
    // None while it is hidden.
    std::optional<QString> caption() const;

private:
    QLabel* title_;
    SettingsCaption* caption_;
};

}  // namespace quillmore
