/*
 * Tells the missing-model error apart by a case-sensitive substring match.
 */
#include "engine/NoModel.h"

namespace quillmore::nomodel {

bool isNoModel(const QString& engineError) { return engineError.contains("no model configured"); }

}  // namespace quillmore::nomodel
