// The model cards are painted buttons with the sticker background; the rest are the desktop's
// standard controls.
#include "settings/ModelSettingsSection.h"

#include "base/ByteCount.h"
#include "preferences/Settings.h"
#include "settings/ModelDownloadCard.h"
#include "ui/Controls.h"
#include "ui/Painting.h"
#include "ui/Sticker.h"
#include "widgets/SettingsCaption.h"
#include "widgets/SettingsLabel.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmore {
// One catalog model's card: its label, a memory bar, two lines on memory and the tag.
class ModelSettingsSection::ModelCard : public PressableButton {
public:
    static constexpr qreal kPadding = 10;
    // Room kept under every card for the shadow that only the selected one has. It is part of the
    // height and of the inner margin for both kinds, so selecting a card moves none of its text.
    static constexpr qreal kDrop = 3;

    ModelCard(CardShown shown, QWidget* parent) : PressableButton({0.97, 0}, parent), shown_(std::move(shown)) {
        setAccessibleName(shown_.accessibleName);
        // The selected card reads as checked to assistive tools.
        setCheckable(true);
        setChecked(shown_.selected);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Font heights can be fractions and a widget's height is a whole number. Rounding up keeps
        // the last row from being cut.
        setFixedHeight(int(std::ceil(contentHeight())));
    }
    const CardShown& shown() const { return shown_; }

