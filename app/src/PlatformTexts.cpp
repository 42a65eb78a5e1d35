// Each row: the text as written for the Mac, and as this app shows it.
#include "PlatformTexts.h"

#include <cstring>

namespace quillmore::PlatformTexts {
namespace {

// Replaces texts that speak of a Mac with wording for this app, looking up the whole string in a
// small table and passing anything else through unchanged.
const struct {
    const char* mac;
    const char* shown;
} kTexts[] = {
    {"The website counts update checks per day to know how many Macs run Quillmore. It doesn't keep your IP "
     "address or anything that identifies this Mac.",
     "The website counts update checks per day to know how many computers run Quillmore. It doesn't keep your IP "
     "address or anything that identifies this computer."},
    {"You started this check, so the website doesn't count this Mac twice today",
     "You started this check, so the website doesn't count this computer twice today"},
    {"Open Quillmore when I log in, so it\u2019s ready after the Mac starts",
     "Open Quillmore when I log in, so it\u2019s ready after the computer starts"},
};

}  // namespace

QString forLinux(const char* text) {
    // The match is exact, byte for byte: a text edited at its caller but not in the mac column
    // falls through and is shown in its Mac wording. The text must not be null.
    for (const auto& row : kTexts)
        if (std::strcmp(row.mac, text) == 0) return QString::fromUtf8(row.shown);
    return QString::fromUtf8(text);
}

}  // namespace quillmore::PlatformTexts
