// Presses a test makes by hand, and monitors that can be refused.
#pragma once

#include "platform/InputMonitor.h"

#include <map>

namespace quillmore {

class FakeInputMonitor final : public InputMonitor {
public:
    bool refuseMouse = false;
    bool refuseKeys = false;
    QPoint pointer;

    std::optional<Token> addMouseDownMonitor(std::function<void(const QPoint&)> handler) override {
        if (refuseMouse) return std::nullopt;
        mouse_[++last_] = std::move(handler);
        return last_;
    }
    std::optional<Token> addMouseMonitor(std::function<void(const MouseEvent&)> handler) override {
        if (refuseMouse) return std::nullopt;
        events_[++last_] = std::move(handler);
        return last_;
    }
    std::optional<Token> addMouseMoveMonitor(std::function<void(const QPoint&)> handler) override {
        if (refuseMouse) return std::nullopt;
        moves_[++last_] = std::move(handler);
        return last_;
    }
    std::optional<Token> addKeyDownMonitor(std::function<void(const KeyPress&)> handler) override {
        if (refuseKeys) return std::nullopt;
        keys_[++last_] = std::move(handler);
        return last_;
    }
    void remove(Token token) override {
        mouse_.erase(token);
        events_.erase(token);
        moves_.erase(token);
        keys_.erase(token);
    }
    QPoint pointerPosition() override { return pointer; }

    int monitorCount() const { return static_cast<int>(mouse_.size() + events_.size() + moves_.size() + keys_.size()); }
    // The pointer moves to `to`.
    void move(const QPoint& to) {
        pointer = to;
        auto handlers = moves_;
        for (auto& [token, handler] : handlers) handler(to);
    }
    // A mouse press at `at`, where the pointer then is.
    void press(const QPoint& at) {
        pointer = at;
        auto handlers = mouse_;
        for (auto& [token, handler] : handlers) handler(at);
    }
    // A mouse event over another application, where the pointer then is; a left press is also
    // a press.
    void mouse(MouseEvent::Kind kind, const QPoint& at, int clickCount = 1) {
        if (kind == MouseEvent::Kind::leftDown || kind == MouseEvent::Kind::rightDown) press(at);
        pointer = at;
        auto handlers = events_;
        for (auto& [token, handler] : handlers) handler({kind, at, clickCount});
    }
    void key(int key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = {}, bool isAKey = false) {
        auto handlers = keys_;
        for (auto& [token, handler] : handlers) handler({key, text, modifiers, isAKey});
    }
    // Types `text` one key at a time, as a user would.
    void type(const QString& text, Qt::KeyboardModifiers modifiers = {}) {
        for (QChar c : text) key(c.isLetter() ? c.toUpper().unicode() : c.unicode(), QString(c.toLower()), modifiers);
    }

private:
    Token last_ = 0;
    std::map<Token, std::function<void(const QPoint&)>> mouse_;
    std::map<Token, std::function<void(const MouseEvent&)>> events_;
    std::map<Token, std::function<void(const QPoint&)>> moves_;
    std::map<Token, std::function<void(const KeyPress&)>> keys_;
};

}  // namespace quillmore
