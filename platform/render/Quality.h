// Drawing quality levels and what each costs. Software GL (no GPU: a virtual machine, a
// browser falling back to software WebGL) pays per pixel and per sample, so the levels
// below High trade multisampling, shadow filtering and resolution for time.
#pragma once

#include <optional>
#include <string>

namespace gfx {

enum class Quality { Auto, Low, Medium, High };

struct QualityLevel {
  int msaaSamples;        ///< 1: none
  int shadowMapSize;      ///< texels per side
  int shadowTaps;         ///< 25 (5 × 5), 4 (2 × 2) or 1 hardware-compared taps
  float resolutionScale;  ///< of the 3D scene; the UI is always drawn at full size
};

/// The settings of a level (Auto: none of its own, treated as High).
QualityLevel LevelOf(Quality q);
/// "auto", "low", "medium", "high"; empty for anything else.
std::optional<Quality> ParseQuality(const std::string& name);
const char* QualityName(Quality q);
/// The level Auto starts at for a GL renderer string: Medium on software rasterisers.
Quality StartingQuality(const std::string& glRenderer);

/// Steps quality down while drawn frames take longer than a budget, and back up when the
/// level above would fit again. Frame times are the wall time from one drawn frame to the
/// next when frames come back to back (a gap, such as a frame that drew nothing, restarts
/// the count), so they include the GL driver's work however it is threaded.
class QualityGovernor {
 public:
  static constexpr double kBudget = 1.0 / 30.0;  ///< s: a drawn frame should take less
  static constexpr int kWindow = 20;             ///< frames judged together
  explicit QualityGovernor(Quality start) : level_(start) {}
  Quality level() const { return level_; }
  /// One drawn frame took `seconds`; returns true when the level changed.
  bool Record(double seconds);

 private:
  Quality level_;
  int count_ = 0, slow_ = 0, quick_ = 0;
  int raiseHold_ = 0;  // windows to wait before raising again after a drop
};

/// Picks the share of the frame's size the 3D scene is drawn at (the UI stays at full size)
/// from the same frame times: when most frames of a window miss the budget it drops at once
/// to the step those times say would fit; when they meet it, it tries the step above after
/// a wait that doubles each time that step proves too slow, so the scale settles instead
/// of flickering between two steps. A window of quick frames goes up at once. A drop that
/// did not make frames quicker (they wait on something else than filling pixels) is taken
/// back, and none is tried for a while (twice as long each time).
class ResolutionGovernor {
 public:
  static constexpr double kBudget = 1.0 / 50.0;  ///< s: a drawn frame should take less
  static constexpr int kWindow = 20;             ///< frames judged together
  static constexpr int kSteps = 6;
  static constexpr float kScales[kSteps] = {1.0f, 0.85f, 0.72f, 0.6f, 0.5f, 0.42f};
  static constexpr int kFirstWait = 1, kLongestWait = 32;  ///< windows before trying a step up
  static constexpr int kUselessDropHold = 16;              ///< windows without a drop after one that did not help

  float scale() const { return kScales[step_]; }
  int step() const { return step_; }
  /// One drawn frame took `seconds`; returns true when the scale changed.
  bool Record(double seconds);
  /// Starts the next window afresh (the quality level changed under it).
  void Restart() { count_ = 0; }

 private:
  bool Judge(double typical);
  double times_[kWindow] = {};
  int count_ = 0, step_ = 0;
  int wait_ = kFirstWait, waited_ = 0;
  bool trying_ = false;  // the last window raised the scale
  double dropFrom_ = 0;  // the typical time that made the last window drop (0: it did not)
  int dropStep_ = 0, dropHold_ = 0, uselessHold_ = kUselessDropHold;
};

}  // namespace gfx
