#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

// A list of handlers bound to one UI event (a button's click, a slider's change).
template <class... Args>
class UIEvent {
  public:
    void AddListener(std::function<void(Args...)> handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    int listenerCount() const { return static_cast<int>(handlers_.size()); }
    void Invoke(Args... args) const {
        // A handler may add or clear handlers (screens rewire themselves): call a copy.
        auto handlers = handlers_;
        for (auto& h : handlers)
            if (h) h(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> handlers_;
};

}  // namespace engine::ui
