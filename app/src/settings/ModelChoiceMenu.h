// The "Change" menu beside the name of the model being downloaded: one item per catalog model,
// the one downloading checked, the memory rule's pick marked best for this computer. Picking the
// memory rule's pick returns the choice to "auto". Shown only while a download of a catalog with
// more than one model is under way or paused, and no model is forced.
#pragma once

#include "settings/ModelDownload.h"

#include <QWidget>

class QLabel;
class QMenu;

namespace quillmore {

class LinkAction;

class ModelChoiceMenu : public QWidget {
    Q_OBJECT

public:
    ModelChoiceMenu(ModelDownload& download, Settings& settings, QWidget* parent = nullptr);

    // Whether the menu shows for this downloader's state.
    static bool shows(const ModelDownload& download);
    // "Label · 3 GB memory", or the label alone without ramGB.
    static QString shortName(const ModelDownload::Model& model);
    // A menu item's text: the label, its memory and whether it suits this computer.
    static QString title(const ModelDownload::Model& model, const std::optional<ModelDownload::Model>& autoPick,
                         qint64 memoryGB);
    // The choice picking `model` stores: "auto" for the memory rule's own pick, else its id.
    static QString choiceFor(const ModelDownload::Model& model, const std::optional<ModelDownload::Model>& autoPick);

    QMenu* menu() const { return menu_; }
    void refresh();

private:
    ModelDownload& download_;
    Settings& settings_;
    QLabel* name_;
    LinkAction* change_;
    QMenu* menu_;
};

}  // namespace quillmore
