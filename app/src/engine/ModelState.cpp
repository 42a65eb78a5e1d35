// The derivation of the model's state and the app's sentences for it.
#include "engine/ModelState.h"

#include "base/Log.h"

#include <QStringList>

namespace quillmore {
namespace {

// Engine texts that do not tell of a failure: before its first answer, while it loads, when it
// could not answer, and when it was started before the model file was there.
bool isPending(const QString& status) {
    static const QStringList pending{"starting", "disabled", "loading", "unknown", QString::fromUtf8("\u2026"),
                                     "no model configured"};
    // The whole text must match, so any unlisted status counts as a failure once a model file is
    // there.
    return pending.contains(status);
}

}  // namespace

// The order of the tests is the rule: a ready model hides any download, a running download hides a
// model file, and a file hides a failed download.
ModelState::View ModelState::derive(const Inputs& in) {
    if (in.engineStatus == "ready") return {Case::ready};
    if (in.download == Download::busy || in.download == Download::paused) return {Case::downloading};
    if (in.hasModelFile) {
        if (isPending(in.engineStatus)) return {Case::loading};
        return {Case::failed, in.engineStatus};
    }
    // Without an address a failed download falls through to noAddress, since a retry could not
    // work.
    if (in.download == Download::failed && in.canDownload) return {Case::failed, in.downloadMessage, true};
    return {in.canDownload ? Case::downloadable : Case::noAddress};
}

// inputs_ is declared before view_, so it is already set when derive reads it. The defaults give
// noAddress.
ModelState::ModelState(QObject* parent) : QObject(parent), view_(derive(inputs_)) {}

void ModelState::setEngineStatus(const QString& status) {
    Inputs next = inputs_;
    next.engineStatus = status;
    update(std::move(next));
}

void ModelState::setModelFile(bool present) {
    Inputs next = inputs_;
    next.hasModelFile = present;
    update(std::move(next));
}

void ModelState::setDownload(bool canDownload, Download download, const QString& message) {
    Inputs next = inputs_;
    next.canDownload = canDownload;
    next.download = download;
    // An old message is dropped, so it can't make equal inputs look different.
    next.downloadMessage = download == Download::failed ? message : QString();
    update(std::move(next));
}

void ModelState::update(Inputs inputs) {
    if (inputs == inputs_) return;
    inputs_ = std::move(inputs);
    View view = derive(inputs_);
    // Not every input change shows: with a model file, "starting" to "loading" stays Case::loading
    // and sends no signal.
    if (view == view_) return;
    // Stored before the signal, so that a slot calling view() reads the new state.
    view_ = std::move(view);
    // Indexed by Case, so the names must keep the enum's order.
    static const char* const names[] = {"none, no download address", "none, can download", "downloading",
                                        "loading",                   "ready",              "failed"};
    Log::info(QString("AI model: ") + names[int(view_.is)] + (view_.reason.isEmpty() ? "" : " (" + view_.reason + ")"));
    emit changed();
}

QString ModelState::sentence(const View& view) {
    switch (view.is) {
    case Case::noAddress:
        return QString("No AI model is installed, and this build has no address to download one from. To add a "
                       "model by hand, see ") +
               kReadmeSection + ".";
    case Case::downloadable: return "No AI model is installed yet. Settings \u2192 AI model downloads one.";
    case Case::downloading: return "The AI model is still downloading.";
    case Case::loading: return "The AI model is loading. This takes a moment.";
    case Case::failed:
        // Only a failed download sets canRetry; a failed load points to Settings instead.
        if (view.canRetry) return "The AI model didn't download: " + view.reason + ".";
        return "The AI model could not be loaded. Settings \u2192 AI model shows why.";
    case Case::ready: break;
    }
    return {};
}

QString ModelState::needs(const QString& what, const View& view) {
    // Empty when ready, so callers can test the text itself.
    if (view.ready()) return {};
    return what + " needs the AI model. " + sentence(view);
}

}  // namespace quillmore
