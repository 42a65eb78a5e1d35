// The rewrite card's logic: reads the front application's selection, asks the local model for a
// rewrite in the style picked (each style once per card), places and resizes the floating card,
// and on Replace writes only the changed words back into the field the selection came from, one
// edit at a time from the end, pasting where the application ignores accessible writes.
// Rectangles are y-up screen coordinates. Main thread only.
#pragma once

#include "cards/ExplainController.h"
#include "cards/FieldText.h"
#include "cards/OpenCard.h"
#include "cards/RewriteModel.h"
#include "fields/AX.h"
#include "fields/SelectionReader.h"
#include "platform/InputMonitor.h"
#include "platform/Pasteboard.h"
#include "platform/Scheduler.h"
#include "ui/Motion.h"

#include <QLocale>
#include <QObject>
#include <QRectF>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quillmore {

class Beep;
class CardPanel;
class LanguageGate;
class ModelState;
class Settings;
class SyntheticKeys;
class Workspace;

struct RewriteServices {
    Settings& settings;
    AX& ax;
    Workspace& workspace;
    InputMonitor& input;
    Scheduler& scheduler;
    Pasteboard& pasteboard;
    SyntheticKeys& keys;
    Beep& beep;
    LanguageGate& languageGate;
    // The engine's "rewrite" request for the target's app, with the app's own tone.
    std::function<void(const QString& text, RewriteStyle style, const QString& app,
                       std::function<void(RewriteOutcome)> completion)>
        rewrite;
    // The screens, the primary one first, y-up.
    std::function<QList<ExplainScreen>()> screens;
    qint64 ownPid = 0;
    // Nothing is asked of the engine while the model is not ready; its openSettings is the card's setup link.
    ModelState& model;
    OpenCard& openCard;
    // The field followed for checking, where the selection is read when the application in
    // front reports no focus (as GTK does while a hot key's grab lasts).
    std::function<std::optional<AccessibleElement>()> followedField = [] { return std::nullopt; };
};

class RewriteController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kCopyWait = SelectionReader::kCopyWait;
    static constexpr std::chrono::milliseconds kWriteCheck{80};
    static constexpr std::chrono::milliseconds kSettleInterval{50};
    static constexpr int kSettleTries = 30;
    static constexpr std::chrono::milliseconds kPasteRestore{500};
    static constexpr int kMostEdits = 30;

    // What the open card rewrites.
    struct Target {
        std::optional<AccessibleElement> element;  // none when the text came through the clipboard
        std::optional<TextRange> range;
        QString original;
        FieldText field;
        QString app;
        QString listMarker;
    };

    explicit RewriteController(RewriteServices services, QObject* parent = nullptr);
    ~RewriteController() override;

    std::function<void(bool)> onBusy = [](bool) {};

    // Opens a card for the front application's selection; beeps when there is none.
    void start();
    void hide();
    // Asks for `style`, or shows what it already has.
    void run(RewriteStyle style);
    // Writes the rewrite into the field the selection came from.
    void replace(const QString& rewrite);

    RewriteModel* model() const { return model_.get(); }
    const std::optional<Target>& target() const { return target_; }
    CardPanel* panel() const { return panel_.get(); }
    PanelMotion& motion() { return motion_; }
    QRectF frame() const { return frame_; }
    qreal top() const { return top_; }
    bool isMonitoring() const { return !monitors_.isEmpty(); }

    // The rewrite without the list marker the selection began with (or another one).
    static QString droppingListMarker(const QString& marker, const QString& from);
    // The language's name in `locale`, else the identifier itself.
    static QString languageName(const QString& identifier, const QLocale& locale);

private:
    void begin(const QString& listMarker, const std::optional<AccessibleElement>& element,
               const std::optional<TextRange>& range, const QString& text, const QString& app, const QRectF& anchor);
    void firstRun();
    void relayout();
    void setFrame(const QRectF& frame);
    void moved();
    std::optional<QList<RewriteDiff::Edit>> locate(const QList<RewriteDiff::Edit>& edits, qint64 at,
                                                   const AccessibleElement& element, const QString& current);
    // One write-back's clipboard: what the user had, and the counter after our last write.
    struct Borrowed {
        PasteboardSnapshot saved;
        quint64 ours = 0;
    };
    void write(QList<RewriteDiff::Edit> edits, const Target& target, std::optional<Borrowed> pasted);
    void replaceWhole(const Target& target, const QString& replacement, const QString& before);
    void settle(const AccessibleElement& element, const std::optional<QString>& before, int tries,
                std::function<void()> then);
    // The whole text over the field's current selection, when the focus is still the target's;
    // the user's clipboard back once the field shows it.
    void paste(const QString& text, const Target& target);
    // Puts the text on the clipboard and posts the paste key; the clipboard as borrowed now.
    Borrowed pasteKeeping(const QString& text, std::optional<Borrowed> borrowed);
    void restoreLater(const Borrowed& borrowed);
    // Whether the front application and its focused field are still the ones the selection was
    // read from; none while the application does not say which field has its focus.
    std::optional<bool> focusIsTarget(const Target& target);
    // Runs `action` once the focus is known to be the target's. A busy application may not say
    // at first: it is asked again while it stays in front; `lost` runs when the focus is
    // elsewhere or the tries run out.
    void whenStillTarget(const Target& target, int tries, std::function<void()> action, std::function<void()> lost);
    bool isNeverChecked(const QString& app) const;

    RewriteServices services_;
    // Reads the selection as the selection check and the explain card do.
    SelectionReader reader_;
    std::unique_ptr<CardPanel> panel_;
    PanelMotion motion_;
    std::shared_ptr<RewriteModel> model_;
    std::optional<Target> target_;
    QList<InputMonitor::Token> monitors_;
    QRectF frame_;
    qreal top_ = 0;
};

}  // namespace quillmore
