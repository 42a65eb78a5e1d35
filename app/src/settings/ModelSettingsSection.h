// The AI model pane's section: which catalog model checks the user's writing, "Choose for me" or
// one model picked by its card, a warning when a chosen model is too large for this computer, the
// download card while a download is under way, and the details (the engine's model status, the
// model file, the models folder). It keeps no state: everything is worked out from the settings
// and the downloader at each change, and every choice goes through ModelDownload::choose.
#pragma once

#include "settings/ModelDownload.h"

#include <QGroupBox>

#include <optional>

class QCheckBox;
class QLabel;
class QHBoxLayout;
class QToolButton;

namespace quillmore {

class ModelDownloadCard;
class SettingsCaption;
class SettingsLabel;

class ModelSettingsSection : public QGroupBox {
    Q_OBJECT

public:
    // What the section shows for one catalog model.
    struct CardShown {
        ModelDownload::Model model;
        bool selected = false;
        std::optional<QString> tag;
        QString accessibleName;
        QString memoryLine;  // empty without ramGB
        QString sizeLine;
        double bar = 0;  // the share of the memory bar filled
        bool operator==(const CardShown&) const = default;
    };

    // What the section shows: worked out from the settings, the downloader and the models folder.
    struct Shown {
        bool showsChoice = false;  // the toggle and the cards
        bool chooseForMe = false;
        QString toggleCaption;
        QString caption;
        bool warns = false;  // the caption in the warning colour
        QList<CardShown> cards;
        QString modelFile;
    };

    struct Inputs {
        QList<ModelDownload::Model> catalog;
        QString choice;
        qint64 memoryGB = 0;
        bool forced = false;
        std::optional<QString> modelPath;
        ModelDownload::State::Case state = ModelDownload::State::idle;
        // Whether the models folder holds a file of that name.
        std::function<bool(const QString&)> hasFile;
        // The build has a download address.
        bool canDownload = false;
    };

    // `status` is the engine's model status as the settings window last received it.
    ModelSettingsSection(Settings& settings, ModelDownload& download, QString status, QWidget* parent = nullptr);

    static Shown shown(const Inputs& inputs);
    // The choice a click on a model's card makes; none when it changes nothing.
    static std::optional<QString> clickChoice(const ModelDownload::Model& model, const QString& choice,
                                              const std::optional<ModelDownload::Model>& autoPick);

    void setStatus(const QString& status);
    const Shown& current() const { return shown_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    class ModelCard;
    Inputs inputs() const;
    void refresh();

    Settings& settings_;
    ModelDownload& download_;
    QString status_;
    Shown shown_;
    QWidget* choiceRow_;
    SettingsLabel* toggleLabel_;
    QCheckBox* toggle_;
    QHBoxLayout* cards_;
    SettingsCaption* caption_;
    ModelDownloadCard* card_;
    QToolButton* details_;
    QWidget* detailRows_;
    QLabel* statusText_;
    QLabel* modelFileText_;
};

}  // namespace quillmore
