// The explain card's logic: opens a card for a text next to an anchor, asks the engine what it
// means, fetches the translation ahead once the meaning is known, places and resizes the floating
// panel and closes it on a click elsewhere. A reply is applied only to the card it was sent for.
// Rectangles are y-up screen coordinates. Main thread only.
#pragma once

#include "cards/ExplainModel.h"
#include "cards/OpenCard.h"
#include "platform/InputMonitor.h"
#include "platform/Scheduler.h"
#include "ui/Motion.h"
#include "ui/WindowPlacement.h"

#include <QJsonObject>
#include <QObject>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

namespace quillmore {

class ModelState;
class Settings;

// A selection read from the focused field.
struct ExplainSelection {
    QString text;
    QString context;                // the sentence around it; may be empty
    std::optional<QRectF> bounds;   // none when the field cannot measure it
};

using ExplainScreen = WindowPlacement::Screen;

struct ExplainServices {
    Settings& settings;
    InputMonitor& input;
    Scheduler& scheduler;
    // The engine's "meaning" request; the completion gets the reply unchanged.
    std::function<void(const QString& text, const QString& context, bool translate, const QString& meaning,
                       std::function<void(const QJsonObject&)> completion)>
        meaning;
    // The screens, the primary one first.
    std::function<QList<ExplainScreen>()> screens;
    // The focused field's selection; none when nothing is selected there.
    std::function<std::optional<ExplainSelection>()> focusedSelection;
    // The selection read another way; none when there is none.
    std::function<void(std::function<void(std::optional<QString>)>)> readSelection;
    std::function<void()> beep;
    // The explain shortcut's label; none without a binding.
    std::function<std::optional<QString>()> shortcutLabel;
    // Nothing is asked of the engine while the model is not ready; its openSettings is the card's setup link.
    ModelState& model;
    OpenCard& openCard;
};

class ExplainController : public QObject {
    Q_OBJECT

public:
    explicit ExplainController(ExplainServices services, QObject* parent = nullptr);
    ~ExplainController() override;

    std::function<void(bool)> onBusy = [](bool) {};
    std::function<void()> openSettings = [] {};
    std::function<void(const QString&)> speak = [](const QString&) {};

    // Replaces any card with one for `text` under `anchor` and starts the lookup.
    void show(const QString& text, const QString& context, const QRectF& anchor);
    // Explains the front application's selection, or shows the translation on the card shown.
    void hotkey();
    void hide();

    // The model of the card shown; none while none is.
    ExplainModel* model() const { return model_.get(); }
    QWidget* panel() const { return panel_.get(); }
    PanelMotion& motion() { return motion_; }
    // The panel's frame, y-up.
    QRectF frame() const { return frame_; }
    bool isMonitoring() const { return monitor_.has_value(); }

    // The frame of a card of `size` under (or over) `anchor` on `screens`.
    static QRectF place(const QRectF& anchor, const QSizeF& size, const QList<ExplainScreen>& screens);
    // The sentence around a selected range of a field's text (the part before the range, the
    // selection and the part after); empty without a range or when the text is too short.
    static QString context(const std::optional<QString>& value, const std::optional<std::pair<qint64, qint64>>& range);
    // "The local AI model isn't ready yet (…)." and the other failure texts.
    static QString meaningError(const QJsonObject& reply);

    static constexpr qreal kGap = 8;
    static constexpr qreal kMargin = 4;

private:
    void explain();
    void translate();
    void prefetchTranslation();
    void fetchTranslation(std::function<void(TranslationOutcome)> done);
    void relayout();
    void setFrame(const QRectF& frame);
    std::optional<ExplainScreen> screenFor(const QRectF& rect) const;
    void readMeaning(const QJsonObject& reply);

    ExplainServices services_;
    std::unique_ptr<QWidget> panel_;
    PanelMotion motion_;
    std::shared_ptr<ExplainModel> model_;
    std::optional<InputMonitor::Token> monitor_;
    QRectF frame_;
    qreal top_ = 0;
};

}  // namespace quillmore
