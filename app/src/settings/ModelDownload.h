// The local language model's management, one object: the catalog that the model service
// publishes (fetched, cached in models-manifest.json and read strictly), the rules that turn the
// catalog, the user's choice and this computer's memory into the wanted model and the installed
// model file, and the download of the wanted model with progress, pause and resume, its size and
// SHA-256 check, its installation into the models folder and the announcement that the engine
// should load it. Views observe changed(). Main thread only, except where a member says so.
#pragma once

#include "settings/ResumableDownload.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace quillmore {

class Clock;
class RequestLog;
class Settings;

class ModelDownload : public QObject {
    Q_OBJECT

public:
    // One catalog entry.
    struct Model {
        QString id;
        QString file;  // a plain file name, the same in the models folder and under the service path
        QString label;
        qint64 bytes = 0;
        QString sha256;  // hexadecimal, either case
        qint64 minMemoryGB = 0;
        std::optional<double> ramGB;

        // "about 2.5 GB of memory"; none without ramGB.
        std::optional<QString> ramText() const;
        bool operator==(const Model&) const = default;
    };

    // Why a catalog fetch failed, as the user is told.
    struct ManifestError {
        QString description;
    };

    struct State {
        enum Case { idle, preparing, downloading, verifying, paused, installed, failed };
        Case is = idle;
        QString message;  // what failed, in `failed` only

        static State failure(QString message) { return {failed, std::move(message)}; }
        // Preparing, downloading or verifying.
        bool busy() const { return is == preparing || is == downloading || is == verifying; }
        bool operator==(const State&) const = default;
    };

    // What the object works with: the app's own folders, log and clock, or a test's.
    struct Services {
        Settings& settings;
        RequestLog& networkLog;
        Clock& clock;
        QString dataFolder;    // holds the cached catalog and the record of installed files
        QString modelsFolder;  // holds the model files
        qint64 memoryGB;
        // The model file the engine would be started with now.
        std::function<std::optional<QString>()> modelPath;
    };

    // The largest catalog or model-list answer read; a longer one is unreadable.
    static constexpr qint64 kMaxCatalogBytes = 1 << 20;
    static constexpr int kTimeoutMs = 60'000;
    // Progress is published at most this often, and once more at the last byte.
    static constexpr qint64 kPublishIntervalMs = 250;
    // No time left is estimated before this much of an attempt has passed.
    static constexpr qint64 kRateWarmUpMs = 2000;
    static constexpr const char* kNote = "A plain file download. Nothing about you or your writing is sent.";

    explicit ModelDownload(Services services, QObject* parent = nullptr);
    ~ModelDownload() override;

    // The app's one downloader, over the data folder, the network log and this computer's memory,
    // made at the first call with the clock the shell hands it.
    static ModelDownload& shared(Clock& clock);

