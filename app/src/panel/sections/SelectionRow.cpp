/*
 * Lays out three tiles of equal width from one table, each tied to a callback of the model.
 * Whether the AI model is ready is asked at the click, so a tile follows a change without being
 * made again. A refresh touches only the key caps and the accessible names.
 */
#include "panel/sections/SelectionRow.h"

#include "panel/MenuPanelModel.h"
#include "panel/PanelBlocks.h"
#include "panel/sections/SectionParts.h"

namespace quillmore {

SelectionRow::SelectionRow(MenuPanelModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("selectionRow");
    setToolTip("Works on the text selected in any app");
    auto* row = SectionParts::hbox(this, 8);
    row->setContentsMargins(0, 0, SectionParts::kPadding, 0);
    struct Tile {
        const char* title;
        const char* symbol;
        Hue hue;
        // Points at the model's member rather than copying the function, so what runs is whatever
        // the member holds at the click.
        std::function<void()> MenuPanelModel::*action;
        bool needsModel;
    };
    const Tile tiles[] = {
        {"Check", "text-scan-2", Theme::mint, &MenuPanelModel::checkSelection, false},
        {"Rewrite", "wand", Theme::lilac, &MenuPanelModel::rewriteSelection, true},
        {"Explain", "book-2", Theme::amber, &MenuPanelModel::explainSelection, true},
    };
    for (const Tile& tile : tiles) {
        auto* action = new QuickAction(tile.title, tile.symbol, tile.hue, this);
        action->setObjectName(QString(tile.title).toLower() + "Action");
        // Without the model, a tile that needs it leads to its setup instead of a card that fails.
        connect(action, &QAbstractButton::clicked, this, [this, member = tile.action, needs = tile.needsModel] {
            if (needs && !model_.aiModel().ready())
                model_.setUpModel();
            else
                (model_.*member)();
        });
        tiles_.append(action);
        row->addWidget(action, 1);
    }
}

void SelectionRow::refresh(const std::array<std::optional<QString>, 3>& keys) {
    // The keys come in the order of the tile table.
    for (int i = 0; i < 3; ++i) tiles_[i]->setKeys(keys[i]);
    const bool modelReady = model_.aiModel().ready();
    // Positions 1 and 2 are Rewrite and Explain, the table's rows with needsModel set; reordering
    // the table means changing these too.
    for (QuickAction* tile : {tiles_[1], tiles_[2]})
        tile->setAccessibleName(tile->title() + (modelReady ? QString() : QString(", needs the AI model")));
}

}  // namespace quillmore
