// The level cards are painted buttons; the rest are settings rows that follow the store.
#include "settings/AboutYouSections.h"

#include "learner/NativeNotes.h"
#include "preferences/Settings.h"
#include "ui/Sticker.h"
#include "vocabulary/NativeLanguagePicker.h"
#include "widgets/SettingsCaption.h"
#include "widgets/SettingsLabel.h"
#include "widgets/SettingsSection.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore {
namespace {

// Paints the level cards and keeps the pane in step with the settings. A click only stores a level
// code; the settings then announce the change, and refresh() marks the matching card and rewrites
// the captions and titles. The cards therefore never select themselves, and a change made
// elsewhere shows in the same way. Card sizes and painting share the measures and fonts below, so
// these must be changed with both in mind.
constexpr qreal kPadX = 8;
constexpr qreal kPadY = 7;
constexpr qreal kLift = 3;  // the selected card's shadow, below its face

QFont codeFont() { return Theme::roundedFont(15, Theme::Weight::heavy); }
QFont nameFont(qreal size = 11) { return Theme::roundedFont(size, Theme::Weight::bold); }

}  // namespace

// Being checkable lets the button carry the selection as its checked state. Since nextCheckState()
// is empty, a click does not flip it; only setSelected() does.
LevelCards::Card::Card(EnglishLevel level, QWidget* parent) : PressableButton({0.97, 0}, parent), level_(std::move(level)) {
    setAccessibleName(EnglishLevel::label(level_.code));
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void LevelCards::Card::setSelected(bool selected) {
    setChecked(selected);
    update();
}

// The lift is counted for every card, so selecting one does not change its height. With line
// heights of 18 and 13 the sum is 7 + 18 + 1 + 13 + 7 = 46, and 49 with the lift.
QSize LevelCards::Card::sizeHint() const {
    const qreal height = kPadY + QFontMetricsF(codeFont()).height() + 1 + QFontMetricsF(nameFont()).height() + kPadY;
    return QSize(90, int(std::ceil(height + kLift)));
}

QSize LevelCards::Card::minimumSizeHint() const { return QSize(60, sizeHint().height()); }

void LevelCards::Card::paintContent(QPainter& painter, const QRectF& rect) {
    const bool selected = isSelected();
    // The face stops 3 above the bottom edge whether selected or not, which leaves room for the
    // shadow and keeps the text in place.
    const QRectF face = rect.adjusted(0, 0, 0, -kLift);
    Sticker::paint(painter, face, (selected ? Theme::butter : Theme::card).current(), 12, selected ? kLift : 0,
                   selected ? 2 : 1.5);
    const QRectF inner = face.adjusted(kPadX, kPadY, -kPadX, -kPadY);
    const QFontMetricsF code(codeFont());
    painter.setFont(codeFont());
    painter.setPen((selected ? Theme::onButter : Theme::ink).current());
    painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), code.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     level_.code);
    // The name keeps to one line, shrinking to 70 % of its size before it is cut.
    qreal size = 11;
    const qreal wanted = QFontMetricsF(nameFont()).horizontalAdvance(level_.name);
    // With 74 available, a name 80 wide at full size is drawn at 11 * 74 / 80, about 10.2. One 120
    // wide would need about 6.8, so it stops at 7.7 and is cut with an ellipsis.
    if (wanted > inner.width() && wanted > 0) size = std::max(11 * 0.7, 11 * inner.width() / wanted);
    const QFont name = nameFont(size);
    painter.setFont(name);
    painter.setPen((selected ? Theme::onButter : Theme::inkSoft).current());
    // The line height comes from the full-size font, so a shrunken name stays centred in the same
    // band as its neighbours' names.
    const QRectF line(inner.left(), inner.top() + code.height() + 1, inner.width(), QFontMetricsF(nameFont()).height());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(name).elidedText(level_.name, Qt::ElideRight, inner.width()));
}

LevelCards::LevelCards(std::function<QString()> level, std::function<void(const QString&)> setLevel, QWidget* parent)
    : QWidget(parent), level_(std::move(level)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    for (const EnglishLevel& entry : EnglishLevel::all()) {
        auto* card = new Card(entry, this);
        // The handler only passes the code on. The highlight moves when refresh() is next called.
        connect(card, &QAbstractButton::clicked, this, [setLevel, code = entry.code] { setLevel(code); });
        row->addWidget(card, 1);
        cards_.append(card);
    }
    refresh();
}

