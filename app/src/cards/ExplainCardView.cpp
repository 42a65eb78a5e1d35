/*
 * Builds the card as a fixed header over a body that is thrown away and made anew on each change.
 * The constructor makes the header and links the model's and the settings' signals to rebuild,
 * which sets the title and subtitle and then asks content and translationRow for one widget each,
 * chosen by the model's current outcomes. Clicks leave through the actions, whose owner changes
 * the model, and that change leads back to rebuild. The view does not resize itself: its owner
 * reads fittingSize after a change and sets the geometry.
 */
#include "cards/ExplainCardView.h"

#include "widgets/CardParts.h"
#include "engine/ModelState.h"
#include "ui/Controls.h"
#include "ui/Spinner.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "preferences/Settings.h"
#include "preferences/Theme.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cstdio>

namespace quillmore {

namespace {

class Divider : public QWidget {
public:
    Divider() { setFixedHeight(2); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRectF(0, 0, width(), 1.5), Theme::hairline.current());
    }
};

// Body text that the user can select with the mouse; the small captions and error messages are
// plain labels without this.
QLabel* prose(const QString& text) {
    QLabel* shown = plainLabel(text, 14, Theme::Weight::medium, Theme::ink);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return shown;
}

}  // namespace

ExplainCardView::ExplainCardView(std::shared_ptr<ExplainModel> model, Settings& settings,
                                 std::optional<QString> shortcutLabel, ExplainCardActions actions, QWidget* parent)
    : QWidget(parent),
      model_(std::move(model)),
      settings_(settings),
      shortcutLabel_(std::move(shortcutLabel)),
      actions_(std::move(actions)) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stack = new QVBoxLayout(this);
    // The bottom margin is larger by kDrop, which leaves room for the drop face that paintEvent
    // draws there.
    stack->setContentsMargins(kPadding, kPadding, kPadding, kPadding + kDrop);
    stack->setSpacing(12);

    auto* header = cardparts::row(10);
    header->addWidget(new IconChip("book-2", Theme::blue.pastel, 32), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    title_ = plainLabel("", 16, Theme::Weight::heavy, Theme::ink);
    subtitle_ = plainLabel("", 11, Theme::Weight::bold, Theme::inkSoft, false);
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    header->addLayout(titles, 1);
    header->addSpacing(4);
    listen_ = new SymbolButton("volume", "Listen (click again to stop)");
    close_ = new SymbolButton("x", "Close");
    connect(listen_, &QAbstractButton::clicked, this, [this] { actions_.listen(); });
    connect(close_, &QAbstractButton::clicked, this, [this] { actions_.close(); });
    header->addWidget(listen_, 0, Qt::AlignTop);
    header->addWidget(close_, 0, Qt::AlignTop);
    stack->addLayout(header);

    connect(model_.get(), &ExplainModel::changed, this, [this] { rebuild(); });
    // The native language is the one setting the body reads, in translationRow, so other keys need
    // no rebuild.
    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if (key == "nativeLanguage") rebuild();
    });
    // The signals report later changes only. The first body has to exist before the constructor
    // returns, because the owner measures the card right away.
    rebuild();
}

QString ExplainCardView::language(const QString& nativeLanguage) {
    // Strips the ends only: "  Swiss German" followed by a tab becomes "Swiss German", with its
    // inner space kept.
    static const QRegularExpression ends("^[ \\t]+|[ \\t]+$");
    return QString(nativeLanguage).remove(ends);
}

// The time goes with a word or a text result only; loading and failure drop it. 999 gives "999
// ms", 1000 gives "1.0 s", and 0 or less, which stands for an unknown time, gives no time at all.
QString ExplainCardView::subtitleFor(const MeaningOutcome& meaning, qint64 ms) {
    QString time;
    if (ms > 0 && ms <= 999) time = QString(" · %1 ms").arg(ms);
    if (ms > 999) {
        // C's rounding of the seconds (1.25 shows as 1.2).
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f s", double(ms) / 1000);
        time = QString(" · ") + seconds;
    }
    if (std::holds_alternative<Meaning::Loading>(meaning)) return "Explaining…";
    if (const auto* word = std::get_if<Meaning::Word>(&meaning))
        return (word->partOfSpeech.isEmpty() ? QString("Meaning") : word->partOfSpeech) + time;
    if (std::holds_alternative<Meaning::Text>(meaning)) return "In plain English" + time;
    return "Meaning";
}

// Once there is a result, its kind overrules the count of pieces. A three-word text is its own
// title while loading, but the title turns into "Explain" if the answer comes back as a text or a
// failure.
bool ExplainCardView::isWord(const ExplainModel& model) {
    if (std::holds_alternative<Meaning::Word>(model.meaning())) return true;
    return std::holds_alternative<Meaning::Loading>(model.meaning()) &&
           model.text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).size() < 5;
}

