// TweenSystem: advances every tween once per frame, in start order.
#include "platform/tween/TweenSystem.h"

#include <algorithm>

namespace tween {

// Holds tweens by shared pointer, while handles keep weak ones. Add appends, and a hook in the
// Tween phase runs Update, which advances them in that order. Finished entries are erased only at
// the end of Update; Kill just marks them, so indices hold while callbacks run.
TweenSystem::TweenSystem() : engine_(eng::Engine::Current()) {
  hook_ = engine_.AddHook(eng::Phase::Tween, 0, [this] { Update(); });
}

TweenSystem::~TweenSystem() { engine_.RemoveHook(hook_); }

TweenSystem& TweenSystem::Get() { return eng::Engine::Current().Service<TweenSystem>(); }

Handle TweenSystem::Add(std::shared_ptr<Tween> t, const eng::Object* target) {
  t->startFrame = engine_.frameCount();
  Handle h{std::weak_ptr<Tween>(t)};
  tweens_.push_back({std::move(t), target});
  return h;
}

int TweenSystem::Kill(const eng::Object* target, bool complete) {
  int n = 0;
  // The size is read afresh each pass, so a tween that OnComplete starts on the same target is
  // killed too.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    auto t = tweens_[i].tween;  // OnComplete may start tweens and grow the list
    if (tweens_[i].target != target || !t->active()) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}

int TweenSystem::running() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Entry& e) { return e.tween->active(); }));
}

void TweenSystem::Update() {
  const long frame = engine_.frameCount();
  const double scaled = engine_.deltaTime(), unscaled = engine_.unscaledDeltaTime();
  const size_t count = tweens_.size();  // tweens started meanwhile wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    auto t = tweens_[i].tween;
    // A tween added earlier in this frame is already within `count`; this check makes it wait for
    // the next.
    if (t->startFrame >= frame) continue;
    t->Advance(t->unscaledTime ? unscaled : scaled);
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Entry& e) { return !e.tween->active(); }),
                tweens_.end());
}

}  // namespace tween
