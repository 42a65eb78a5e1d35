// One sentence for each set of uses.
#include "network/GoesOnline.h"

namespace quillmore::GoesOnline {

// Turns the build's abilities into fixed sentences, testing for both uses first because either
// single test would also match and leave the other use unmentioned.
QString sentence(Uses uses) {
    if (uses.modelDownload && uses.updates) return "Quillmore goes online only to download the AI model and updates.";
    if (uses.modelDownload) return "Quillmore goes online only to download the AI model.";
    if (uses.updates) return "Quillmore goes online only to check for updates and download them.";
    return "This build has no address to download the AI model or updates from, so Quillmore doesn't go online.";
}

// Only the model's readiness decides; the uses play no part.
QString checks(bool modelReady) {
    return modelReady ? "Checks run on the AI model on this computer."
                      : "Checks run on this computer, by the spelling and grammar rules.";
}

}  // namespace quillmore::GoesOnline
