// What the app knows about its local language model, in one place: whether one is installed, can
// be downloaded, is downloading, loading, ready or failed (with why), worked out from the engine's
// model status and the model download. Every window, card and panel row that offers something the
// model does reads it here, says so before the user starts, and offers the one way to set the
// model up. Main thread only.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace quillmore {

class ModelState : public QObject {
    Q_OBJECT

public:
    enum class Case {
        noAddress,     // none installed and this build has no download address
        downloadable,  // none installed; a download is possible
        downloading,   // preparing, downloading, checking or paused
        loading,       // a model file is there and the engine is loading it
        ready,
        failed,        // the engine could not load the model, or the download failed
    };

    // What the download is doing, as far as the state cares.
    enum class Download { idle, busy, paused, failed };

    struct Inputs {
        // The engine's "llm" status text; "starting" before its first answer.
        QString engineStatus = QStringLiteral("starting");
        // The engine was started with a model file.
        bool hasModelFile = false;
        // A download address, and no model named by the environment.
        bool canDownload = false;
        Download download = Download::idle;
        QString downloadMessage;  // what failed, with Download::failed
        bool operator==(const Inputs&) const = default;
    };

    struct View {
        Case is = Case::noAddress;
        QString reason;  // with failed: what failed, as the engine or the download said it
        bool ready() const { return is == Case::ready; }
        // Starting the download again may help: a failed download with an address to try.
        bool canRetry = false;
        bool operator==(const View&) const = default;
    };

    static View derive(const Inputs& in);

    explicit ModelState(QObject* parent = nullptr);

    const Inputs& inputs() const { return inputs_; }
    const View& view() const { return view_; }
    bool ready() const { return view_.ready(); }

    void setEngineStatus(const QString& status);
    void setModelFile(bool present);
    void setDownload(bool canDownload, Download download, const QString& message);

    // Opens Settings on its AI model pane; set by the app's owner.
    std::function<void()> openSettings = [] {};

    // --- The app's own words for the state ----------------------------------------------------
    // The mark beside an action that needs the model while it is not ready.
    static constexpr const char* kNeedsModel = "Needs the AI model";
    // The one action that leads to setting it up.
    static constexpr const char* kSetUp = "Set up AI model";
    // Where the README tells how to add a model by hand.
    static constexpr const char* kReadmeSection = "\u201cThe language model\u201d in the README";
    // A sentence on what stands in the way, for a window that shows it in place of its content;
    // empty while ready.
    static QString sentence(const View& view);
    // The same, for an action that needs the model: "<what> needs the AI model. <sentence>".
    static QString needs(const QString& what, const View& view);

signals:
    void changed();

private:
    void update(Inputs inputs);

    Inputs inputs_;
    View view_;
};

}  // namespace quillmore