QString ExplainCardView::title() const { return title_->text(); }
QString ExplainCardView::subtitle() const { return subtitle_->text(); }

void ExplainCardView::rebuild() {
    title_->setText(isWord(*model_) ? model_->text() : QString("Explain"));
    subtitle_->setText(subtitleFor(model_->meaning(), model_->ms()));
    // Deleting the old body also takes it out of the layout and clears the QPointer; on the first
    // call the pointer is null and nothing happens. Widgets below the header live only until the
    // next rebuild, so don't keep pointers to them.
    delete body_;
    body_ = new QWidget;
    auto* stack = cardparts::column(body_, 12);
    stack->addWidget(content());
    // Without a model there is nothing to translate with either.
    const auto* failed = std::get_if<Meaning::Failed>(&model_->meaning());
    // The row is there while the meaning is still loading, so a translation can be asked for
    // before the explanation arrives. A failure that can be retried keeps it too.
    if (!failed || failed->retryable) {
        stack->addWidget(new Divider);
        stack->addWidget(translationRow());
    }
    layout()->addWidget(body_);
}

// Makes the widget for the meaning's current state, without a parent; the layout in rebuild takes
// ownership. The states are tested one after another and the last is fetched with std::get, which
// throws on any other, so a new kind of outcome needs its own branch before that line.
QWidget* ExplainCardView::content() {
    const MeaningOutcome& meaning = model_->meaning();
    if (std::holds_alternative<Meaning::Loading>(meaning)) {
        auto* line = cardparts::row(10);
        line->setContentsMargins(0, 4, 0, 4);
        line->addWidget(new Spinner);
        line->addWidget(plainLabel("Asking the local AI…", 13, Theme::Weight::bold, Theme::inkSoft, false));
        line->addStretch(1);
        return cardparts::holding(line);
    }
    if (const auto* word = std::get_if<Meaning::Word>(&meaning)) {
        auto* box = new QWidget;
        auto* stack = cardparts::column(box, 8);
        stack->addWidget(prose(word->meaning));
        // The example is optional: an empty one leaves out the label, so no empty pair of
        // quotation marks shows.
        if (!word->example.isEmpty()) {
            QLabel* example = plainLabel(QString("“%1”").arg(word->example), 13, Theme::Weight::medium, Theme::inkSoft);
            QFont font = example->font();
            font.setItalic(true);
            example->setFont(font);
            example->setTextInteractionFlags(Qt::TextSelectableByMouse);
            stack->addWidget(example);
        }
        return box;
    }
    if (const auto* text = std::get_if<Meaning::Text>(&meaning)) {
        auto* box = new QWidget;
        auto* stack = cardparts::column(box, 10);
        auto* explanation = new SoftPanel(Theme::mint.pastel, 14);
        auto* inside = cardparts::column(explanation, 0);
        inside->setContentsMargins(12, 12, 12, 12);
        inside->addWidget(prose(text->meaning));
        stack->addWidget(explanation);
        if (!text->phrases.isEmpty()) {
            auto* phrases = new QWidget;
            auto* list = cardparts::column(phrases, 6);
            for (const MeaningPhrase& phrase : text->phrases) {
                auto* line = cardparts::row(8);
                auto* tag = new Tag(phrase.phrase, Theme::amber.pastel, Theme::ink);
                // contentTexts reads a tag's text from its accessible name, so a tag made without
                // one would appear there as an empty string.
                tag->setAccessibleName(phrase.phrase);
                line->addWidget(tag, 0, Qt::AlignTop);
                line->addWidget(plainLabel(phrase.meaning, 12, Theme::Weight::bold, Theme::ink), 1);
                list->addLayout(line);
            }
            stack->addWidget(phrases);
        }
        return box;
    }
    const auto& failed = std::get<Meaning::Failed>(meaning);
    // A model that is not there yet is a state to set up, not a failure.
    auto* box = new SoftPanel(failed.needsModel ? Theme::amber.pastel : Theme::pink.pastel, 14);
    auto* stack = cardparts::column(box, 8);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->addWidget(plainLabel(failed.message, 13, Theme::Weight::bold, Theme::ink, true));
    // Setting up comes first: if both flags are set, the link leads to the model's settings and
    // not to a retry.
    if (failed.needsModel)
        stack->addWidget(cardparts::link(ModelState::kSetUp, [this] { actions_.setUpModel(); }), 0, Qt::AlignLeft);
    else if (failed.retryable)
        stack->addWidget(cardparts::link("Try again", [this] { actions_.retry(); }), 0, Qt::AlignLeft);
    return box;
}

