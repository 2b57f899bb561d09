// A multicast event of the SDK. Handlers are added on any thread and raised on the SDK's
// worker thread; the list is copied under a lock and the handlers run outside it.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace adsdk {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(const Args&...)>;

  void Add(Handler h) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(h));
  }
  Event& operator+=(Handler h) {
    Add(std::move(h));
    return *this;
  }
  size_t count() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
  }
  /// Calls every handler, in the order added.
  void Raise(const Args&... args) const {
    std::vector<Handler> copy;
    {
      std::lock_guard lock(mutex_);
      copy = handlers_;
    }
    for (auto& h : copy) h(args...);
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Handler> handlers_;
};

}  // namespace adsdk
