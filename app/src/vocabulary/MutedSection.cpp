// Sorting compares Unicode scalar values of the NFC forms, the order a person reading the
// code points expects, not the UTF-16 order that would put U+E000..U+FFFF after emoji.
#include "vocabulary/MutedSection.h"

#include "engine/Models.h"
#include "preferences/Settings.h"
#include "ui/Controls.h"
#include "ui/TextLabels.h"
#include "vocabulary/SettingsLists.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmore {
namespace {

// The scalar value at `at`, stepping past it.
char32_t nextScalar(const QString& text, qsizetype& at) {
    // `at` must be below the text's size on entry. It moves by two units for a surrogate pair and
    // by one otherwise, so an unpaired surrogate comes back as its own value and the walk still
    // ends.
    const QChar unit = text[at++];
    if (unit.isHighSurrogate() && at < text.size() && text[at].isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text[at++]);
    return unit.unicode();
}

// Code-point order of two texts.
int compareScalars(const QString& a, const QString& b) {
    // Each text has its own cursor, since the same number of characters can take a different
    // number of units in each.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = nextScalar(a, i);
        const char32_t y = nextScalar(b, j);
        if (x != y) return x < y ? -1 : 1;
    }
    // At least one text has run out here. The one with units left sorts later, so "ab" against
    // "abc" gives 0 - 1 = -1, and equal texts give 0.
    return int(i < a.size()) - int(j < b.size());
}

// With this, an é typed as one code point and an é typed as e plus U+0301 compare equal.
QString composed(const QString& text) { return text.normalized(QString::NormalizationForm_C); }

// A small filled circle in the strong colour of a category's hue.
class HueDot final : public QWidget {
public:
    HueDot(const QString& category, QWidget* parent) : QWidget(parent), category_(category) { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The hue is looked up at each paint, not kept, so a repaint takes whatever colour is
        // current then.
        painter.setBrush(Theme::hueForCategory(category_).strong.current());
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QString category_;
};

// Adds an empty line to the end of the parent's layout, which then owns it. The parent must
// already have a box layout, because the cast is not checked.
QHBoxLayout* row(QWidget* parent) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    static_cast<QBoxLayout*>(parent->layout())->addLayout(line);
    return line;
}

}  // namespace

MutedSection::Rule MutedSection::Rule::of(const QString& key) {
    // This is the result for a key without a bar: the whole key serves as the word and the title
    // stays empty.
    Rule rule{key, std::nullopt, key, QString()};
    const qsizetype bar = key.indexOf('|');
    if (bar < 0) return rule;
    rule.category = key.left(bar);
    // Only the first bar splits, so "a|b|c" gives category "a" and word "b|c".
    rule.word = key.mid(bar + 1);
    rule.title = Issue::title(*rule.category);
    return rule;
}

QString MutedSection::Rule::label() const {
    const QString quoted = "\u201C" + word + "\u201D";
    return title.isEmpty() ? quoted : title + ": " + quoted;
}

QString MutedSection::Rule::searchText() const { return title + ' ' + word; }

// A QSet has no order of its own, so the rows would move about between rebuilds without this sort.
// The composed title and word are worked out once per rule here, not again in each comparison.
QList<MutedSection::Rule> MutedSection::sortedRules(const QSet<QString>& ignored) {
    struct Keyed {
        Rule rule;
        QString title;
        QString word;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(ignored.size());
    for (const QString& key : ignored) {
        Rule rule = Rule::of(key);
        keyed.push_back({rule, composed(rule.title), composed(rule.word)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // The word decides only between equal titles. Rules without a category have an empty title
        // and so come before the titled ones.
        if (const int byTitle = compareScalars(a.title, b.title)) return byTitle < 0;
        return compareScalars(a.word, b.word) < 0;
    });
    QList<Rule> out;
    out.reserve(qsizetype(keyed.size()));
    for (Keyed& k : keyed) out << std::move(k.rule);
    return out;
}

QStringList MutedSection::sortedCategories(const QSet<QString>& muted) {
    QStringList out(muted.begin(), muted.end());
    // The order is that of the stored category keys, not of the titles the rows show.
    std::sort(out.begin(), out.end(),
              [](const QString& a, const QString& b) { return compareScalars(composed(a), composed(b)) < 0; });
    return out;
}

QList<MutedSection::Rule> MutedSection::shownRules(const QList<Rule>& rules, const QString& filter) {
    const QString trimmed = SettingsLists::trimmedFilter(filter);
    // A filter of nothing but blanks counts as no filter and keeps the whole list.
    if (trimmed.isEmpty()) return rules;
    QList<Rule> out;
    for (const Rule& rule : rules)
        if (SettingsLists::matches(rule.searchText(), trimmed)) out << rule;
    return out;
}

MutedSection::MutedSection(Settings& settings, QWidget* parent) : QGroupBox("Muted", parent), settings_(settings) {
    layout_ = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    header->addStretch(1);
    unmuteAll_ = new LinkAction("Un-mute all", this);
    header->addWidget(unmuteAll_);
    layout_->addLayout(header);
    filter_ = new QLineEdit(this);
    layout_->addWidget(filter_);

    // This button is not among the rows that rebuild() replaces, so it outlives a rebuild set off
    // by the first of the two calls.
    connect(unmuteAll_, &QAbstractButton::clicked, this, [this] {
        settings_.setIgnored({});
        settings_.setMutedCategories({});
    });
    connect(filter_, &QLineEdit::textChanged, this, [this] { rebuild(); });
    // The row buttons only write to the settings. The list itself is redrawn from here, whether
    // the change came from a row or from elsewhere.
    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if (key == "ignored" || key == "mutedCategories") rebuild();
    });
    rebuild();
}

