// The SDK's clock on a worker thread, as a phone SDK raises its events: the main thread
// moves the clock and waits while the worker raises what is due.
#include "platform/adsdk/Core.h"

namespace adsdk::detail {

// Started here, not in the initialiser list, so every member exists before it runs.
Core::Core() {
  worker_ = std::thread([this] { Run(); });
}

Core::~Core() { Stop(); }

void Core::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stop_ && !worker_.joinable()) return;
    stop_ = true;
    while (!tasks_.empty()) tasks_.pop();
  }
  wake_.notify_all();
  done_.notify_all();
  if (worker_.joinable() && !OnWorker()) worker_.join();
  std::lock_guard lock(queueMutex_);
  queue_.clear();
}

void Core::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Only inside an Advance: between frames nothing is raised, so nothing can land in the
    // middle of the main thread's frame.
    wake_.wait(lock, [this] { return stop_ || doneGen_ != advanceGen_; });
    if (stop_) return;
    while (!stop_ && !tasks_.empty() && tasks_.top().due <= now_ + 1e-9) {
      Task t = tasks_.top();
      tasks_.pop();
      lock.unlock();
      t.fn();
      lock.lock();
    }
    doneGen_ = advanceGen_;
    done_.notify_all();
  }
}

void Core::Advance(double t) {
  std::unique_lock lock(mutex_);
  if (stop_) return;
  if (t > now_) now_ = t;
  ++advanceGen_;
  wake_.notify_all();
  done_.wait(lock, [this] { return stop_ || doneGen_ == advanceGen_; });
}

bool Core::OnWorker() const { return std::this_thread::get_id() == worker_.get_id(); }

}  // namespace adsdk::detail
