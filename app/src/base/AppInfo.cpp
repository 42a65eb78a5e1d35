// The build fills the dictionary through compile definitions of this file alone (see the app's
// CMakeLists.txt), so a new commit recompiles nothing else.
#include "base/AppInfo.h"

namespace quillmore::AppInfo {

const QVariantMap& info() {
    static const QVariantMap dictionary = [] {
        QVariantMap values;
        const std::pair<const char*, const char*> fixed[] = {
            {shortVersionKey, QUILLMORE_INFO_VERSION},   {buildKey, QUILLMORE_INFO_BUILD},
            {commitKey, QUILLMORE_INFO_COMMIT},          {devLogDirKey, QUILLMORE_INFO_DEV_LOG_DIR},
            {updateFeedKey, QUILLMORE_INFO_UPDATE_FEED}, {updatePublicKeyKey, QUILLMORE_INFO_UPDATE_KEY},
            {downloadBaseKey, QUILLMORE_INFO_DOWNLOAD_BASE},
        };
        for (const auto& [key, value] : fixed)
            if (*value) values.insert(key, QString::fromUtf8(value));
        return values;
    }();
    return dictionary;
}

std::optional<QString> text(const QVariantMap& info, const char* key) {
    const QVariant value = info.value(key);
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

}  // namespace quillmore::AppInfo
