// The native-language step: its derived lists and texts, and its page.
#include "onboarding/LanguageStep.h"

#include "engine/ModelState.h"
#include "learner/NativeNotes.h"
#include "onboarding/SetupParts.h"
#include "ui/DefaultAction.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "ui/VerticalScroll.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace quillmore {

using setupparts::SurfaceButton;

namespace LanguageChoices {

// Shows the language page and refills its changing parts whenever the search text, the model or
// the appearance changes. The constructor makes the lasting frame once: title, search field,
// scroll area and the layouts for note, list and bottom. refresh() empties those layouts and fills
// them from the LanguageChoices functions, which work out lists and texts from the model and the
// query and keep nothing. Clicks write to the model, whose changed signal is connected to
// refresh(). The search field stands outside the refilled layouts, so its text and cursor outlast
// a rebuild.
const QStringList& supported() {
    static const QStringList names = {"Arabic", "Chinese", "French",  "German",  "Hindi",   "Italian", "Japanese",
                                      "Korean", "Polish",  "Portuguese", "Russian", "Spanish", "Turkish",
                                      "Ukrainian", "Vietnamese"};
    return names;
}

QStringList matches(const SetupModel& model, const QString& query) {
    QStringList names = supported();
    // Done before filtering, so the computer's language also leads the matches: with German the
    // list starts German, Arabic, Chinese. A computer language outside the list is ignored.
    if (const auto& mac = model.macLanguage(); mac && names.contains(*mac)) names.move(names.indexOf(*mac), 0);
    const QString q = SetupModel::trimmed(query);
    if (q.isEmpty()) return names;
    const std::optional<QString> named = NativeNotes::canonicalLanguage(q);
    QStringList kept;
    // A name stays if the query is part of its English name, resolves to it, or is part of its
    // endonym. "ese" keeps Chinese, Japanese, Portuguese and Vietnamese by their English names. A
    // query that resolves to nothing leaves `named` empty, which equals no name.
    for (const QString& name : names)
        if (name.contains(q, Qt::CaseInsensitive) || named == name ||
            NativeNotes::endonyms().value(name).contains(q, Qt::CaseInsensitive))
            kept.append(name);
    return kept;
}

// Gives nothing for a language that canonicalLanguage() knows, because isSelected() marks that one
// by its name; otherwise it could show twice.
std::optional<QString> customLanguage(const SetupModel& model) {
    const QString t = SetupModel::trimmed(model.language());
    if (model.nativeEnglish() || t.isEmpty() || NativeNotes::canonicalLanguage(t)) return std::nullopt;
    return t;
}

std::optional<QString> typed(const QString& query) {
    const QString q = SetupModel::trimmed(query);
    // English is refused in any letter case, since it has its own row at the end of the list that
    // sets a different part of the model.
    if (q.isEmpty() || NativeNotes::canonicalLanguage(q) || q.toLower() == "english") return std::nullopt;
    return q;
}

bool isSelected(const SetupModel& model, const QString& english) {
    // Compares the resolved name, not the stored text, so another accepted spelling still marks
    // the right row. Text that does not resolve equals no name.
    return !model.nativeEnglish() && NativeNotes::canonicalLanguage(model.language()) == english;
}

std::optional<QString> computerNote(const SetupModel& model) {
    const auto& mac = model.macLanguage();
    // The test for a missing computer language comes first because the next one dereferences it.
    if (!mac || model.language() != *mac || model.nativeEnglish()) return std::nullopt;
    return "Your computer also uses " + *mac +
           ", so it\u2019s picked. Change it below if that\u2019s wrong.";
}

QString detail(const SetupModel& model, const QString& english) {
    // Without a computer language the comparison is false, and the row shows the plain English
    // name.
    return model.macLanguage() == english ? english + " \u00B7 your computer" : english;
}

// The first case that fits wins: English, then a language with a sample note, then a chosen
// language without one, then no choice. The sample must come before languageChosen(), or its text
// would never be reached for a chosen language.
QString hint(const SetupModel& model) {
    if (model.nativeEnglish()) return "Native-language hints stay off. Everything else works the same.";
    if (const auto note = NativeNotes::sample(model.language())) return "You\u2019ll see hints like: " + *note;
    if (model.languageChosen())
        return "No hints for " + model.languageName() + " yet. With the AI model, Explain can still translate into it.";
    return "Pick a language to see what its hints look like.";
}

QString explanation(bool modelReady) {
    return modelReady ? "Cards add a hint when your language explains a mistake, and Explain can translate into it."
                      : "Cards add a hint when your language explains a mistake, and with the AI model, Explain can "
                        "translate into it.";
}

QString checkboxLabel(const SetupModel& model) {
    return "Also explain rules in " + (model.languageChosen() ? model.languageName() : QString("my language"));
}

}  // namespace LanguageChoices

