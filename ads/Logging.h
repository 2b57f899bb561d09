// The ads manager's debug lines: any value's text form, written to the engine log.
#pragma once

#include <sstream>
#include <string>
#include <type_traits>

#include "platform/engine/Log.h"

class Logging {
 public:
  /// Writes `message` as an ordinary line, always (no level, no switch of its own).
  /// Booleans read "True" or "False".
  template <class T>
  static void Log(const T& message) {
    eng::Debug::Log(Text(message));
  }

 private:
  static std::string Text(const std::string& s) { return s; }
  static std::string Text(const char* s) { return s ? s : ""; }
  static std::string Text(bool b) { return b ? "True" : "False"; }
  template <class T>
  static std::string Text(const T& v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }
};
