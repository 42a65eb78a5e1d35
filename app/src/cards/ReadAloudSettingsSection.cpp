// The voice is worked out again when the section is shown, when the accent changes and when the
// app becomes active again (a voice may have been installed meanwhile).
#include "cards/ReadAloudSettingsSection.h"

#include "preferences/Settings.h"
#include "ui/Controls.h"
#include "widgets/SettingsCaption.h"
#include "widgets/SettingsLabel.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmore {

namespace {

// The natural voices the help names for an accent.
QString betterVoices(SpeechAccent accent) {
    return accent == SpeechAccent::gb ? "mbrola-en1" : "mbrola-us1 or mbrola-us2";
}

// Returns exactly four texts, one for each label the constructor makes. showVoice() indexes this
// list by label, so a step added or removed here needs the same change in the constructor's loop.
QStringList stepTexts(SpeechAccent accent) {
    return {
        "Open your package manager, or a terminal for apt.",
        "Look for the packages named mbrola-\u2026 (they need mbrola).",
        QString("Install an English one (%1: %2). Other programs keep their own voices.")
            .arg(SpeechAccents::label(accent), betterVoices(accent)),
        "Come back here: Quillmore picks the new voice automatically.",
    };
}

}  // namespace

// Builds the widgets once; later updates only change their texts and visibility. No voice is
// looked up here: voice_ stays empty until refresh() runs, so the closing showVoice() shows
// "default" and the basic-voice caption.
ReadAloudSettingsSection::ReadAloudSettingsSection(Settings& settings, std::unique_ptr<Speaker> sample,
                                                   QWidget* parent)
    : QGroupBox("Read aloud", parent), settings_(settings), sample_(std::move(sample)) {
    auto* layout = new QVBoxLayout(this);

    auto* accentRow = new QHBoxLayout;
    accentRow->addWidget(new QLabel("Accent", this));
    accent_ = new QComboBox(this);
    // The items follow the order of SpeechAccents::all(), because showVoice() uses an accent's
    // position in that list as the item index. The raw value stored with each item is what goes to
    // the settings.
    for (SpeechAccent accent : SpeechAccents::all())
        accent_->addItem(SpeechAccents::label(accent), SpeechAccents::rawValue(accent));
    accentRow->addWidget(accent_);
    accentRow->addStretch(1);
    layout->addLayout(accentRow);

    auto* voiceRow = new QHBoxLayout;
    voiceLabel_ = new SettingsLabel(QString(), std::nullopt, this);
    voiceRow->addWidget(voiceLabel_, 0, Qt::AlignVCenter);
    voiceRow->addStretch(1);
    sampleButton_ = new StickerButton("Hear a Sample", StickerButtonStyle{.compact = true}, this);
    voiceRow->addWidget(sampleButton_, 0, Qt::AlignVCenter);
    layout->addLayout(voiceRow);

    helpToggle_ = new QToolButton(this);
    helpToggle_->setText("Get a more natural voice");
    helpToggle_->setCheckable(true);
    helpToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    helpToggle_->setArrowType(Qt::RightArrow);
    helpToggle_->setAutoRaise(true);
    layout->addWidget(helpToggle_);
    help_ = new QWidget(this);
    auto* helpLayout = new QVBoxLayout(help_);
    helpLayout->setContentsMargins(18, 0, 0, 0);
    helpLayout->setSpacing(6);
    auto* heading = new QLabel("Your distribution has free MBROLA voices:", help_);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(Theme::roundedFont(12, Theme::Weight::bold));
    helpLayout->addWidget(heading);
    for (int i = 0; i < 4; ++i) {
        stepLabels_.append(new SettingsCaption(QString(), Theme::inkSoft, help_));
        helpLayout->addWidget(stepLabels_.last());
    }
    helpLayout->addWidget(new SettingsCaption(
        "Can't find them? On Debian they are in the contrib and non-free sections.",
        Theme::inkSoft, help_));
    help_->hide();
    layout->addWidget(help_);

    // Opening only shows or hides the steps; their texts are kept current by showVoice() even
    // while they are hidden.
    connect(helpToggle_, &QToolButton::toggled, this, [this](bool open) {
        helpToggle_->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        help_->setVisible(open);
    });
    // Connected after the items are added, since adding the first item to an empty combo box
    // already changes its index and would overwrite the stored accent. The handler only writes the
    // setting; the display follows from the settings' changed signal.
    connect(accent_, &QComboBox::currentIndexChanged, this,
            [this](int index) { settings_.setSpeechAccent(accent_->itemData(index).toString()); });
    connect(sampleButton_, &QAbstractButton::clicked, this, [this] { sample_->speak(kSample); });
    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if (key == "speechAccent") refresh();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) refresh();
    });
    showVoice();
}

bool ReadAloudSettingsSection::isBasic() const { return !voice_ || voice_->quality == 1; }

QStringList ReadAloudSettingsSection::steps() const {
    QStringList out;
    for (SettingsCaption* step : stepLabels_) out << step->text();
    return out;
}

// Looks up the voice for the stored accent first, as showVoice() only displays what voice_ holds.
void ReadAloudSettingsSection::refresh() {
    voice_ = Speaker::bestVoice(sample_->synthesizer(), SpeechAccents::from(settings_.speechAccent()));
    showVoice();
}

void ReadAloudSettingsSection::showVoice() {
    const SpeechAccent accent = SpeechAccents::from(settings_.speechAccent());
    {
        // Without the blocker, setting the index in code would run the picker's handler and write
        // the setting back. The inner scope ends the blocking once the index is set.
        const QSignalBlocker quiet(accent_);
        accent_->setCurrentIndex(int(SpeechAccents::all().indexOf(accent)));
    }
    voiceLabel_->setTitle("Voice: " + (voice_ ? voice_->name : QString("default")));
    voiceLabel_->setCaption(isBasic() ? std::optional<QString>("A basic voice. An MBROLA one sounds more natural.")
                                      : std::nullopt);
    const QStringList texts = stepTexts(accent);
    // The number goes in first and the text last, so a percent sign within the text is not taken
    // for a placeholder. With i = 0 the label begins "1. Open your package manager".
    for (int i = 0; i < stepLabels_.size(); ++i) stepLabels_[i]->setText(QString("%1. %2").arg(i + 1).arg(texts[i]));
    helpToggle_->setVisible(isBasic());
    // The toggle keeps its checked state while it is hidden, so help that was open comes back open
    // when the voice is basic again.
    help_->setVisible(isBasic() && helpToggle_->isChecked());
}

void ReadAloudSettingsSection::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    refresh();
}

// Leaving the section ends a sample that is still being read.
void ReadAloudSettingsSection::hideEvent(QHideEvent* event) {
    QGroupBox::hideEvent(event);
    sample_->stop();
}

}  // namespace quillmore