namespace {

// One row of the list: the title, its detail, and a check mark while selected.
SurfaceButton* languageRow(const QString& title, const QString& detail, bool selected) {
    // `selected` is captured by value because the painter runs long after this call has returned.
    // A changed selection shows only because refresh() makes new rows.
    auto* row = new SurfaceButton({0.99, 0}, [selected](QPainter& p, const QRectF& rect) {
        if (selected) p.fillRect(rect, Theme::butter.current());
    });
    row->setObjectName("languageRow");
    row->setText(title);
    row->setAccessibleName(title);
    row->setSelected(selected);
    row->setFixedHeight(34);
    auto* content = new QHBoxLayout(row);
    content->setContentsMargins(12, 0, 12, 0);
    content->setSpacing(8);
    // The text and the check mark change colour together with the butter fill painted above.
    const DynamicColor ink = selected ? Theme::onButter : Theme::ink;
    content->addWidget(plainLabel(title, 14, selected ? Theme::Weight::heavy : Theme::Weight::bold, ink, false));
    if (!detail.isEmpty())
        content->addWidget(plainLabel(detail, 12, Theme::Weight::semibold, selected ? Theme::onButter : Theme::inkSoft,
                                      false));
    content->addStretch(1);
    if (selected) content->addWidget(symbolLabel("check", ink, 12));
    return row;
}

QWidget* divider() {
    auto* line = new SoftPanel(Theme::hairline, 0);
    line->setFixedHeight(2);
    return line;
}

// A panel of one line on a soft fill: a symbol and a wrapping text.
QWidget* notePanel(const QString& symbol, const QString& text, DynamicColor fill, const char* name) {
    auto* panel = new SoftPanel(fill, 10);
    panel->setObjectName(name);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(10, 7, 10, 7);
    row->setSpacing(8);
    row->addWidget(symbolLabel(symbol, Theme::ink, 12), 0, Qt::AlignTop);
    QLabel* label = plainLabel(text, 12, Theme::Weight::bold, Theme::ink);
    // The text's object name is derived from the panel's: "hint" gives "hintText".
    label->setObjectName(QString(name) + "Text");
    row->addWidget(label, 1);
    return panel;
}

}  // namespace

LanguageStep::LanguageStep(SetupModel& model, const ModelState& modelState, DefaultAction& defaultAction,
                           QWidget* parent)
    : QWidget(parent), model_(model), defaultAction_(defaultAction) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(setupparts::title("What\u2019s your native language?"));
    page->addSpacing(6);
    QLabel* explanation = setupparts::explanation(LanguageChoices::explanation(modelState.ready()));
    explanation->setObjectName("languageExplanation");
    page->addWidget(explanation);
    // The label is the connection's context, so the connection ends with it and the captured
    // pointer is not used afterwards. Only this text depends on the AI model's state, so the list
    // need not be rebuilt.
    connect(&modelState, &ModelState::changed, explanation,
            [explanation, &modelState] { explanation->setText(LanguageChoices::explanation(modelState.ready())); });
    note_ = new QVBoxLayout;
    note_->setSpacing(0);
    page->addLayout(note_);
    page->addSpacing(10);

    auto* field = new Sticker(Theme::card, 10, 0, 2);
    field->setFixedHeight(32);
    auto* fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(10, 0, 10, 0);
    fieldRow->setSpacing(8);
    fieldRow->addWidget(symbolLabel("search", Theme::inkSoft, 12));
    search_ = new QLineEdit;
    search_->setObjectName("languageSearch");
    search_->setFrame(false);
    search_->setPlaceholderText("Search, or type any language");
    search_->setFont(Theme::roundedFont(13, Theme::Weight::semibold));
    search_->setStyleSheet("background: transparent;");
    fieldRow->addWidget(search_, 1);
    page->addWidget(field);
    page->addSpacing(8);

    auto* frame = new Sticker(Theme::card, 12, 0, 2);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    auto* listContent = new QWidget;
    list_ = new QVBoxLayout(listContent);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(0);
    // An always visible bar keeps the rows' width the same when a search shortens the list.
    scroll_ = verticalScroll(listContent, Qt::ScrollBarAlwaysOn);
    scroll_->setObjectName("languageList");
    frameLayout->addWidget(scroll_);
    page->addWidget(frame, 1);

    bottom_ = new QVBoxLayout;
    bottom_->setSpacing(0);
    page->addLayout(bottom_);

    connect(search_, &QLineEdit::textChanged, this, &LanguageStep::refresh);
    connect(&model_, &SetupModel::changed, this, &LanguageStep::refresh);
    Theme::watchAppearance(this, [this] { refresh(); });
    // Must follow the creation of search_, scroll_ and the three layouts, all of which refresh()
    // uses without a check.
    refresh();
    search_->setFocus();
}