// A level that matches no card leaves them all unselected.
void LevelCards::refresh() {
    const QString level = level_();
    for (Card* card : cards_) card->setSelected(card->level().code == level);
}

// Text of only spaces counts as no language. A name the notes do not know is kept as typed, apart
// from the trimming.
QString AboutYouSections::language(const QString& stored) {
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty()) return QString();
    return NativeNotes::canonicalLanguage(trimmed).value_or(trimmed);
}

std::optional<QString> AboutYouSections::levelCaption(const QString& level) {
    const auto found = EnglishLevel::of(level);
    if (!found) return std::nullopt;
    return "\u201C" + found->detail + "\u201D Suggestions get subtler as the level goes up.";
}

AboutYouSections::AboutYouSections(Settings& settings, QWidget* parent) : QWidget(parent), settings_(settings) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);

    auto* level = new SettingsSection("English level", this);
    // LevelCards reads the level while it is being built, so settings_ has to be set by then, as
    // the initialiser list does.
    cards_ = new LevelCards([this] { return settings_.level(); },
                            [this](const QString& code) { settings_.setLevel(code); });
    level->rows()->addWidget(cards_);
    levelCaption_ = new SettingsCaption(QString(), Theme::inkSoft);
    level->rows()->addWidget(levelCaption_);
    column->addWidget(level);

    auto* native = new SettingsSection("Native language", this);
    picker_ = new NativeLanguagePicker(settings_);
    native->rows()->addWidget(picker_);
    notesLabel_ = new SettingsLabel("Native-language notes");
    notesToggle_ = native->addToggle(notesLabel_);
    bindToggle(notesToggle_, settings_, "showNativeNotes", &Settings::showNativeNotes, &Settings::setShowNativeNotes);
    explainLabel_ = new SettingsLabel(QString(),
                                      QString("\u201CExplain more\u201D on a suggestion answers in your language. "
                                              "The example stays in English."));
    explainToggle_ = native->addToggle(explainLabel_);
    bindToggle(explainToggle_, settings_, "explainInNativeLanguage", &Settings::explainInNativeLanguage,
               &Settings::setExplainInNativeLanguage);
    column->addWidget(native);

    // Only these two keys alter the texts, the cards or the enabled state.
    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if (key == "level" || key == "nativeLanguage") refresh();
    });
    // Fills in the captions and titles created empty above.
    refresh();
}

void AboutYouSections::refresh() {
    cards_->refresh();
    const auto caption = levelCaption(settings_.level());
    levelCaption_->setText(caption.value_or(QString()));
    // A level outside the table hides the caption, so no blank line is left under the cards.
    levelCaption_->setVisible(caption.has_value());

    QString language = AboutYouSections::language(settings_.nativeLanguage());
    // A name of 40 stays whole; one of 41 is cut to 39 plus the ellipsis, 40 again. Lengths are in
    // UTF-16 units, so if the last unit kept is the first half of a surrogate pair, the cut moves
    // back by one and does not split the character.
    if (language.size() > kShownLanguageLength) {
        qsizetype cut = kShownLanguageLength - 1;
        if (language.at(cut - 1).isHighSurrogate()) --cut;
        language = language.left(cut) + "\u2026";
    }
    notesLabel_->setCaption(language.isEmpty()
                                ? QString("Pick your native language to get a hint under explanations.")
                                : "A one-line hint under explanations about mistakes " + language + " speakers often make.");
    explainLabel_->setTitle(language.isEmpty() ? QString("Explain more in my language") : "Explain more in " + language);
    // Disabling leaves the stored values as they are.
    notesToggle_->setEnabled(!language.isEmpty());
    explainToggle_->setEnabled(!language.isEmpty());
    // The visible title belongs to the label, so the switch is given the same words for screen
    // readers. This has to follow setTitle(), or it would take the previous language.
    explainToggle_->setAccessibleName(explainLabel_->title());
}

}  // namespace quillmore
