// The one card beside text on screen at a time: the issue card, the selection check's panel and
// the explain and rewrite cards each open through it, and the card open before closes, so no card
// lies over another's text or catches a click meant for it. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace quillmore {

class OpenCard {
public:
    // `card` opens; another card still open closes first, with the `hide` it opened with.
    void opens(QObject* card, std::function<void()> hide);
    // `card` closed, by itself or for another; nothing when it is not the open one.
    void closed(const QObject* card);

private:
    QPointer<QObject> card_;
    std::function<void()> hide_;
};

}  // namespace quillmore
