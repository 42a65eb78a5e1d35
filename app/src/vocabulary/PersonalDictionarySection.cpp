// Chips sit in adaptive columns of at least 130 points, each at the leading edge of its cell.
#include "vocabulary/PersonalDictionarySection.h"

#include "ui/Controls.h"
#include "ui/TextLabels.h"
#include "vocabulary/SettingsLists.h"
#include "vocabulary/WordChip.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmore {
namespace {

// Columns of equal width, as many as fit at `kMinColumn` points; rows as tall as their tallest.
class AdaptiveGrid final : public QLayout {
public:
    static constexpr int kMinColumn = 130;
    static constexpr int kSpacing = 6;

    explicit AdaptiveGrid(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    // The layout owns its items but not the widgets in them: deleting an item leaves its widget
    // alive.
    ~AdaptiveGrid() override {
        while (QLayoutItem* item = takeAt(0)) delete item;
    }
    void addItem(QLayoutItem* item) override { items_.append(item); }
    // The cells hold exactly `widgets`, in this order.
    void setWidgets(const QList<QWidget*>& widgets) {
        while (QLayoutItem* item = takeAt(0)) delete item;
        // The old items are gone by now but their widgets are not, so a chip that stays can be
        // added again in its new place.
        for (QWidget* widget : widgets) addWidget(widget);
        invalidate();
    }
    int count() const override { return int(items_.size()); }
    // value() gives null for an index out of range, which is how Qt's own walks over a layout find
    // the end.
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    // Runs the same walk as setGeometry() without moving anything, so the height asked for and the
    // height used agree.
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    // Three columns and two gaps: 3 × 130 + 2 × 6 = 402.
    QSize sizeHint() const override { return {kMinColumn * 3 + kSpacing * 2, heightForWidth(kMinColumn * 3 + kSpacing * 2)}; }
    QSize minimumSize() const override { return {kMinColumn, heightForWidth(kMinColumn)}; }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        place(rect, true);
    }

private:
    int place(const QRect& rect, bool apply) const {
        // One spacing is added to the width because the last column needs none after it. A width
        // of 402 gives 408 / 136 = 3 columns, 401 gives only 2, and anything narrower than one
        // column still gets 1.
        const int columns = std::max(1, (rect.width() + kSpacing) / (kMinColumn + kSpacing));
        // The columns share the leftover width: at 500 there are 3 columns of (500 - 12) / 3 =
        // 162.
        const int cell = std::max(1, (rect.width() - kSpacing * (columns - 1)) / columns);
        int y = rect.y();
        for (qsizetype first = 0; first < items_.size(); first += columns) {
            // The tallest cell must be known before any cell of the row is placed, hence the two
            // passes.
            int height = 0;
            for (qsizetype i = first; i < std::min(items_.size(), first + columns); ++i)
                height = std::max(height, items_[i]->sizeHint().height());
            for (qsizetype i = first; i < std::min(items_.size(), first + columns); ++i) {
                const int column = int(i - first);
                const QSize hint = items_[i]->sizeHint();
                if (apply)
                    items_[i]->setGeometry(QRect(rect.x() + column * (cell + kSpacing), y,
                                                 std::min(hint.width(), cell), height));
            }
            y += height + kSpacing;
        }
        // Takes off the gap added after the last row: two rows of 24 add up to 60 and give 54.
        return items_.isEmpty() ? 0 : y - kSpacing - rect.y();
    }

    QList<QLayoutItem*> items_;
};

bool blank(const QString& text) { return SettingsLists::trimmedFilter(text).isEmpty(); }

}  // namespace

