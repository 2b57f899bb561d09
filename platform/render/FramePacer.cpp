// Frame pacing: full rate while drawing, rest after a quiet spell.
#include "platform/render/FramePacer.h"

#include <algorithm>

namespace gfx {

double FramePacer::AfterStep(bool drew, double stepStart, double now) {
  if (drew || idleSince_ < 0.0) idleSince_ = now;
  resting_ = !drew && now - idleSince_ >= settings_.restAfter;
  const double interval = resting_ ? settings_.restInterval : settings_.frameInterval;
  return std::max(0.0, interval - (now - stepStart));
}

}  // namespace gfx
