// The app's information dictionary: facts fixed when the app was built (version, build number,
// source commit, update feed, model service, developer log folder), as the app bundle's property list holds them
// on other systems. Keys are the dictionary's own; a key without a value at build time is absent.
#pragma once

#include <QVariantMap>

#include <optional>

namespace quillmore::AppInfo {

// Keys of the dictionary.
inline constexpr const char* shortVersionKey = "CFBundleShortVersionString";
inline constexpr const char* buildKey = "CFBundleVersion";
inline constexpr const char* commitKey = "QuillmoreCommit";
inline constexpr const char* devLogDirKey = "QuillmoreDevLogDir";
// The address of the update feed; without it the updater stays off.
inline constexpr const char* updateFeedKey = "QuillmoreUpdateFeed";
// The model service's base address; without it (and without QUILLMORE_DOWNLOAD_BASE) no model
// is downloaded.
inline constexpr const char* downloadBaseKey = "QuillmoreDownloadBase";
// The Ed25519 public key (base64) that every update's signature must verify against.
inline constexpr const char* updatePublicKeyKey = "QuillmoreUpdatePublicKey";

// The dictionary of this build, made once.
const QVariantMap& info();

// The value under `key` when it is a text; none when it is missing or of another type.
std::optional<QString> text(const QVariantMap& info, const char* key);

}  // namespace quillmore::AppInfo