void MutedSection::rebuild() {
    const QList<Rule> rules = sortedRules(settings_.ignored());
    const QStringList categories = sortedCategories(settings_.mutedCategories());
    const qsizetype total = rules.size() + categories.size();
    // With a single entry, that entry's own link already does the same job.
    unmuteAll_->setVisible(total >= 2);
    // The count is of all rules, not of those matching, so the field does not vanish while typing
    // narrows the list.
    filter_->setVisible(rules.size() >= kFilterFrom);
    filter_->setPlaceholderText(QString("Filter %1 rules").arg(rules.size()));

    // A row's own button may be what changed the settings: the old rows go once it has returned.
    for (QWidget* old : {content_, rules_}) {
        // Both pointers are null on the first call, from the constructor.
        if (!old) continue;
        layout_->removeWidget(old);
        // deleteLater() waits for the event loop, so without hiding them the old rows would stay
        // visible over the new ones until then.
        old->hide();
        old->deleteLater();
    }
    content_ = new QWidget(this);
    new QVBoxLayout(content_);
    content_->layout()->setContentsMargins(0, 0, 0, 0);
    // Index 1 lies between the header and the filter field. The rules are appended instead, which
    // puts them under the field.
    layout_->insertWidget(1, content_);
    rules_ = new QWidget(this);
    new QVBoxLayout(rules_);
    rules_->layout()->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(rules_);

    if (total == 0)
        content_->layout()->addWidget(
            plainLabel("Nothing muted. \u201CNever flag this\u201D on a suggestion, or \u201CStop flagging\u201D in "
                       "Insights, adds it here.",
                       12, Theme::Weight::medium, Theme::inkSoft));
    // Category rows are neither filtered nor cut; both apply to the rules only.
    for (const QString& category : categories) {
        QHBoxLayout* line = row(content_);
        line->addWidget(new Tag("all", Theme::hueForCategory(category).pastel, Theme::ink, content_), 0, Qt::AlignVCenter);
        line->addWidget(plainLabel(Issue::title(category) + " suggestions", 13, Theme::Weight::bold, Theme::ink, false),
                        0, Qt::AlignVCenter);
        line->addStretch(1);
        auto* turnOn = new LinkAction("Turn on", content_);
        line->addWidget(turnOn, 0, Qt::AlignVCenter);
        connect(turnOn, &QAbstractButton::clicked, this, [this, category] {
            // The set is read again at the click, so changes made since the row was drawn are
            // kept.
            QSet<QString> muted = settings_.mutedCategories();
            muted.remove(category);
            settings_.setMutedCategories(muted);
        });
    }

    const QList<Rule> shown = shownRules(rules, filter_->text());
    for (const Rule& rule : shown.mid(0, kListCut)) {
        QHBoxLayout* line = row(rules_);
        // A key without a category has no hue of its own, so the key itself is passed for the
        // lookup.
        line->addWidget(new HueDot(rule.category.value_or(rule.key), rules_), 0, Qt::AlignVCenter);
        line->addWidget(new ElidedLabel(rule.label(), 13, Theme::Weight::semibold, Theme::ink, Qt::ElideRight, rules_), 1,
                        Qt::AlignVCenter);
        auto* unmute = new LinkAction("Un-mute", rules_);
        line->addWidget(unmute, 0, Qt::AlignVCenter);
        // The lambda needs its own copy of the key, because `rule` refers to a list that is gone
        // once rebuild() returns.
        const QString key = rule.key;
        connect(unmute, &QAbstractButton::clicked, this, [this, key] {
            QSet<QString> ignored = settings_.ignored();
            ignored.remove(key);
            settings_.setIgnored(ignored);
        });
    }
    // The note gets the number left out: three matches more than kListCut give 3.
    if (shown.size() > kListCut) rules_->layout()->addWidget(moreNote(int(shown.size()) - kListCut));
}

}  // namespace quillmore
