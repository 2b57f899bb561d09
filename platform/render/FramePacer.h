// How a frame loop paces itself, for every main loop (the desktop's and the browser's):
// steps at full rate while frames are drawn, and, once nothing has been drawn for a while,
// rests: steps far apart, waiting for input in between, so a still board costs next to
// nothing. Input ends a wait at once; a step that draws brings back the full rate. Where
// the only change to come is timed (decoration posed a few times a second), a step that drew
// nothing though it ran a fixed step (or two quiet steps in a row) waits for it, so a screen
// with a slow pulse costs about two steps a pose.
#pragma once

namespace gfx {

struct PacerSettings {
  double frameInterval = 1.0 / 60.0;  ///< s: shortest time between steps (a display's vsync may wait too)
  double restInterval = 0.25;         ///< s between steps at rest; due timers and ads are seen this late at most
  double restAfter = 0.5;             ///< s without a drawn frame before resting
};

class FramePacer {
 public:
  explicit FramePacer(PacerSettings s = {}) : settings_(s) {}
  /// A step that began at `stepStart` (s, any steady clock) has ended at `now`, drawing a frame or
  /// not, with the next timed change `dueIn` s away (negative: none known); returns how long
  /// the loop may wait for input before the next step (0: step now). `ranFixedStep`: the
  /// step ran the physics, so a rope still moving would have drawn.
  double AfterStep(bool drew, double stepStart, double now, double dueIn = -1.0, bool ranFixedStep = false);
  bool resting() const { return resting_; }

 private:
  PacerSettings settings_;
  double idleSince_ = -1.0;  // when the last drawn frame ended; -1 while drawing
  bool resting_ = false;
  int quietSteps_ = 0;  // steps in a row that drew nothing
};

}  // namespace gfx
