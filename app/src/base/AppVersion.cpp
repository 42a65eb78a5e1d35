// Fallbacks for a dictionary without version keys, and the one-time read of this build's.
#include "base/AppVersion.h"

#include "base/AppInfo.h"

namespace quillmore {
namespace {

// Builds the version strings from an information dictionary, with a separate fallback for each
// value, and keeps one set for the running build. The AppVersion functions return references into
// statics filled on first use.
QString orFallback(const QVariantMap& info, const char* key, const char* fallback) {
    return AppInfo::text(info, key).value_or(fallback);
}

const VersionStrings& current() {
    static const VersionStrings strings = VersionStrings::from(AppInfo::info());
    return strings;
}

}  // namespace

QString VersionStrings::full() const { return shortVersion + " (build " + build + ", " + commit + ")"; }

VersionStrings VersionStrings::from(const QVariantMap& info) {
    return {orFallback(info, AppInfo::shortVersionKey, "dev"), orFallback(info, AppInfo::buildKey, "?"),
            orFallback(info, AppInfo::commitKey, "?")};
}

namespace AppVersion {

const QString& shortVersion() { return current().shortVersion; }
const QString& build() { return current().build; }
const QString& commit() { return current().commit; }
const QString& full() {
    // VersionStrings::full makes a new string on every call, so the result needs a static of its
    // own for the returned reference to stay valid.
    static const QString text = current().full();
    return text;
}

}  // namespace AppVersion
}  // namespace quillmore
