// The setup's steps, moves and saving.
#include "onboarding/SetupModel.h"

#include "learner/NativeNotes.h"
#include "preferences/Settings.h"

#include <QLocale>

namespace quillmore {

SetupModel::SetupModel(Settings& settings, const QStringList& preferredLanguages, QObject* parent)
    : QObject(parent), settings_(settings) {
    // The first tag that names a known language wins; if none does, macLanguage_ stays unset and
    // reset() starts with an empty language.
    for (const QString& tag : preferredLanguages)
        if (auto name = NativeNotes::canonicalLanguage(tag)) {
            macLanguage_ = name;
            break;
        }
}

QStringList SetupModel::systemLanguages() {
    QStringList tags;
    for (QString tag : QLocale::system().uiLanguages()) {
        // pt_BR.UTF-8@euro names Portuguese as pt_BR does.
        for (QChar cut : {QChar('@'), QChar('.')})
            if (const qsizetype at = tag.indexOf(cut); at >= 0) tag.truncate(at);
        // A tag that was nothing but a suffix is empty by now and is left out.
        if (!tag.isEmpty()) tags.append(tag);
    }
    return tags;
}

// Strips spaces and tabs at both ends, while line breaks stay. Text of blanks alone gives an empty
// string.
QString SetupModel::trimmed(const QString& text) {
    const auto blank = [](QChar c) { return c == ' ' || c == '\t'; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text[start])) ++start;
    while (end > start && blank(text[end - 1])) --end;
    return text.mid(start, end - start);
}

void SetupModel::setStep(Step step) {
    // Setting the current step again emits nothing, which is why reset() emits stepChanged itself.
    if (step_ == step) return;
    step_ = step;
    emit changed();
    emit stepChanged(step);
}

void SetupModel::markDone(Step step) {
    if (done_.contains(step)) return;
    done_.insert(step);
    emit changed();
}

void SetupModel::setDone(const QSet<Step>& done) {
    if (done_ == done) return;
    done_ = done;
    emit changed();
}

void SetupModel::setAccess(Access access) {
    if (access_ == access) return;
    access_ = access;
    emit changed();
}

void SetupModel::setLanguage(const QString& language) {
    if (language_ == language) return;
    language_ = language;
    emit changed();
}

void SetupModel::setNativeEnglish(bool value) {
    if (nativeEnglish_ == value) return;
    nativeEnglish_ = value;
    emit changed();
}

void SetupModel::setExplainInNative(bool value) {
    if (explainInNative_ == value) return;
    explainInNative_ = value;
    emit changed();
}

void SetupModel::setLevel(const QString& code) {
    if (level_ == code) return;
    level_ = code;
    emit changed();
}

void SetupModel::setLevelCheck(const std::optional<LevelCheck>& check) {
    // Compares the whole check, its index, pick and score, so an edit without effect emits no
    // signal.
    if (levelCheck_ == check) return;
    levelCheck_ = check;
    emit changed();
}

void SetupModel::reset(const QList<Step>& steps, bool trusted) {
    steps_ = steps;
    // An empty run still needs a step to show; advance() and back() then do nothing, as the step
    // isn't in the list.
    const Step first = steps.isEmpty() ? Step::language : steps.first();
    done_ = trusted ? QSet<Step>{Step::access} : QSet<Step>{};
    access_ = trusted ? Access::granted : Access::why;
    const QString saved = settings_.nativeLanguage();
    // A saved language comes before the one found from the preferred languages.
    language_ = !saved.isEmpty() ? saved : macLanguage_.value_or(QString());
    nativeEnglish_ = false;
    explainInNative_ = settings_.explainInNativeLanguage();
    level_ = settings_.level();
    levelCheck_.reset();
    // Assigned directly and last, so that both signals go out once all the state is in place.
    step_ = first;
    emit changed();
    // A new run shows its first page anew, even when it is the page shown.
    emit stepChanged(first);
}

void SetupModel::advance() {
    const qsizetype at = steps_.indexOf(step_);
    if (at < 0) return;
    // Looks forward only and skips done steps: from level in language, level, access with access
    // done, it goes to finish(), even if language is still open.
    for (qsizetype i = at + 1; i < steps_.size(); ++i)
        if (!done_.contains(steps_[i])) {
            setStep(steps_[i]);
            return;
        }
    finish();
}

void SetupModel::back() {
    const qsizetype at = steps_.indexOf(step_);
    // Nothing lies before the first step, and an unlisted step gives -1.
    if (at <= 0) return;
    go(steps_[at - 1]);
}

void SetupModel::go(Step target) {
    // Moving by back() or a direct jump drops a running check.
    setLevelCheck(std::nullopt);
    // Coming back to an access step that was asked for but not granted starts it again from its
    // explanation.
    if (target == Step::access && access_ == Access::switchOn && !done_.contains(Step::access)) setAccess(Access::why);
    setStep(target);
}

bool SetupModel::canVisit(Step target) const {
    const qsizetype to = steps_.indexOf(target);
    const qsizetype at = steps_.indexOf(step_);
    if (to < 0 || at < 0) return false;
    // Steps up to the current one are open, and later ones once they are done.
    return to <= at || done_.contains(target);
}

void SetupModel::saveLanguage() {
    // English as the native language is stored as an empty string.
    const QString value = nativeEnglish_ ? QString() : trimmed(language_);
    settings_.setNativeLanguage(value);
    // Explaining in the native language makes no sense without one, so the setting is forced off
    // when the value is empty.
    settings_.setExplainInNativeLanguage(explainInNative_ && !value.isEmpty());
    completeStep();
}

void SetupModel::saveLevel() {
    settings_.setLevel(level_);
    // Cleared before the step changes, so a later return to this step shows the cards.
    setLevelCheck(std::nullopt);
    completeStep();
}

void SetupModel::pickEnglish() {
    // The fields are set directly rather than through their setters, so listeners get one signal
    // with all three changed.
    language_.clear();
    nativeEnglish_ = true;
    explainInNative_ = false;
    emit changed();
}

void SetupModel::completeStep() {
    // Marks the last step too, which closed() in the controller relies on when it looks at
    // language and level.
    markDone(step_);
    advance();
}

bool SetupModel::languageChosen() const { return nativeEnglish_ || !trimmed(language_).isEmpty(); }

QString SetupModel::languageName() const {
    if (nativeEnglish_) return "English";
    const QString typed = trimmed(language_);
    // A name that isn't recognised is shown as typed, without its outer blanks.
    return NativeNotes::canonicalLanguage(typed).value_or(typed);
}

}  // namespace quillmore
