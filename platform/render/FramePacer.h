// How a frame loop paces itself, for every main loop (the desktop's and the browser's):
// steps at full rate while frames are drawn, and, once nothing has been drawn for a while,
// rests: steps far apart, waiting for input in between, so a still board costs next to
// nothing. Input ends a wait at once; a step that draws brings back the full rate. Where
// the only change to come is timed (decoration posed a few times a second), a step that drew
// nothing though it ran a fixed step (or two quiet steps in a row) waits for it; and a step
// woken by the clock alone that ran no timer and set nothing moving changed only timed poses,
// so it waits for the next at once: a screen with a slow pulse costs one step a pose.
#pragma once

namespace gfx {

struct PacerSettings {
  double frameInterval = 1.0 / 60.0;  ///< s: shortest time between steps (a display's vsync may wait too)
  double restInterval = 0.25;         ///< s between steps at rest; due timers and ads are seen this late at most
  double restAfter = 0.5;             ///< s without a drawn frame before resting
};

/// What a step did, as the pacer needs it.
struct StepReport {
  bool drew = false;          ///< a frame was drawn
  double dueIn = -1.0;        ///< s to the next timed change (negative: none known)
  bool ranFixedStep = false;  ///< the physics ran, so a rope still moving would have drawn
  bool ranTimers = false;     ///< a delayed call or routine ran: it may have set something going
  bool movesOn = false;       ///< something moves on next frame (a tween, an animation posed every frame)
};

class FramePacer {
 public:
  explicit FramePacer(PacerSettings s = {}) : settings_(s) {}
  /// A step that began at `stepStart` (s, any steady clock) has ended at `now`; returns how
  /// long the loop may wait for input before the next step (0: step now).
  double AfterStep(const StepReport& step, double stepStart, double now);
  /// The wait AfterStep asked for has ended, by an event (input) or not.
  void Woke(bool byEvent) { clockWoke_ = timedWait_ && !byEvent; }
  bool resting() const { return resting_; }

 private:
  PacerSettings settings_;
  double idleSince_ = -1.0;  // when the last drawn frame ended; -1 while drawing
  bool resting_ = false;
  int quietSteps_ = 0;      // steps in a row that drew nothing
  bool timedWait_ = false;  // the last wait was for the next timed change
  bool clockWoke_ = false;  // this step came when that wait ran out, with no input
};

}  // namespace gfx