    // --- Catalog and choice ----------------------------------------------------------------
    const QList<Model>& catalog() const { return catalog_; }
    qint64 memory() const { return services_.memoryGB; }
    Settings& settings() const { return services_.settings; }
    const QString& modelsFolder() const { return services_.modelsFolder; }
    // The model file the engine would be started with now.
    std::optional<QString> modelPath() const { return services_.modelPath(); }
    // The model service's address: QUILLMORE_DOWNLOAD_BASE, else the build's QuillmoreDownloadBase,
    // the first of them that is not empty; none when neither is set, or when the address is not
    // http(s), or is http to a host other than this computer.
    static std::optional<QUrl> baseURL();
    static std::optional<QUrl> baseURLFrom(const std::optional<QString>& environment, const std::optional<QString>& build);
    static QUrl catalogAddress(const QUrl& base);
    // A page of the service's site ("terms", "privacy").
    static QUrl pageAddress(const QUrl& base, const QString& page);
    static QUrl fileAddress(const QUrl& base, const QString& file);
    // This computer's memory in whole GiB: MemTotal rounded up (the kernel keeps some for itself).
    static qint64 memoryGB();
    static qint64 memoryGBFromMeminfo(const QByteArray& meminfo);
    // QUILLMORE_MODEL names a model file.
    static bool modelOverridden();
    // A number of gigabytes with at most one fraction digit, in the user's locale ("2.5", "3").
    static QString decimal(double value);
    // The catalog's models, read strictly; none when any part is unreadable.
    static std::optional<QList<Model>> decodeManifest(const QByteArray& bytes);
    // A name the models folder may hold: plain, no control characters, not one of the names the
    // downloader uses for unfinished files.
    static bool isPlainFileName(const QString& name);
    // The model "auto" stands for.
    static std::optional<Model> pick(const QList<Model>& catalog, qint64 memoryGB);
    // The model a choice ("auto" or an id) stands for.
    static std::optional<Model> wanted(const QList<Model>& catalog, const QString& choice, qint64 memoryGB);
    // The installed model file the engine should use, as long as a catalog file is in the models folder.
    static std::optional<QString> installedPath(const QList<Model>& catalog, const QString& choice, qint64 memoryGB,
                                                const QString& modelsFolder);
    std::optional<QString> installedPath() const;
    // Fetches the catalog for the pane; the result shows in catalog().
    void refreshCatalog();

    // --- Download ---------------------------------------------------------------------------
    const State& state() const { return state_; }
    qint64 received() const { return received_; }
    // The model being downloaded, or the one last activated.
    const std::optional<Model>& model() const { return model_; }
    const std::optional<double>& secondsLeft() const { return secondsLeft_; }
    // Anything to show: neither idle nor installed.
    bool isVisible() const { return state_.is != State::idle && state_.is != State::installed; }
    double fraction() const;

    // Called after a model is activated.
    std::function<void()> onInstalled;

    // At launch: downloads only when no usable model file exists, or a chosen one is missing.
    void startIfNeeded();
    // Starts or resumes the wanted model's download ("Resume", "Try again").
    void start();
    // The user's choice of a model id or "auto".
    void choose(const QString& choice);
    void pause();

    // Names of unfinished files beside the model's own.
    static QString partialName(const QString& file) { return file + ".part"; }
    static QString verifyingName(const QString& file) { return file + ".download"; }

signals:
    void changed();

private:
    struct Verified;

    void loadCachedCatalog();
    void fetchManifest(std::function<void(std::optional<QList<Model>>, std::optional<ManifestError>)> completion);
    void cancel();
    void download(const Model& model, std::optional<ResumeRecord> resume);
    void progress(qint64 written);
    void downloaded(int status);
    void failedDownload(const ResumableDownload::Failure& failure);
    void dropTask();
    // Forgets where an interrupted download stood, and its partial file.
    void discardResumeData();
    static std::optional<QString> check(const QString& file, const Model& model);
    void finish(const Verified& verified);
    void activate(const Model& model);
    void setState(State state);
    QString pathIn(const QString& file) const;
    QNetworkAccessManager& session();
    // Files this app installed, by name and size: only those are removed when another model is activated.
    QHash<QString, qint64> installedRecord() const;
    void saveInstalledRecord(const QHash<QString, qint64>& record) const;

    Services services_;
    State state_;
    qint64 received_ = 0;
    std::optional<Model> model_;
    std::optional<double> secondsLeft_;
    QList<Model> catalog_;
    std::unique_ptr<QNetworkAccessManager> session_;
    ResumableDownload* task_ = nullptr;  // deleted later, so that its own callbacks may drop it
    std::optional<ResumeRecord> resumeData_;
    bool pausedByUser_ = false;
    std::optional<qint64> lastPublishMs_;
    std::optional<std::pair<qint64, qint64>> rateStart_;  // steady time and bytes at the first progress
    std::optional<QUuid> logID_;
    // Each download attempt's number; a check result applies only to the attempt still verified.
    quint64 attempt_ = 0;
};

}  // namespace quillmore
