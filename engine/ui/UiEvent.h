#pragma once
// A list of listeners (a button's onClick, a slider's onValueChanged).
#include <functional>
#include <utility>
#include <vector>

template <typename... Args>
class UiEvent {
public:
    /// Adds a listener; returns an id for RemoveListener.
    int AddListener(std::function<void(Args...)> fn) {
        listeners_.push_back({next_, std::move(fn)});
        return next_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    /// Calls every listener in the order added (listeners added meanwhile wait for the next call).
    void Invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& l : copy) l.second(args...);
    }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
    int next_ = 1;
};
