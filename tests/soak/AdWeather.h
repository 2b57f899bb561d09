// The ad network's weather for the soak: at random moments the network drops out and
// comes back (the device's reachability and every load failing meanwhile), or the next
// load of an ad unit the game uses is scripted to fail, to be slow, never to answer, or to
// bring an ad that misbehaves (events raised twice, no closed event, the reward after the
// close, the app losing focus while it is up).
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/adsdk/NetworkConfig.h"

namespace soak {

struct WeatherSettings {
  double calmSeconds[2] = {2.0, 8.0};      ///< s between two changes, drawn in this range
  double offlineSeconds[2] = {4.0, 20.0};  ///< s an outage lasts
  double outageChance = 0.15;              ///< of a change being an outage
  double neverAnswersChance = 0.03;        ///< of a scripted load never answering
};

class AdWeather {
 public:
  /// `network`: what the test network answers in fair weather.
  AdWeather(uint64_t seed, adsdk::NetworkConfig network, WeatherSettings s = {});

  /// A new launch of the game: fair weather, and the clock starts again from 0.
  void Restore();
  /// Once per frame, after the frame; `now` is real time.
  void Step(double now);
  bool offline() const { return offline_; }
  /// Faults injected so far, by kind ("outage", "fails", "duplicate closed", ...).
  const std::map<std::string, int>& injected() const { return injected_; }
  int total() const;

 private:
  void LearnUnits();
  void GoOffline(double now);
  void ComeBack();
  void ScriptLoad();
  double Draw(const double (&range)[2]);

  std::mt19937_64 rng_;
  adsdk::NetworkConfig fair_;
  WeatherSettings s_;
  std::vector<std::string> units_;
  std::map<std::string, int> injected_;
  double nextChange_ = 0.0, backAt_ = -1.0, nextLearn_ = 0.0;
  bool offline_ = false;
};

}  // namespace soak
