// The small card that says what the language-model download is doing: a title with the
// percentage, a progress bar, one line of detail and at most one action (Pause, Resume, Try
// again), optionally followed by the model choice menu. It shows nothing and takes no space while
// the download has nothing to show. Everything it shows comes from the downloader at each change.
#pragma once

#include "preferences/Theme.h"
#include "settings/ModelDownload.h"

#include <QWidget>

#include <optional>

class QLabel;

namespace quillmore {

class LinkAction;
class ModelChoiceMenu;

class ModelDownloadCard : public QWidget {
    Q_OBJECT

public:
    enum class Action { none, pause, resume, tryAgain };

    // What the card shows for one state of the download.
    struct Content {
        QString title;
        Action action = Action::none;
        QString detail;
        Hue hue;
        bool showsProgress = false;
        bool operator==(const Content&) const = default;
    };

    // `compact`: the smaller title and no explanatory line while preparing; `showsChoice`: the
    // model choice menu under the detail, and a shorter downloading detail. Without a download
    // address the card says so, with how to add a model by hand, and offers nothing to retry.
    ModelDownloadCard(ModelDownload& download, bool compact, bool showsChoice, QWidget* parent = nullptr);

    static Content content(const ModelDownload::State& state, double fraction, qint64 received,
                           const std::optional<ModelDownload::Model>& model, const std::optional<double>& secondsLeft,
                           bool compact, bool showsChoice, bool canDownload);
    static QString actionLabel(Action action);
    // Seconds left as the card says them: "under 1 min", "12 min", "1 h 5 min".
    static QString duration(double seconds);

    const Content& shown() const { return shown_; }
    LinkAction* actionButton() const { return action_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    class Bar;
    void refresh();

    ModelDownload& download_;
    bool compact_;
    bool showsChoice_;
    Content shown_;
    QLabel* title_;
    LinkAction* action_;
    Bar* bar_;
    QLabel* detail_;
    ModelChoiceMenu* choice_ = nullptr;
};

}  // namespace quillmore
