// Frame pacing: full rate while drawing, rest after a quiet spell.
#include "platform/render/FramePacer.h"

#include <algorithm>

namespace gfx {

double FramePacer::AfterStep(bool drew, double stepStart, double now, double dueIn, bool ranFixedStep) {
  if (drew || idleSince_ < 0.0) idleSince_ = now;
  quietSteps_ = drew ? 0 : quietSteps_ + 1;
  resting_ = !drew && now - idleSince_ >= settings_.restAfter;
  double interval = resting_ ? settings_.restInterval : settings_.frameInterval;
  // A quiet step without a fixed step may fall between two of a moving rope's; one with a
  // fixed step, or two in a row, are a screen at rest but for what is timed.
  const bool still = quietSteps_ >= 2 || (quietSteps_ == 1 && ranFixedStep);
  if (still && dueIn >= 0.0)
    interval = std::clamp(dueIn + (now - stepStart), settings_.frameInterval, settings_.restInterval);
  return std::max(0.0, interval - (now - stepStart));
}

}  // namespace gfx
