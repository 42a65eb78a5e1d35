// The catalog side of the model downloader: the catalog's format, the service's addresses, the
// fetch and its cache, and the rules that pick the wanted model and the installed model file.
#include "settings/ModelDownload.h"

#include "base/AppInfo.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/RequestLog.h"
#include "preferences/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>

#include <nlohmann/json.hpp>

namespace quillmore {
namespace {

// Turns the server's catalog into a list of models and works out which of them this computer
// should have. fetchManifest() gets the JSON and decodeManifest() checks it; a list with entries
// replaces catalog_ and is written to the data folder, where loadCachedCatalog() finds it at the
// next construction. The choosing rules are static functions of the catalog, the choice and the
// memory, so they can be asked again whenever one of these changes. The network addresses are
// built on baseURL(), and without one nothing is fetched.
constexpr const char* kCatalogFile = "models-manifest.json";

using json = nlohmann::json;
using Model = ModelDownload::Model;
using CatalogReader = BasicJsonReader<json>;

std::optional<Model> readModel(const json& value, const QString& path, QString* error) {
    static const QList<JsonField<Model, json>> fields{
        field("id", &Model::id),
        {"file",
         [](CatalogReader& r, Model& out) {
             out.file = r.text("file");
             // The name is later joined to the models folder, so it must not carry a path. The
             // rule is applied only to a name that was read without error.
             if (r.ok() && !ModelDownload::isPlainFileName(out.file)) r.fail("file", "is not a plain file name");
         }},
        field("label", &Model::label),
        {"bytes",
         [](CatalogReader& r, Model& out) {
             out.bytes = r.integer("bytes");
             // Zero passes; fraction() guards against dividing by it.
             if (r.ok() && out.bytes < 0) r.fail("bytes", "is negative");
         }},
        field("sha256", &Model::sha256),
        field("minMemoryGB", &Model::minMemoryGB),
        field("ramGB", &Model::ramGB),
    };
    return readRecord(value, path, error, fields);
}

bool isLoopback(const QString& host) {
    if (host.compare("localhost", Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The base address's path with exactly one "/" before `tail` (already encoded).
QUrl appended(const QUrl& base, const QString& tail) {
    // Base paths "/app" and "/app/" both lead to "/app/download/models/manifest.json". Taking the
    // path encoded keeps the escapes it already has.
    QString path = base.path(QUrl::FullyEncoded);
    if (!path.endsWith('/')) path += '/';
    QUrl url = base;
    // TolerantMode reads "%20" in the path as an escape; the default mode would encode its percent
    // sign once more.
    url.setPath(path + tail, QUrl::TolerantMode);
    return url;
}

}  // namespace

std::optional<QString> ModelDownload::Model::ramText() const {
    if (!ramGB) return std::nullopt;
    return "about " + decimal(*ramGB) + " GB of memory";
}

// One decimal in the user's locale, without a trailing zero. In an English locale 2.5 stays "2.5",
// 3 gives "3.0" and then "3", and 2.96 rounds to "3.0" and also ends as "3".
QString ModelDownload::decimal(double value) {
    const QLocale locale;
    QString text = locale.toString(value, 'f', 1);
    if (text.endsWith(locale.zeroDigit())) {
        // Cut by the length of the locale's own digit, which can take more than one UTF-16 unit.
        text.chop(locale.zeroDigit().size());
        text.chop(locale.decimalPoint().size());
    }
    return text;
}

std::optional<QUrl> ModelDownload::baseURL() {
    return baseURLFrom(qEnvironmentVariableIsSet("QUILLMORE_DOWNLOAD_BASE")
                           ? std::optional(qEnvironmentVariable("QUILLMORE_DOWNLOAD_BASE"))
                           : std::nullopt,
                       AppInfo::text(AppInfo::info(), AppInfo::downloadBaseKey));
}

std::optional<QUrl> ModelDownload::baseURLFrom(const std::optional<QString>& environment,
                                                 const std::optional<QString>& build) {
    // An environment value that is set but empty counts as unset and leaves the build's address in
    // force. One that is filled in but unusable does not fall back: the result is then no address.
    const std::optional<QString>& chosen = environment && !environment->isEmpty() ? environment : build;
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    const QUrl url(*chosen, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != "https" && scheme != "http")) return std::nullopt;
    // Plain http only to this computer: a model from anywhere else must come over TLS.
    if (scheme == "http" && !isLoopback(url.host())) return std::nullopt;
    return url;
}

QUrl ModelDownload::catalogAddress(const QUrl& base) { return appended(base, "download/models/manifest.json"); }

QUrl ModelDownload::pageAddress(const QUrl& base, const QString& page) { return appended(base, page); }

QUrl ModelDownload::fileAddress(const QUrl& base, const QString& file) {
    // The name is encoded before it joins the path, so a "?" or "#" in it does not begin a query
    // or fragment, and "a b" becomes "a%20b".
    return appended(base, "download/models/" + QString::fromLatin1(QUrl::toPercentEncoding(file)));
}

// Rounds up to whole GiB, because MemTotal leaves out what the kernel keeps for itself: 16000000
// kB is about 15.3 GiB and counts as 16. A missing or unreadable line gives 0, with which pick()
// tends to the smallest model.
qint64 ModelDownload::memoryGBFromMeminfo(const QByteArray& meminfo) {
    for (const QByteArray& line : meminfo.split('\n')) {
        if (!line.startsWith("MemTotal:")) continue;
        // The label "MemTotal:" is nine characters long. simplified() folds the padding after it,
        // so the number is the first field.
        const QList<QByteArray> fields = line.mid(9).simplified().split(' ');
        bool ok = false;
        const qint64 kilobytes = fields.value(0).toLongLong(&ok);
        if (!ok || kilobytes < 0) return 0;
        const qint64 gib = qint64(1) << 30;
        return (kilobytes * 1024 + gib - 1) >> 30;
    }
    return 0;
}

qint64 ModelDownload::memoryGB() {
    // Worked out at the first call and kept for the life of the process, a 0 from a failed read
    // included.
    static const qint64 memory = [] {
        QFile meminfo("/proc/meminfo");
        if (!meminfo.open(QIODevice::ReadOnly)) return qint64(0);
        return memoryGBFromMeminfo(meminfo.readAll());
    }();
    return memory;
}

bool ModelDownload::modelOverridden() { return !qEnvironmentVariable("QUILLMORE_MODEL").isEmpty(); }

bool ModelDownload::isPlainFileName(const QString& name) {
    // These cases keep the joined path directly inside the models folder.
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/')) return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control) return false;
    return !name.endsWith(".part") && !name.endsWith(".download");
}

// An error noted by the reader refuses the whole catalog, not just one entry. An empty list is no
// error here; fetchManifest() turns it down itself.
std::optional<QList<ModelDownload::Model>> ModelDownload::decodeManifest(const QByteArray& bytes) {
    if (bytes.size() > kMaxCatalogBytes) return std::nullopt;
    const auto document = parseJson(bytes);
    if (!document) return std::nullopt;
    auto reader = CatalogReader::of(*document, "");
    QList<Model> models = reader.list<Model>("models", readModel);
    if (!reader.ok()) return std::nullopt;
    return models;
}

// Picks the highest minMemoryGB that fits, and the lowest of the catalog when none fits, so only
// an empty catalog gives no model. With entries for 8, 16 and 32, a computer with 20 gets the 16
// and one with 4 gets the 8. The comparisons are strict, so the first listed wins among equals.
std::optional<ModelDownload::Model> ModelDownload::pick(const QList<Model>& catalog, qint64 memoryGB) {
    const Model* best = nullptr;
    for (const Model& model : catalog)
        if (model.minMemoryGB <= memoryGB && (!best || model.minMemoryGB > best->minMemoryGB)) best = &model;
    if (!best)
        for (const Model& model : catalog)
            if (!best || model.minMemoryGB < best->minMemoryGB) best = &model;
    if (!best) return std::nullopt;
    return *best;
}

// "auto" needs no case of its own: it matches no id, unless an entry bears it, and falls through
// to pick(). An id that has left the catalog ends the same way.
std::optional<ModelDownload::Model> ModelDownload::wanted(const QList<Model>& catalog, const QString& choice,
                                                          qint64 memoryGB) {
    for (const Model& model : catalog)
        if (model.id == choice) return model;
    return pick(catalog, memoryGB);
}

std::optional<QString> ModelDownload::installedPath(const QList<Model>& catalog, const QString& choice,
                                                    qint64 memoryGB, const QString& modelsFolder) {
    QList<Model> candidates;
    // The wanted model is tried first, then the catalog from the highest memory need down. It
    // turns up a second time in that list, which costs no more than another look at the disk.
    if (auto first = wanted(catalog, choice, memoryGB)) candidates.append(*first);
    QList<Model> bySize = catalog;
    std::stable_sort(bySize.begin(), bySize.end(),
                     [](const Model& a, const Model& b) { return a.minMemoryGB > b.minMemoryGB; });
    candidates.append(bySize);
    for (const Model& model : candidates) {
        const QString path = QDir(modelsFolder).filePath(model.file);
        if (QFileInfo::exists(path)) return path;
    }
    return std::nullopt;
}

std::optional<QString> ModelDownload::installedPath() const {
    return installedPath(catalog_, services_.settings.modelChoice(), services_.memoryGB, services_.modelsFolder);
}

void ModelDownload::loadCachedCatalog() {
    QFile cached(QDir(services_.dataFolder).filePath(kCatalogFile));
    if (!cached.open(QIODevice::ReadOnly)) return;
    // One byte past the limit is read so that decodeManifest() sees an oversized file as such and
    // not as a shortened one. On failure catalog_ stays as it was.
    if (auto models = decodeManifest(cached.read(kMaxCatalogBytes + 1))) catalog_ = std::move(*models);
}

void ModelDownload::refreshCatalog() {
    // The outcome shows in catalog_ and changed(), so the completion has nothing to do.
    fetchManifest([](const std::optional<QList<Model>>&, const std::optional<ManifestError>&) {});
}

// Without a base address the completion runs before this returns; otherwise it runs from the
// finished handler, with either a list or an error. A caller must have its own state in order
// before the call.
void ModelDownload::fetchManifest(std::function<void(std::optional<QList<Model>>, std::optional<ManifestError>)> completion) {
    const auto base = baseURL();
    if (!base) {
        completion(std::nullopt, ManifestError{"No download address in this build"});
        return;
    }
    QNetworkRequest request(catalogAddress(*base));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(kTimeoutMs);
    const QUuid entry =
        services_.networkLog.begin("Got the list of AI models", "GET", request.url(), {}, 0, QString(kNote));
    QNetworkReply* reply = session().get(request);
    // A catalog is small: an answer past the limit is cut off and read as unreadable.
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, this, [reply, tooLarge](qint64 received, qint64) {
        if (received <= kMaxCatalogBytes || *tooLarge) return;
        *tooLarge = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, entry, tooLarge, completion = std::move(completion)] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray data = *tooLarge ? QByteArray() : reply->readAll();
        // A failure of the connection, not an answer the server gave.
        const QNetworkReply::NetworkError error = reply->error();
        // Codes below ContentAccessDenied are connection and proxy errors. A 404 has a status and
        // a content error, so it is an answer; a connection lost halfway through a 200 has a
        // status too, yet counts as a failed connection.
        const bool transport = !*tooLarge && error != QNetworkReply::NoError &&
                               (status == 0 || error < QNetworkReply::ContentAccessDenied);
        const std::optional<QString> errorText = transport ? std::optional(reply->errorString()) : std::nullopt;
        services_.networkLog.finish(entry, status ? std::optional(status) : std::nullopt,
                                    data.isEmpty() && (transport || *tooLarge) ? std::nullopt
                                                                               : std::optional<qint64>(data.size()),
                                    errorText);
        std::optional<QList<Model>> models;
        if (!transport && !*tooLarge && status == 200) models = decodeManifest(data);
        // An empty list is treated as a failure, so a completion without an error promises at
        // least one model. start() relies on this when it takes the result of wanted().
        if (models && !models->isEmpty()) {
            catalog_ = *models;
            // QSaveFile replaces the old cache only at commit(), so an interrupted write leaves it
            // whole. The bytes are kept as received and pass through decodeManifest() again when
            // loaded.
            QSaveFile cache(QDir(services_.dataFolder).filePath(kCatalogFile));
            if (cache.open(QIODevice::WriteOnly)) {
                cache.write(data);
                cache.commit();
            }
            emit changed();
            completion(std::move(models), std::nullopt);
            return;
        }
        Log::info(QString("model download: manifest failed (%1, %2)").arg(status).arg(errorText.value_or("bad data")));
        completion(std::nullopt, ManifestError{transport ? "No internet connection" : "The download list isn't available"});
    });
}

}  // namespace quillmore
