// Frame pacing: full rate while drawing, rest after a quiet spell.
#include "platform/render/FramePacer.h"

#include <algorithm>

namespace gfx {

double FramePacer::AfterStep(const StepReport& step, double stepStart, double now) {
  if (step.drew || idleSince_ < 0.0) idleSince_ = now;
  quietSteps_ = step.drew ? 0 : quietSteps_ + 1;
  resting_ = !step.drew && now - idleSince_ >= settings_.restAfter;
  double interval = resting_ ? settings_.restInterval : settings_.frameInterval;
  // A quiet step without a fixed step may fall between two of a moving rope's; one with a
  // fixed step, or two in a row, are a screen at rest but for what is timed. So is a step
  // the clock woke from such a wait, if no timer ran and nothing set off moving.
  const bool posedOnly = clockWoke_ && !step.ranTimers && !step.movesOn;
  const bool still = quietSteps_ >= 2 || (quietSteps_ == 1 && step.ranFixedStep) || posedOnly;
  clockWoke_ = false;
  timedWait_ = still && step.dueIn > 0.0;
  if (still && step.dueIn >= 0.0)
    interval = std::clamp(step.dueIn + (now - stepStart), settings_.frameInterval, settings_.restInterval);
  return std::max(0.0, interval - (now - stepStart));
}

}  // namespace gfx
