// The update feed our updater reads: a JSON document listing published versions,
//   {"updates": [{"version": "57", "displayVersion": "0.1.57", "url": "https://…/Quillmore-0.1.57.tar.gz",
//                 "length": 31457280, "signature": "<base64 Ed25519 signature of the file>",
//                 "notes": "What is new, as plain text."}]}
// and how versions compare. An entry without a version, a secure address or a signature is skipped.
#pragma once

#include "platform/UpdateFramework.h"

#include <QByteArray>

#include <optional>

namespace quillmore::UpdateFeed {

// The entries of a feed; none (with the reason in `error`) when the document is not a feed.
std::optional<QList<UpdateItem>> parse(const QByteArray& document, const QUrl& feed, QString* error);

// Versions compare part by part at the dots, numbers as numbers ("1.10" after "1.9"), other
// parts as text; a missing part counts as less ("1.2" before "1.2.1"). Negative, 0 or positive.
int compareVersions(const QString& a, const QString& b);

// The newest entry newer than `current`, if there is one.
std::optional<UpdateItem> newest(const QList<UpdateItem>& items, const QString& current);

// https, or plain http to this machine only.
bool isSecureAddress(const QUrl& address);

}  // namespace quillmore::UpdateFeed
