/*
 * Sends each log line to a bounded in-memory history, to stderr when output is enabled or forced,
 * and to the registered listeners. The three public log calls differ only in level and meet in
 * Write. One mutex guards the state shared by writers, readers and the listener table.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <deque>
#include <map>

namespace eng {

namespace {
struct LogState {
  std::mutex mutex;
  bool enabled = true;
  bool forced = false;
  std::deque<LogLine> lines;
  std::map<int, Debug::Listener> listeners;
  int nextId = 1;
};
LogState& State() {
  static LogState s;
  return s;
}
}  // namespace

void Debug::Log(const std::string& text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(const std::string& text) { Write(LogLevel::Warning, text); }
void Debug::LogError(const std::string& text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, const std::string& text) {
  LogState& s = State();
  // Listeners are copied under the lock and called after it is released, so one may log or remove
  // itself without deadlocking on the non-recursive mutex. A listener removed by another thread
  // meanwhile can still get this line.
  std::vector<Listener> listeners;
  LogLine line{level, text};
  {
    std::lock_guard lock(s.mutex);
    s.lines.push_back(line);
    if (s.lines.size() > kCaptureLimit) s.lines.pop_front();
    if (s.enabled || s.forced) std::fprintf(stderr, "%s\n", text.c_str());
    for (auto& [id, fn] : s.listeners) listeners.push_back(fn);
  }
  for (auto& fn : listeners) fn(line);
}

void Debug::SetLogEnabled(bool on) {
  std::lock_guard lock(State().mutex);
  State().enabled = on;
}

bool Debug::logEnabled() {
  std::lock_guard lock(State().mutex);
  return State().enabled;
}

void Debug::SetForceOutput(bool on) {
  std::lock_guard lock(State().mutex);
  State().forced = on;
}

std::vector<LogLine> Debug::Captured() {
  std::lock_guard lock(State().mutex);
  return {State().lines.begin(), State().lines.end()};
}

std::vector<std::string> Debug::CapturedTexts() {
  std::vector<std::string> out;
  for (auto& l : Captured()) out.push_back(l.text);
  return out;
}

void Debug::ClearCaptured() {
  std::lock_guard lock(State().mutex);
  State().lines.clear();
}

int Debug::AddListener(Listener fn) {
  std::lock_guard lock(State().mutex);
  // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
  // listener.
  const int id = State().nextId++;
  State().listeners[id] = std::move(fn);
  return id;
}

void Debug::RemoveListener(int id) {
  std::lock_guard lock(State().mutex);
  State().listeners.erase(id);
}

}  // namespace eng