// Rebuilds note, list and bottom in page order, each by clearing its layout first. It runs on each
// typed letter too, so it should only read the model; a write here could bring it back through the
// changed signal.
void LanguageStep::refresh() {
    using namespace LanguageChoices;
    setupparts::clear(note_);
    if (const auto note = computerNote(model_)) {
        // The gap is added with the note, so that without a note the layout takes no room.
        note_->addSpacing(10);
        note_->addWidget(notePanel("device-desktop", *note, Theme::amber.pastel, "computerNote"));
    }

    // The clicked row has the keyboard's focus; as the old rows go the focus runs down the list,
    // and the area scrolls after it. The list stays where the learner left it.
    const int scrolled = scroll_->verticalScrollBar()->value();
    setupparts::clear(list_);
    const QString query = search_->text();
    // Shown whatever the search says, so the current choice stays in sight. It has no click
    // handler because it is already chosen.
    if (const auto custom = customLanguage(model_)) {
        list_->addWidget(languageRow(*custom, "Typed in", true));
        list_->addWidget(divider());
    }
    for (const QString& name : matches(model_, query)) {
        SurfaceButton* row = languageRow(NativeNotes::endonyms().value(name), detail(model_, name), isSelected(model_, name));
        connect(row, &QAbstractButton::clicked, this, [this, name] {
            // The English flag has to go too: isSelected() and hint() test it first and would go
            // on showing English as the choice.
            model_.setNativeEnglish(false);
            model_.setLanguage(name);
        });
        list_->addWidget(row);
        list_->addWidget(divider());
    }
    if (const auto other = typed(query)) {
        SurfaceButton* row = languageRow("Use \u201C" + *other + "\u201D", "Another language", false);
        // Copies the text into the handler, as `other` ends with this block while the row lives
        // on.
        connect(row, &QAbstractButton::clicked, this, [this, value = *other] {
            model_.setNativeEnglish(false);
            model_.setLanguage(value);
            // Comes after the language is set. With the search empty, typed() offers nothing, and
            // the choice appears at the top as "Typed in".
            search_->clear();
        });
        list_->addWidget(row);
        list_->addWidget(divider());
    }
    // Added outside the filter, so English can be picked during any search.
    SurfaceButton* english = languageRow("English is my first language", "", model_.nativeEnglish());
    connect(english, &QAbstractButton::clicked, this, [this] { model_.pickEnglish(); });
    list_->addWidget(english);
    list_->addStretch(1);
    // New rows would show only once the events are handled, after the area has measured its
    // content without them and scrolled back to the top.
    for (int i = 0; i < list_->count(); ++i)
        if (QWidget* row = list_->itemAt(i)->widget()) row->show();
    // The bar limits the value to its range, so a list that has become shorter ends up at its new
    // bottom.
    scroll_->verticalScrollBar()->setValue(scrolled);

    setupparts::clear(bottom_);
    bottom_->addSpacing(8);
    bottom_->addWidget(notePanel("world", hint(model_), Theme::mint.pastel, "hint"));
    bottom_->addSpacing(12);
    QHBoxLayout* buttons = setupparts::buttonRow();
    if (!model_.nativeEnglish()) {
        auto* box = new QCheckBox(checkboxLabel(model_));
        box->setObjectName("explainInNative");
        box->setFont(Theme::roundedFont(12, Theme::Weight::bold));
        // Set before the signal is connected, so filling in the box does not write back to the
        // model.
        box->setChecked(model_.explainInNative());
        box->setEnabled(model_.languageChosen());
        connect(box, &QCheckBox::toggled, this, [this](bool on) { model_.setExplainInNative(on); });
        buttons->addWidget(box);
    }
    buttons->addStretch(1);
    auto* skip = new LinkAction("Skip");
    connect(skip, &QAbstractButton::clicked, this, [this] {
        // Skip drops any choice before completing the step, and it does not call saveLanguage().
        model_.setLanguage("");
        model_.setNativeEnglish(false);
        model_.completeStep();
    });
    buttons->addWidget(skip);
    StickerButton* next = setupparts::button("Continue", true);
    next->setEnabled(model_.languageChosen());
    connect(next, &QAbstractButton::clicked, this, [this] { model_.saveLanguage(); });
    buttons->addWidget(next);
    bottom_->addLayout(buttons);
    // Each refresh makes a new Continue button, so it must be registered again in place of the one
    // just cleared.
    defaultAction_.setButton(next);
}

}  // namespace quillmore
