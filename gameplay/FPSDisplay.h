// A frame-rate readout on the text label of its object: the rate averaged over each
// interval (or a smoothed median) and the frame time in milliseconds.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

class FPSDisplay : public eng::Component {
 public:
  float updateInterval = 0.5f;    ///< s between readout updates
  bool showMedian = false;        ///< show the smoothed median instead of the last interval's rate
  float medianLearnrate = 0.05f;  ///< how fast the median follows, as a fraction of the average

  float CurrentFPS() const { return currentFPS; }
  float FPSMedian() const { return median; }
  float FPSAverage() const { return average; }
  void ResetMedianAndAverage();

  void Start() override;
  void Update() override;

 private:
  void Publish();

  float accum = 0.0f;
  int32_t frames = 0;
  float timeleft = 0.0f;
  float currentFPS = 0.0f, median = 0.0f, average = 0.0f;
  eng::Ref<ui::Text> uguiText;
};
