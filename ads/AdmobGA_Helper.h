// Reporting of ad events: each value has a fixed name written to the engine log, or none.
#pragma once

#include <string>

#include "ads/AdmobGAEvents.h"

class AdmobGA_Helper {
 public:
  /// Writes the value's name through LogGAEvent; 205 writes its own offline line straight
  /// to the log; values without a name write nothing. Never fails.
  static void GA_Log(AdmobGAEvents log);
  /// Writes `log` to the engine log as an ordinary line.
  static void LogGAEvent(const std::string& log);
  /// The name GA_Log writes for `value`, or nullptr when it writes none (205 included).
  static const char* NameOf(AdmobGAEvents value);
};
