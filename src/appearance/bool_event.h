#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Norvane::Kestrune {

// A static multicast event with a bool argument. Subscribing and unsubscribing replace the
// whole list, so a callback that unsubscribes (or subscribes another) while the event is being
// raised never disturbs the raise in progress.
class BoolEvent {
  public:
    using Callback = std::function<void(bool)>;
    using Token = unsigned;

    Token add(Callback fn) {
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        const Token token = ++lastToken_;
        next->emplace_back(token, std::move(fn));
        list_ = std::move(next);
        return token;
    }
    void remove(Token token) {
        if (!list_) return;
        auto next = std::make_shared<List>();
        for (auto& entry : *list_)
            if (entry.first != token) next->push_back(entry);
        list_ = next->empty() ? nullptr : std::move(next);
    }
    bool hasSubscribers() const { return list_ != nullptr; }
    void raise(bool value) const {
        std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (auto& entry : *snapshot) entry.second(value);
    }

  private:
    using List = std::vector<std::pair<Token, Callback>>;
    std::shared_ptr<const List> list_;
    Token lastToken_ = 0;
};

}  // namespace Norvane::Kestrune
