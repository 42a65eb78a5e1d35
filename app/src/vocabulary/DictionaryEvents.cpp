/*
 * Creates the one notifier on first use and hands callers that same object.
 */
#include "vocabulary/DictionaryEvents.h"

namespace quillmore {

DictionaryEvents& DictionaryEvents::shared() {
    static DictionaryEvents events;
    return events;
}

}  // namespace quillmore
