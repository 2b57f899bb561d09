// A memory of the ad events reported through GA_Log, named or not, for transcripts in
// tests and for the ad inspector. It only listens; it changes nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "ads/AdmobGAEvents.h"

namespace ads {

struct ReportedEvent {
  AdmobGAEvents value;
  long frame;  ///< the engine's frame count when reported (0 outside a frame)
};

class AdEventLog {
 public:
  static void Note(AdmobGAEvents value);
  /// The most recent events, oldest first (at most kLimit).
  static std::vector<ReportedEvent> Recent();
  static void Clear();
  static constexpr size_t kLimit = 500;

  using Listener = std::function<void(AdmobGAEvents)>;
  /// Called on the reporting thread, before GA_Log writes its line.
  static int AddListener(Listener fn);
  static void RemoveListener(int id);
};

}  // namespace ads