    static qreal contentHeight() {
        const qreal label = QFontMetricsF(Theme::roundedFont(15, Theme::Weight::heavy)).height();
        const qreal line = QFontMetricsF(Theme::roundedFont(11.5, Theme::Weight::bold)).height();
        // The terms follow paintContent from top to bottom: padding, label, gap, bar, gap, two
        // lines, gap, tag, padding, drop. A change to a step there has to be made here too. The
        // tag's height is counted for cards without a tag as well, so that all cards in the row
        // are equally high.
        return kPadding + label + 6 + 6 + 6 + 2 * line + 6 + Tag::naturalSize("May be slow").height() + kPadding + kDrop;
    }

protected:
    // Draws downwards from the top, with y moving past each row. The tag alone is placed from the
    // bottom edge.
    void paintContent(QPainter& painter, const QRectF& rect) override {
        const bool selected = shown_.selected;
        const qreal drop = selected ? kDrop : 0;
        // A selected card's sticker is made shorter by the drop, which leaves the shadow inside
        // the widget.
        Sticker::paint(painter, rect.adjusted(0, 0, 0, -drop), (selected ? Theme::lilac.pastel : Theme::card).current(),
                       14, drop, selected ? 2 : 1.5);
        const QRectF inner = rect.adjusted(kPadding, kPadding, -kPadding, -kPadding - kDrop);
        qreal y = inner.top();
        const QFont labelFont = Theme::roundedFont(15, Theme::Weight::heavy);
        painter.setFont(labelFont);
        painter.setPen(Theme::ink.current());
        const qreal labelHeight = QFontMetricsF(labelFont).height();
        painter.drawText(QRectF(inner.left(), y, inner.width(), labelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(labelFont).elidedText(shown_.model.label, Qt::ElideRight, inner.width()));
        y += labelHeight + 6;
        const QRectF track(inner.left(), y, inner.width(), 6);
        painter.fillPath(PillShape{}.path(track), Theme::hairline.current());
        // A model without a stated memory use has bar 0 and shows the empty track.
        if (shown_.bar > 0)
            painter.fillPath(PillShape{}.path(QRectF(track.left(), y, track.width() * shown_.bar, 6)),
                             Theme::lilac.strong.current());
        y += 6 + 6;
        const QFont lineFont = Theme::roundedFont(11.5, Theme::Weight::bold);
        const qreal lineHeight = QFontMetricsF(lineFont).height();
        painter.setFont(lineFont);
        painter.setPen(Theme::inkSoft.current());
        // y moves on for an empty line too, so the size line sits at the same height on every
        // card.
        for (const QString& line : {shown_.memoryLine, shown_.sizeLine}) {
            painter.drawText(QRectF(inner.left(), y, inner.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(lineFont).elidedText(line, Qt::ElideRight, inner.width()));
            y += lineHeight;
        }
        if (shown_.tag) {
            const QSizeF size = Tag::naturalSize(*shown_.tag);
            // The selected card is itself pastel lilac, so its tag takes the plain card colour to
            // stand out. On the other cards the tag is amber.
            Tag::paint(painter, QRectF(QPointF(inner.left(), inner.bottom() - size.height()), size), *shown_.tag,
                       (selected ? Theme::card : Theme::amber.pastel).current(), Theme::ink.current());
        }
    }

private:
    CardShown shown_;
};

// Turns one set of inputs into everything the section displays, without touching a widget. The
// only thing it asks for outside the values in `in` is hasFile, which inputs() answers from the
// disk.
ModelSettingsSection::Shown ModelSettingsSection::shown(const Inputs& in) {
    using Model = ModelDownload::Model;
    Shown shown;
    // Two models are looked up: the one the rule would pick, named in the toggle's caption
    // whatever the choice is, and the one the present choice stands for. Either can be missing,
    // for instance with an empty catalog.
    const auto autoPick = ModelDownload::pick(in.catalog, in.memoryGB);
    const auto chosen = ModelDownload::wanted(in.catalog, in.choice, in.memoryGB);
    // Only a model the user named can be too big; "auto" never warns. With 8 GB of memory, a
    // chosen model made for 16 GB does.
    const bool tooBig = in.choice != "auto" && chosen && in.memoryGB < chosen->minMemoryGB;
    // Cut down to the bare file name, so that it can be compared with the catalog's `file`. A file
    // that isn't in the catalog matches no card.
    const std::optional<QString> installed =
        in.modelPath ? std::optional(QFileInfo(*in.modelPath).fileName()) : std::nullopt;
    shown.modelFile = installed.value_or("none");
    // With QUILLMORE_MODEL set the choice has no say, and with an empty catalog there is nothing
    // to choose from, so toggle and cards are hidden.
    shown.showsChoice = !in.forced && !in.catalog.isEmpty();
    shown.chooseForMe = in.choice == "auto";
    // The label is joined on after arg() has run, so a percent sign in it is not taken for a
    // placeholder.
    shown.toggleCaption = QString("The largest model this computer's %1 GB of memory runs well")
                              .arg(in.memoryGB) +
                          (autoPick ? ": " + autoPick->label + "." : QString("."));
    // The order matters. A forced model outranks everything. Next come the three reasons for
    // having no chosen model: no address, a failed fetch, or a list that just isn't there yet.
    // Only the last branch may use `chosen`, because the ones before it have ruled out an empty
    // one.
    if (in.forced) {
        shown.caption = "Set by QUILLMORE_MODEL.";
    } else if (!chosen && !in.canDownload) {
        shown.caption = "This build has no list of models to choose from.";
    } else if (!chosen && in.state == ModelDownload::State::failed) {
        // The card below says why and offers the retry.
        shown.caption = "The list of models could not be fetched.";
    } else if (!chosen) {
        shown.caption = "The list of models isn't available yet.";
    } else {
        shown.warns = tooBig;
        shown.caption = tooBig ? QString("This computer has %1 GB of memory. %2 is made for %3 GB or more and may "
                                         "slow your computer down.")
                                     .arg(in.memoryGB)
                                     .arg(chosen->label)
                                     .arg(chosen->minMemoryGB)
                               : chosen->label + " uses " + chosen->ramText().value_or("some memory") + " while it runs.";
        // Added only when the file is not in the models folder, since otherwise switching needs no
        // download. It applies to a model picked by "auto" as well.
        if (!in.hasFile(chosen->file))
            shown.caption += " Switching downloads " + ByteCount::file(chosen->bytes) +
                             " and removes the model you used before.";
    }
    // The largest memory use in the catalog is the full length of the cards' bars.
    double maxRam = 0;
    for (const Model& model : in.catalog)
        if (model.ramGB) maxRam = std::max(maxRam, *model.ramGB);
    // Keeps the division below from being by zero when no model states its memory use.
    if (maxRam <= 0) maxRam = 1;
    // The same three states as State::busy(), spelled out because the inputs carry only the case
    // and not the whole State.
    const bool fetching = in.state == ModelDownload::State::preparing || in.state == ModelDownload::State::downloading ||
                          in.state == ModelDownload::State::verifying;
    for (const Model& model : in.catalog) {
        CardShown card{model};
        // An optional is compared with a model here: every field has to agree, and when nothing is
        // chosen no card is selected.
        card.selected = chosen == model;
        // The first match wins. While a new model is fetched, the old one, still the engine's
        // file, keeps "In use" and the selected card says "Downloading". A selected model that is
        // already in use says "In use". "May be slow" is left for cards that are neither.
        if (installed == model.file)
            card.tag = "In use";
        else if (card.selected)
            card.tag = fetching ? "Downloading" : "Chosen";
        else if (in.memoryGB < model.minMemoryGB)
            card.tag = "May be slow";
        // The card's text is painted, so assistive tools know only this name. It therefore
        // includes the tag, as in "Small model, In use" for a label "Small".
        card.accessibleName = model.label + " model" + (card.tag ? ", " + *card.tag : QString());
        card.memoryLine = model.ramGB ? ModelDownload::decimal(*model.ramGB) + " GB memory" : QString();
        // The catalog gives whole gigabytes, and 0, the default, means that no minimum is stated.
        card.sizeLine = model.minMemoryGB < 1
                            ? QString("Any computer")
                            : QString("For %1 GB PCs and up").arg(model.minMemoryGB);
        // Relative to the hungriest model: with 2.5 and 5 GB in the catalog the bars are 0.5 and
        // 1.
        card.bar = model.ramGB ? std::clamp(*model.ramGB / maxRam, 0.0, 1.0) : 0.0;
        shown.cards.append(card);
    }
    return shown;
}

// The choice a click on a card leads to, or none when nothing should change. Under "auto",
// clicking the model that the rule already picked keeps "auto" and does not pin that model. Any
// other click returns the model's id, so once the user has chosen for themselves, clicking the
// rule's model gives its id and not "auto".
std::optional<QString> ModelSettingsSection::clickChoice(const ModelDownload::Model& model, const QString& choice,
                                                         const std::optional<ModelDownload::Model>& autoPick) {
    if (choice == "auto" && autoPick == model) return std::nullopt;
    return model.id;
}

// The rows are built once and filled by refresh() at the end. Of all the widgets only the model
// cards are replaced later.
ModelSettingsSection::ModelSettingsSection(Settings& settings, ModelDownload& download, QString status, QWidget* parent)
    : QGroupBox(parent), settings_(settings), download_(download), status_(std::move(status)) {
    auto* column = new QVBoxLayout(this);
    // The toggle and the cards share this parent, so refresh() shows or hides them together.
    choiceRow_ = new QWidget(this);
    auto* choiceColumn = new QVBoxLayout(choiceRow_);
    choiceColumn->setContentsMargins(0, 0, 0, 0);
    auto* toggleRow = new QHBoxLayout;
    toggleLabel_ = new SettingsLabel("Choose for me", QString(), choiceRow_);
    toggle_ = new QCheckBox(choiceRow_);
    toggle_->setAccessibleName("Choose for me");
    toggleRow->addWidget(toggleLabel_, 1);
    toggleRow->addWidget(toggle_, 0, Qt::AlignTop);
    choiceColumn->addLayout(toggleRow);
    auto* cardsBox = new QWidget(choiceRow_);
    cardsBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    cards_ = new QHBoxLayout(cardsBox);
    // Room below for the selected card's drop.
    cards_->setContentsMargins(0, 2, 0, 5);
    cards_->setSpacing(10);
    choiceColumn->addWidget(cardsBox);
    choiceRow_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(choiceRow_);
    caption_ = new SettingsCaption(QString(), Theme::inkSoft, this);
    column->addWidget(caption_);
    // Compact, and without the choice menu, because the section's own cards already offer the
    // choice.
    card_ = new ModelDownloadCard(download_, true, false, this);
    column->addWidget(card_);
    details_ = new QToolButton(this);
    details_->setText("Details");
    details_->setCheckable(true);
    details_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    details_->setArrowType(Qt::RightArrow);
    details_->setAutoRaise(true);
    column->addWidget(details_);
    detailRows_ = new QWidget(this);
    auto* form = new QFormLayout(detailRows_);
    statusText_ = new QLabel(detailRows_);
    modelFileText_ = new QLabel(detailRows_);
    // The status and the file name come from outside this class, so they are shown literally,
    // without reading markup in them.
    for (QLabel* label : {statusText_, modelFileText_}) label->setTextFormat(Qt::PlainText);
    form->addRow("Status", statusText_);
    form->addRow("Model file", modelFileText_);
    auto* open = new StickerButton("Open Models Folder", StickerButtonStyle{.compact = true}, detailRows_);
    form->addRow(open);
    detailRows_->setVisible(false);
    column->addWidget(detailRows_);
    // Height the rows do not need goes below them.
    column->addStretch(1);

    // The arrow and the rows change in the same handler, so they can't disagree. Both start out
    // closed.
    connect(details_, &QToolButton::toggled, this, [this](bool open) {
        details_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        detailRows_->setVisible(open);
    });
    // The folder is read at the click and opened by the desktop's own handler for local folders.
    connect(open, &QAbstractButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(download_.modelsFolder())); });
    // clicked comes from the user only, whereas setChecked() in refresh() doesn't emit it, so a
    // refresh can't make a choice. By the time this runs the box has already flipped. If there is
    // no model to keep, refresh() sets it back to what the stored choice says.
    connect(toggle_, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            download_.choose("auto");
            return;
        }
        // Off keeps the model the rule picked, now as the user's own choice.
        if (auto chosen = ModelDownload::wanted(download_.catalog(), settings_.modelChoice(), download_.memory()))
            download_.choose(chosen->id);
        else
            refresh();
    });
    // The section follows two sources: the downloader's changes and the stored choice, which may
    // be changed from elsewhere. Other settings are ignored, because each refresh rebuilds the
    // cards.
    connect(&download_, &ModelDownload::changed, this, &ModelSettingsSection::refresh);
    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if (key == "modelChoice") refresh();
    });
    refresh();
}

