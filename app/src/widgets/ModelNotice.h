// What a window shows in place of something that needs the language model while it is not ready:
// the model's state in the app's words and the one action that leads to setting it up. It follows
// the state, and hides itself once the model is ready.
#pragma once

#include <QWidget>

class QLabel;

namespace quillmore {

class ModelState;
class StickerButton;

class ModelNotice : public QWidget {
    Q_OBJECT

public:
    // `what` is the feature as the sentence names it ("Practice chat"); empty where a heading
    // above already names it, and the notice gives the state alone.
    ModelNotice(ModelState& state, QString what, QWidget* parent = nullptr);

    QString text() const;
    StickerButton* button() const { return button_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void refresh();

    ModelState& state_;
    QString what_;
    QLabel* text_ = nullptr;
    StickerButton* button_ = nullptr;
    bool hiddenWhileReady_ = false;
};

}  // namespace quillmore
