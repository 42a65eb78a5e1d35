// The state of the first-run setup: the steps of this run, the current one, those done, the
// state of the Accessibility step and the learner's answers, with the moves between steps and
// the saving of the native language and the level. The setup window and every step read it and
// change it; the setup controller installs its actions and resets it for each run. Main thread.
#pragma once

#include "onboarding/LevelCheck.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quillmore {

class Settings;

class SetupModel : public QObject {
    Q_OBJECT

public:
    enum class Step { language, level, access, tryIt, shortcuts };
    static inline const QList<Step> kAllSteps = {Step::language, Step::level, Step::access, Step::tryIt,
                                                 Step::shortcuts};
    enum class Access {
        why,       // nothing asked yet
        switchOn,  // asked; waiting for the accessibility service to come on
        granted,
    };

    // `preferredLanguages`: the system's, in order; the first that names a supported native
    // language is the computer's language.
    SetupModel(Settings& settings, const QStringList& preferredLanguages, QObject* parent = nullptr);

    // The system's preferred languages as language tags, without ".encoding" or "@modifier".
    static QStringList systemLanguages();
    // Spaces and tabs removed at both ends; line breaks stay.
    static QString trimmed(const QString& text);

    const QList<Step>& steps() const { return steps_; }
    Step step() const { return step_; }
    const QSet<Step>& done() const { return done_; }
    bool isDone(Step step) const { return done_.contains(step); }
    Access access() const { return access_; }
    const QString& language() const { return language_; }
    bool nativeEnglish() const { return nativeEnglish_; }
    bool explainInNative() const { return explainInNative_; }
    const QString& level() const { return level_; }
    const std::optional<LevelCheck>& levelCheck() const { return levelCheck_; }
    const std::optional<QString>& macLanguage() const { return macLanguage_; }
    Settings& settings() const { return settings_; }

    void setStep(Step step);
    void markDone(Step step);
    void setDone(const QSet<Step>& done);
    void setAccess(Access access);
    void setLanguage(const QString& language);
    void setNativeEnglish(bool value);
    void setExplainInNative(bool value);
    void setLevel(const QString& code);
    void setLevelCheck(const std::optional<LevelCheck>& check);

    void reset(const QList<Step>& steps, bool trusted);
    // To the first later step not done; the end of the setup when there is none.
    void advance();
    void back();
    void go(Step target);
    bool canVisit(Step target) const;
    void saveLanguage();
    void saveLevel();
    void pickEnglish();
    // A step that ends without saving anything: it counts as done, and the setup moves on.
    void completeStep();

    bool languageChosen() const;
    QString languageName() const;

    // Installed by the setup controller.
    std::function<void()> requestAccess = [] {};
    std::function<void()> openSettings = [] {};
    std::function<void()> showMenu = [] {};
    std::function<void()> finish = [] {};

signals:
    // Any field changed.
    void changed();
    // The current step is another one, or a new run has begun.
    void stepChanged(SetupModel::Step step);

private:
    Settings& settings_;
    QList<Step> steps_ = kAllSteps;
    Step step_ = Step::language;
    QSet<Step> done_;
    Access access_ = Access::why;
    QString language_;
    bool nativeEnglish_ = false;
    bool explainInNative_ = false;
    QString level_ = "B1";
    std::optional<LevelCheck> levelCheck_;
    std::optional<QString> macLanguage_;
};

inline size_t qHash(SetupModel::Step step, size_t seed = 0) { return ::qHash(int(step), seed); }

}  // namespace quillmore
