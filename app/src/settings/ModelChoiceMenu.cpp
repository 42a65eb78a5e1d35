/*
 * Shows the name of the model being downloaded beside a link that opens a menu of the others.
 * refresh() alone brings the name, the visibility and the menu up to date; it runs at
 * construction, at each change of the downloader or of the choice, and just before the menu opens.
 * A picked item goes to the downloader's choose(), and the display follows from the signals that
 * come back.
 */
#include "settings/ModelChoiceMenu.h"

#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "ui/Controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>

namespace quillmore {

bool ModelChoiceMenu::shows(const ModelDownload& download) {
    using State = ModelDownload::State;
    const auto is = download.state().is;
    // With a single model there would be nothing to change to. A state outside these three, such
    // as verifying or installed, hides the menu.
    return download.model() && download.catalog().size() >= 2 && !ModelDownload::modelOverridden() &&
           (is == State::preparing || is == State::downloading || is == State::paused);
}

QString ModelChoiceMenu::shortName(const ModelDownload::Model& model) {
    if (!model.ramGB) return model.label;
    return model.label + " \u00B7 " + ModelDownload::decimal(*model.ramGB) + " GB memory";
}

QString ModelChoiceMenu::title(const ModelDownload::Model& model, const std::optional<ModelDownload::Model>& autoPick,
                               qint64 memoryGB) {
    QString text = model.label;
    if (auto ram = model.ramText()) text += " \u00B7 " + *ram;
    // Tested before the memory: when no model fits, pick() still returns the smallest, and that
    // one reads as best, not as slow.
    if (autoPick == model) return text + " (best for this computer)";
    if (memoryGB < model.minMemoryGB) return text + " (may slow this computer)";
    return text;
}

QString ModelChoiceMenu::choiceFor(const ModelDownload::Model& model, const std::optional<ModelDownload::Model>& autoPick) {
    return autoPick == model ? QString("auto") : model.id;
}

ModelChoiceMenu::ModelChoiceMenu(ModelDownload& download, Settings& settings, QWidget* parent)
    : QWidget(parent), download_(download), settings_(settings) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    name_ = new QLabel;
    name_->setTextFormat(Qt::PlainText);
    name_->setFont(Theme::roundedFont(11.5, Theme::Weight::bold));
    name_->setWordWrap(true);
    change_ = new LinkAction("Change");
    change_->setAccessibleName("Choose another AI model");
    menu_ = new QMenu(this);
    row->addWidget(name_, 1, Qt::AlignTop);
    row->addSpacing(4);
    row->addWidget(change_, 0, Qt::AlignTop);
    connect(change_, &QAbstractButton::clicked, this, [this] {
        refresh();
        menu_->popup(change_->mapToGlobal(QPoint(0, change_->height())));
    });
    connect(&download_, &ModelDownload::changed, this, &ModelChoiceMenu::refresh);
    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if (key == "modelChoice") refresh();
    });
    refresh();
}

void ModelChoiceMenu::refresh() {
    setVisible(shows(download_));
    // Without a model shows() was false as well, so the widget is already hidden and its old
    // contents do not matter.
    if (!download_.model()) return;
    const ModelDownload::Model current = *download_.model();
    QPalette palette = name_->palette();
    palette.setColor(QPalette::WindowText, Theme::ink.current());
    name_->setPalette(palette);
    name_->setText(shortName(current));
    // Clearing deletes the menu's old actions together with their connections, so items do not
    // pile up from one refresh to the next.
    menu_->clear();
    const auto autoPick = ModelDownload::pick(download_.catalog(), download_.memory());
    for (const ModelDownload::Model& model : download_.catalog()) {
        QAction* item = menu_->addAction(title(model, autoPick, download_.memory()));
        if (model == current) item->setIcon(QIcon(Theme::symbol("check", Theme::ink.current(), 14)));
        // The model and the pick are captured by value, because the catalog they come from can be
        // replaced before the item is used.
        connect(item, &QAction::triggered, this, [this, model, autoPick] { download_.choose(choiceFor(model, autoPick)); });
    }
}

}  // namespace quillmore
