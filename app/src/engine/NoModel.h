// What the cards say while no language model is set up, in one text for the explain card and the
// issue card's explanation, with where to read how to add one (until the app has a model pane).
#pragma once

#include <QString>

namespace quillmore::nomodel {

// The engine's error names its model status; this one means no model was ever given.
bool isNoModel(const QString& engineError);

inline const QString kMessage = QString::fromUtf8(
    "No local AI model is set up yet. To add one, see \u201cThe language model\u201d in the "
    "README.");

}  // namespace quillmore::nomodel
