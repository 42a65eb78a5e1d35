// Tone names as the engine and the settings file spell them, and the tone of each application.
#include "preferences/Tone.h"

#include "platform/Workspace.h"
#include "preferences/KnownApps.h"
#include "preferences/Settings.h"

namespace quillmore {

QString rawValue(Tone tone) {
    switch (tone) {
        case Tone::casual: return "casual";
        case Tone::neutral: return "neutral";
        case Tone::formal: return "formal";
    }
    // Reached only by a value cast from outside the enum; the switch names every tone and has no
    // default, so a compiler can warn when a new one is left out.
    return "neutral";
}

// Compares against rawValue, so the spellings live in one place. A new tone must also be added to
// allTones, or its stored text would not be recognised.
std::optional<Tone> toneFromRaw(const QString& raw) {
    for (Tone t : allTones)
        if (rawValue(t) == raw) return t;
    return std::nullopt;
}

QString toneName(Tone tone) {
    switch (tone) {
        case Tone::casual: return "Casual";
        case Tone::neutral: return "Neutral";
        case Tone::formal: return "Formal";
    }
    return "Neutral";
}

Tone defaultTone(const QString& app) { return KnownApps::defaultTones().value(app, Tone::neutral); }

// --- Per-application tone in the settings store ----------------------------------------------

QString Settings::tone(const std::optional<QString>& app) const {
    if (!app) return "neutral";
    // A stored text that is no tone is passed over for the default, so callers receive a valid raw
    // value.
    if (auto chosen = appTones_.find(*app); chosen != appTones_.end() && toneFromRaw(*chosen)) return *chosen;
    return rawValue(defaultTone(*app));
}

void Settings::setTone(Tone tone, const QString& app) {
    QHash<QString, QString> tones = appTones_;
    // Choosing the default removes the entry instead of storing it, so the application goes on
    // following its built-in default.
    if (tone == defaultTone(app))
        tones.remove(app);
    else
        tones.insert(app, rawValue(tone));
    setAppTones(tones);
}

QString Settings::appName(const QString& app, Workspace& workspace) {
    for (const RunningApplication& running : workspace.runningApplications())
        if (running.identifier == app) {
            if (!running.name.isEmpty()) return running.name;
            // A running application without a name still gets a chance in the installed list
            // below; the identifier is the last resort.
            break;
        }
    if (auto installed = workspace.installedApplication(app); installed && !installed->name.isEmpty())
        return installed->name;
    return app;
}

}  // namespace quillmore
