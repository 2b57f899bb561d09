// Reported ad events kept in a bounded list under a lock.
#include "ads/AdEventLog.h"

#include <deque>
#include <map>
#include <mutex>

#include "platform/engine/Engine.h"

namespace ads {

namespace {
// Shares one function-local State, guarded by its mutex, among the static calls. Note stamps an
// event with the frame count, stores it, then passes it to the listeners; Recent hands out a copy.
struct State {
  std::mutex mutex;
  std::deque<ReportedEvent> events;
  std::map<int, AdEventLog::Listener> listeners;
  int nextId = 1;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void AdEventLog::Note(AdmobGAEvents value) {
  const long frame = eng::Engine::HasCurrent() ? eng::Engine::Current().frameCount() : 0;
  std::vector<Listener> listeners;
  {
    std::lock_guard lock(S().mutex);
    S().events.push_back({value, frame});
    // With kLimit at 500, the 501st event pushes out the oldest.
    if (S().events.size() > kLimit) S().events.pop_front();
    // Copied so the callbacks run after the lock is released; a listener that calls back into this
    // log would otherwise block on the non-recursive mutex.
    for (auto& [id, fn] : S().listeners) listeners.push_back(fn);
  }
  for (auto& fn : listeners) fn(value);
}

std::vector<ReportedEvent> AdEventLog::Recent() {
  std::lock_guard lock(S().mutex);
  return {S().events.begin(), S().events.end()};
}

void AdEventLog::Clear() {
  std::lock_guard lock(S().mutex);
  S().events.clear();
}

int AdEventLog::AddListener(Listener fn) {
  std::lock_guard lock(S().mutex);
  const int id = S().nextId++;
  S().listeners[id] = std::move(fn);
  return id;
}

void AdEventLog::RemoveListener(int id) {
  std::lock_guard lock(S().mutex);
  S().listeners.erase(id);
}

}  // namespace ads
