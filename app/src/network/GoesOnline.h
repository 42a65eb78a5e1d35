// What this build goes online for and where the checks run, in the sentences the privacy pane and
// the "Network activity" page share: a build without a download address or an update feed never
// goes online by itself, and without the AI model the checks are the rules'.
#pragma once

#include <QString>

namespace quillmore::GoesOnline {

struct Uses {
    bool modelDownload = false;  // a download address, and no model named by the environment
    bool updates = false;        // an update feed
    bool any() const { return modelDownload || updates; }
};

// "Quillmore goes online only to download the AI model and updates.", or what this build does.
QString sentence(Uses uses);

// "Checks run on the AI model on this computer." while it is ready, else what runs them.
QString checks(bool modelReady);

}  // namespace quillmore::GoesOnline