PersonalDictionarySection::PersonalDictionarySection(EngineClient& engine, QWidget* parent)
    : QGroupBox("Personal dictionary", parent), model_(engine) {
    auto* layout = new QVBoxLayout(this);

    auto* addRow = new QHBoxLayout;
    newWord_ = new QLineEdit(this);
    newWord_->setPlaceholderText("Add a word");
    addRow->addWidget(newWord_, 1, Qt::AlignVCenter);
    addButton_ = new StickerButton("Add", StickerButtonStyle{false, true, false, std::nullopt}, this);
    addButton_->setEnabled(false);
    addRow->addWidget(addButton_, 0, Qt::AlignVCenter);
    layout->addLayout(addRow);

    filter_ = new QLineEdit(this);
    filter_->hide();
    layout->addWidget(filter_);

    empty_ = plainLabel("No words yet. Use \u201CAdd to dictionary\u201D on a spelling suggestion, or add one here.", 12,
                        Theme::Weight::medium, Theme::inkSoft);
    layout->addWidget(empty_);
    list_ = new QVBoxLayout;
    list_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(list_);
    grid_ = new QWidget(this);
    // Given its parent here, the layout is installed on grid_ and owned by it. chips() and
    // rebuild() rely on finding it there, and rebuild() casts it back to this type.
    new AdaptiveGrid(grid_);
    list_->addWidget(grid_);
    layout->addWidget(plainLabel("Removing a word flags it as a spelling mistake again and brings back its practice.",
                                 11, Theme::Weight::medium, Theme::inkSoft));

    connect(newWord_, &QLineEdit::textChanged, this, [this](const QString& text) { addButton_->setEnabled(!blank(text)); });
    // Return gets here even while the button is disabled; the model ignores a blank text.
    connect(newWord_, &QLineEdit::returnPressed, this, [this] { add(); });
    connect(addButton_, &QAbstractButton::clicked, this, [this] { add(); });
    connect(filter_, &QLineEdit::textChanged, this, [this] { rebuild(); });
    connect(&model_, &DictionaryModel::changed, this, [this] { rebuild(); });
    rebuild();
}

QList<WordChip*> PersonalDictionarySection::chips() const {
    QList<WordChip*> out;
    // The cast holds because rebuild() is what fills the grid, and it puts in nothing but
    // WordChips.
    for (int i = 0; i < grid_->layout()->count(); ++i)
        out << static_cast<WordChip*>(grid_->layout()->itemAt(i)->widget());
    return out;
}

void PersonalDictionarySection::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    // The list is first read when the section appears, and again each time it is shown. Until the
    // engine answers, the words already held stay on screen.
    model_.reload();
}

void PersonalDictionarySection::add() {
    model_.add(newWord_->text());
    // Clearing the field also disables the button, through textChanged.
    newWord_->clear();
}

void PersonalDictionarySection::rebuild() {
    const QStringList& words = model_.words();
    // Counts all the words, so the field stays while its own text narrows the list.
    filter_->setVisible(words.size() >= kFilterFrom);
    filter_->setPlaceholderText(QString("Filter %1 words").arg(words.size()));
    empty_->setVisible(words.isEmpty());

    const QStringList shown = model_.shown(filter_->text());
    // A keystroke in the filter keeps the chips of the words still shown; a chip's own button may
    // be what changed the list, so the chips that go are deleted once it has returned.
    QMultiHash<QString, WordChip*> kept;
    QList<QWidget*> cells;
    for (const QString& word : shown.mid(0, kListCut)) {
        WordChip* chip = nullptr;
        // Each chip reused is taken out of chips_, so what remains after the loop is what must go.
        // With chips a, b and c and a filter leaving a and c, only b remains. A word listed twice
        // takes one chip each time, which is why the hash allows repeated keys.
        if (const auto old = chips_.find(word); old != chips_.end()) {
            chip = *old;
            chips_.erase(old);
        } else {
            QPointer<PersonalDictionarySection> self(this);
            // The model drops the word at once, so rebuild() runs inside this call. The chip and
            // the captured word must last until remove() returns, because it still passes the word
            // to the engine afterwards.
            chip = new WordChip(word, [self, word] {
                if (self) self->model_.remove(word);
            }, grid_);
            // A child created under a widget already on screen stays hidden until it is shown.
            chip->show();
        }
        kept.insert(word, chip);
        cells << chip;
    }
    for (WordChip* gone : std::as_const(chips_)) {
        // Hidden now, since the deletion itself waits for the event loop.
        gone->hide();
        gone->deleteLater();
    }
    chips_ = std::move(kept);
    // All the cells are set again even when no chip is new, because the order or the gaps may have
    // changed.
    static_cast<AdaptiveGrid*>(grid_->layout())->setWidgets(cells);

    // No signal of the note is connected here, so unlike a chip it is deleted at once. The pointer
    // must then be cleared, or the next rebuild would delete it again.
    if (more_) {
        list_->removeWidget(more_);
        delete more_;
        more_ = nullptr;
    }
    if (shown.size() > kListCut) {
        more_ = moreNote(int(shown.size()) - kListCut);
        list_->addWidget(more_);
    }
}

}  // namespace quillmore
