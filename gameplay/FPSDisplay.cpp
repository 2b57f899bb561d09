// FPSDisplay: per-frame rates summed over an interval, an average and a median that
// follows the measured rate by bounded steps.
#include "gameplay/FPSDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void FPSDisplay::ResetMedianAndAverage() {
  median = 0.0f;
  average = 0.0f;
}

void FPSDisplay::Start() {
  uguiText = gameObject().GetComponent<ui::Text>();
  timeleft = updateInterval;
}

void FPSDisplay::Update() {
  const float dt = static_cast<float>(eng::Time::deltaTime());
  // A paused game has frames of zero delta time; they carry no rate.
  if (dt <= 0.0f) return;
  timeleft -= dt;
  accum += static_cast<float>(eng::Time::timeScale()) / dt;
  ++frames;
  if (timeleft > 0.0f) return;
  Publish();
  accum = 0.0f;
  frames = 0;
  timeleft = updateInterval;
}

void FPSDisplay::Publish() {
  const float fps = accum / static_cast<float>(frames);
  average += (std::fabs(fps) - average) * 0.1f;
  const float d = fps - median;
  median += (d >= 0.0f ? 1.0f : -1.0f) * std::min(average * medianLearnrate, std::fabs(d));
  currentFPS = fps;
  const float v = showMedian ? median : fps;
  char line[64];
  std::snprintf(line, sizeof line, "%.2f FPS (%.1f ms)", v, 1000.0f / v);
  if (uguiText) uguiText->text = line;
}