// Makes the row for the translation's state. The language is checked before that state, so with an
// empty setting the row asks for a language even if a translation has already arrived.
QWidget* ExplainCardView::translationRow() {
    const QString language = ExplainCardView::language(settings_.nativeLanguage());
    const auto small = [](const QString& text, DynamicColor color, bool wraps = false) {
        return plainLabel(text, 12, Theme::Weight::bold, color, wraps);
    };
    if (language.isEmpty()) {
        auto* line = cardparts::row(8);
        line->addWidget(small("Translations need your native language.", Theme::inkSoft, true), 1);
        line->addSpacing(4);
        line->addWidget(cardparts::link("Settings", [this] { actions_.openSettings(); }));
        return cardparts::holding(line);
    }
    const TranslationOutcome& translation = model_->translation();
    if (std::holds_alternative<Translation::Hidden>(translation)) {
        auto* line = cardparts::row(8);
        line->addWidget(small("In " + language, Theme::inkSoft), 1);
        line->addSpacing(4);
        // The label is read from the shortcut given at construction, so a binding changed while
        // the card is open shows on the next card.
        const QString caption = shortcutLabel_ ? "Show translation  " + *shortcutLabel_ : QString("Show translation");
        auto* show = new StickerButton(caption, StickerButtonStyle{false, true, false, std::nullopt});
        connect(show, &QAbstractButton::clicked, this, [this] { actions_.translate(); });
        line->addWidget(show);
        return cardparts::holding(line);
    }
    if (std::holds_alternative<Translation::Loading>(translation)) {
        auto* line = cardparts::row(10);
        line->addWidget(new Spinner);
        line->addWidget(small("Translating into " + language + "…", Theme::inkSoft), 1);
        return cardparts::holding(line);
    }
    if (const auto* done = std::get_if<Translation::Done>(&translation)) {
        auto* box = new QWidget;
        auto* stack = cardparts::column(box, 6);
        auto* line = cardparts::row(8);
        auto* tag = new Tag(language, Theme::lilac.pastel, Theme::ink);
        tag->setAccessibleName(language);
        line->addWidget(tag);
        line->addStretch(1);
        // The link's handler holds its own copy of the text, since `done` points into the model
        // and a later outcome would replace what it points to.
        const QString text = done->text;
        line->addWidget(cardparts::link(model_->copied() ? "Copied" : "Copy", [this, text] {
            QClipboard* clipboard = QGuiApplication::clipboard();
            clipboard->clear();
            clipboard->setText(text);
            // The flag lives in the model and not in the link, because the link is replaced at
            // each rebuild and a new one takes its caption from the flag.
            model_->setCopied(true);
        }));
        stack->addLayout(line);
        stack->addWidget(prose(text));
        return box;
    }
    // The one state left after the branches above; as in content, std::get throws if another kind
    // is added without a branch.
    const auto& failed = std::get<Translation::Failed>(translation);
    auto* line = cardparts::row(8);
    line->addWidget(small(failed.message, Theme::ink, true), 1, Qt::AlignTop);
    line->addSpacing(4);
    // The same action as "Show translation". The controller turns it away only while a translation
    // is loading, so after a failure it starts a new request.
    line->addWidget(cardparts::link("Try again", [this] { actions_.translate(); }), 0, Qt::AlignTop);
    return cardparts::holding(line);
}

QSize ExplainCardView::fittingSize() const {
    // The width is fixed and the labels wrap, so the height follows from the width. It changes
    // with each rebuild, and the controller measures again in relayout.
    return {kWidth, layout()->heightForWidth(kWidth)};
}

QStringList ExplainCardView::contentTexts() const {
    QStringList out;
    if (!body_) return out;
    for (QWidget* widget : body_->findChildren<QWidget*>()) {
        // isHidden() is false for a child that merely waits for its parent to be shown, where
        // isVisible() would be false as well and the text would be lost.
        if (widget->isHidden()) continue;
        if (auto* shown = qobject_cast<QLabel*>(widget)) out << shown->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget)) out << button->text();
        else if (qobject_cast<Tag*>(widget)) out << widget->accessibleName();
    }
    return out;
}

// Searches the body only, so the listen and close buttons are not found here. With equal captions
// the first match wins, and the pointer holds until the next rebuild.
QAbstractButton* ExplainCardView::button(const QString& text) const {
    if (!body_) return nullptr;
    for (auto* candidate : body_->findChildren<QAbstractButton*>())
        if (candidate->text() == text) return candidate;
    return nullptr;
}

void ExplainCardView::paintEvent(QPaintEvent*) {
    cardparts::paintCardFace(*this, kDrop);
}

}  // namespace quillmore
