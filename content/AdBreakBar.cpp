// The ad break's bar (see AdBreakBar.h).
#include "content/AdBreakBar.h"

#include "platform/engine/Engine.h"

namespace content {

// Each enable forgets the start, and the next Update that finds both references stamps it anew on
// the clock chosen there.
void AdBreakBar::OnEnable() { start_ = -1.0; }

void AdBreakBar::Update() {
  Load_Reward* s = step.get();
  ui::ProgressBar* b = bar.get();
  if (!s || !b) return;
  const double now = s->PausePanel ? eng::Time::unscaledTime() : eng::Time::time();
  if (start_ < 0.0) start_ = now;
  const double length = s->PausePanel ? Load_Reward::kInterstitialAt + Load_Reward::kPausedEndAfter : s->tIme;
  // A length of zero shows a full bar and avoids the division.
  b->SetValue(static_cast<float>(length > 0.0 ? (now - start_) / length : 1.0));
}

}  // namespace content
