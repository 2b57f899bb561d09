// The SDK's clock without threads (the browser build): each frame's Advance raises the
// events that are due, in order, before the frame goes on, exactly where the worker would
// have raised them, so a run is the same as on the desktop. Handlers still only queue work
// for the main-thread executor, which the frame drains later.
#include "platform/adsdk/Core.h"

namespace adsdk::detail {

Core::Core() = default;

Core::~Core() { Stop(); }

void Core::Stop() {
  stop_ = true;
  while (!tasks_.empty()) tasks_.pop();
  queue_.clear();
}

void Core::Run() {
  while (!stop_ && !tasks_.empty() && tasks_.top().due <= now_ + 1e-9) {
    Task t = tasks_.top();
    tasks_.pop();
    raising_ = true;
    t.fn();
    raising_ = false;
  }
}

void Core::Advance(double t) {
  if (stop_) return;
  if (t > now_) now_ = t;
  Run();
}

bool Core::OnWorker() const { return raising_; }

}  // namespace adsdk::detail
