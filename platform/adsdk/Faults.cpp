/*
 * Builds load scripts that carry a single misbehaviour and leave the other fields at their
 * defaults, and plays out a focus loss as two timed pause notifications on the core.
 */
#include "platform/adsdk/Faults.h"

#include "platform/engine/Engine.h"

namespace adsdk {
namespace faults {

namespace {
void PostFocus(detail::Core& core, bool lost) {
  core.Post([lost] {
    if (eng::Engine::HasCurrent()) eng::Engine::Current().NotifyApplicationPause(lost);
  });
}
}  // namespace

LoadScript Duplicates(std::initializer_list<AdEvent> events) {
  LoadScript s;
  s.duplicate = events;
  return s;
}

LoadScript DropsClosed() {
  LoadScript s;
  s.dropClosed = true;
  return s;
}

LoadScript RewardsAfterClose() {
  LoadScript s;
  s.rewardAfterClose = true;
  return s;
}

LoadScript NeverAnswers() { return LoadScript::NeverAnswers(); }

LoadScript LosesFocusWhileUp(double after, double away) {
  LoadScript s;
  s.focusLoss = FocusLoss{after, away};
  return s;
}

// The core outlives every task it runs, and a stopped core drops both.
void ScheduleFocusLoss(detail::Core& core, const FocusLoss& loss) {
  detail::Core* c = &core;
  core.Schedule(loss.after, [c] { PostFocus(*c, true); });
  // Both delays count from this call: `after` 2 and `away` 3 lose the focus at 2 s and return it
  // at 5 s.
  core.Schedule(loss.after + loss.away, [c] { PostFocus(*c, false); });
}

}  // namespace faults
}  // namespace adsdk
