// Quality levels and the governor that moves between them.
#include "platform/render/Quality.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace gfx {

// Maps quality names and levels to settings, and adjusts level and scene scale from measured frame
// times. Each governor gathers a window of 20 frames, judges it as a whole and returns true only
// if its choice changed.
QualityLevel LevelOf(Quality q) {
  switch (q) {
    case Quality::Low: return {1, 512, 1, 0.75f};
    case Quality::Medium: return {1, 512, 1, 1.0f};
    case Quality::Auto:
    case Quality::High: break;
  }
  return {4, 2048, 25, 1.0f};
}

std::optional<Quality> ParseQuality(const std::string& name) {
  for (Quality q : {Quality::Auto, Quality::Low, Quality::Medium, Quality::High})
    if (name == QualityName(q)) return q;
  return std::nullopt;
}

const char* QualityName(Quality q) {
  switch (q) {
    case Quality::Auto: return "auto";
    case Quality::Low: return "low";
    case Quality::Medium: return "medium";
    case Quality::High: break;
  }
  return "high";
}

Quality StartingQuality(const std::string& glRenderer) {
  std::string r = glRenderer;
  std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "software"})
    if (r.find(soft) != std::string::npos) return Quality::Medium;
  return Quality::High;
}

bool QualityGovernor::Record(double seconds) {
  ++count_;
  if (seconds > kBudget) ++slow_;
  // The level above costs about three times as much per frame.
  if (seconds * 3.0 < kBudget * 0.8) ++quick_;
  if (count_ < kWindow) return false;
  const Quality before = level_;
  // Dropping takes 11 slow frames of 20, raising takes 18 under about 8.9 ms. After a drop, five
  // windows that are not slow pass before a raise is considered.
  if (slow_ * 2 > kWindow && level_ != Quality::Low) {
    level_ = level_ == Quality::High ? Quality::Medium : Quality::Low;
    raiseHold_ = 5;
  } else if (raiseHold_ > 0) {
    --raiseHold_;
  } else if (quick_ * 10 >= kWindow * 9 && level_ != Quality::High) {
    level_ = level_ == Quality::Low ? Quality::Medium : Quality::High;
  }
  count_ = slow_ = quick_ = 0;
  return level_ != before;
}

bool ResolutionGovernor::Record(double seconds) {
  times_[count_++] = seconds;
  if (count_ < kWindow) return false;
  count_ = 0;
  // The median ignores a few stray slow frames.
  std::nth_element(times_, times_ + kWindow / 2, times_ + kWindow);
  return Judge(times_[kWindow / 2]);
}

bool ResolutionGovernor::Judge(double typical) {
  const int from = step_;
  if (dropHold_ > 0) --dropHold_;
  // After a drop made at 30 ms, the next window must be typically 25.5 ms or less, or the old step
  // returns.
  if (dropFrom_ > 0 && typical > dropFrom_ * 0.85) {  // fewer pixels did not pay: not filling
    step_ = dropStep_;
    dropFrom_ = 0;
    dropHold_ = uselessHold_;
    uselessHold_ = std::min(uselessHold_ * 2, 8 * kUselessDropHold);
    trying_ = false;
    return step_ != from;
  }
  dropFrom_ = 0;
  // A frame's time is taken as all filling: it scales with the scene's pixels.
  auto at = [&](int step) { return typical * std::pow(kScales[step] / kScales[from], 2.0); };
  if (typical > kBudget) {
    // At 30 ms and full scale the estimates are 21.7 ms for step 1 and 15.6 ms for step 2; the
    // target is 18 ms, so it goes straight to step 2.
    if (dropHold_ == 0)
      while (step_ + 1 < kSteps && at(step_) > kBudget * 0.9) ++step_;
    if (step_ != from) dropFrom_ = typical, dropStep_ = from;
    if (trying_) wait_ = std::min(wait_ * 2, kLongestWait);  // the step tried was too slow
    waited_ = 0;
  } else if (step_ > 0 && (at(step_ - 1) < kBudget * 0.7 || ++waited_ >= wait_)) {
    --step_;
    waited_ = 0;
  }
  trying_ = step_ < from;
  return step_ != from;
}

}  // namespace gfx