// Gathers the values afresh at each refresh. The folder is copied into the hasFile function, which
// can then be called without this object. The override and the service address stay separate here,
// because shown() has a caption for each.
ModelSettingsSection::Inputs ModelSettingsSection::inputs() const {
    const QString folder = download_.modelsFolder();
    return {download_.catalog(),
            settings_.modelChoice(),
            download_.memory(),
            ModelDownload::modelOverridden(),
            download_.modelPath(),
            download_.state().is,
            [folder](const QString& file) { return QFileInfo::exists(folder + '/' + file); },
            ModelDownload::baseURL().has_value()};
}

void ModelSettingsSection::setStatus(const QString& status) {
    status_ = status;
    refresh();
}

// Asks for the catalog when the section comes into view, and only while there is none. With
// QUILLMORE_MODEL set the list isn't needed. The answer arrives later through changed(), which
// runs refresh().
void ModelSettingsSection::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    if (download_.catalog().isEmpty() && !ModelDownload::modelOverridden()) download_.refreshCatalog();
}

void ModelSettingsSection::refresh() {
    // Everything below reads shown_, so it has to be computed first.
    shown_ = shown(inputs());
    choiceRow_->setVisible(shown_.showsChoice);
    {
        // setChecked() would emit toggled. With the signals blocked, bringing the box up to date
        // announces nothing.
        const QSignalBlocker quiet(toggle_);
        toggle_->setChecked(shown_.chooseForMe);
    }
    toggleLabel_->setCaption(shown_.toggleCaption);
    caption_->setText(shown_.caption);
    caption_->setColor(shown_.warns ? Theme::pink.strong : Theme::inkSoft);
    statusText_->setText(status_);
    modelFileText_->setText(shown_.modelFile);
    // The cards are made anew: they are few, and each carries what it shows.
    while (QLayoutItem* item = cards_->takeAt(0)) {
        // A refresh can be set off by a click on one of these cards, whose own signal is then
        // still being delivered. Deleting it at once would destroy the sender, so it goes when
        // control returns to the event loop. The layout item has no such tie, and takeAt() has
        // handed it over, so it is deleted here.
        if (QWidget* old = item->widget()) old->deleteLater();
        delete item;
    }
    // Kept in each card's click handler. It stays in step with the catalog because a change there
    // rebuilds the cards.
    const auto autoPick = ModelDownload::pick(download_.catalog(), download_.memory());
    for (const CardShown& shownCard : shown_.cards) {
        auto* card = new ModelCard(shownCard, this);
        // The equal stretch gives the cards equal shares of the row.
        cards_->addWidget(card, 1, Qt::AlignVCenter);
        // A copy, because the handler outlives this loop and the next refresh replaces the list
        // that shownCard refers to.
        const ModelDownload::Model model = shownCard.model;
        connect(card, &QAbstractButton::clicked, this, [this, model, autoPick] {
            // The stored choice is read at the moment of the click. When clickChoice() returns
            // nothing, the downloader isn't called.
            if (auto choice = clickChoice(model, settings_.modelChoice(), autoPick)) download_.choose(*choice);
        });
    }
}

}  // namespace quillmore
