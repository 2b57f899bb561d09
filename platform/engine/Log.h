// The debug log: one sink with an on/off switch. Every line is also kept in memory (for
// tests and the in-game inspector), whether or not output is switched on.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Debug {
 public:
  static void Log(const std::string& text);
  static void LogWarning(const std::string& text);
  static void LogError(const std::string& text);

  /// The game's own switch (the sound manager turns output off for the rest of the run).
  static void SetLogEnabled(bool on);
  static bool logEnabled();
  /// Keeps output on stderr whatever the game's switch says (the --log option).
  static void SetForceOutput(bool on);

  /// Lines written since the last ClearCaptured, output switched on or not. Thread-safe.
  static std::vector<LogLine> Captured();
  static std::vector<std::string> CapturedTexts();
  static void ClearCaptured();
  /// Lines kept at most; the oldest are dropped beyond it.
  static constexpr size_t kCaptureLimit = 20000;

  using Listener = std::function<void(const LogLine&)>;
  static int AddListener(Listener fn);
  static void RemoveListener(int id);

 private:
  static void Write(LogLevel level, const std::string& text);
};

}  // namespace eng
