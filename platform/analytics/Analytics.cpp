// The check runs on its own thread; the main thread joins it once its answer is due (in
// engine time), so the answer arrives in the same frame on every run.
#include "platform/analytics/Analytics.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Threads.h"

namespace analytics {

// Answers dependency checks on the main thread and appends events as JSON lines. Each request
// becomes a Check in checks_; the hook added by the constructor takes out the due ones in the
// MainThread phase, joins their threads and calls back. A worker writes only its own answer, which
// is read after the join, so no lock is needed. LogEvent writes nothing until Start has set a
// folder and collection is on.
struct Analytics::Check {
  double due = 0.0;
  std::thread thread;
  DependencyStatus answer = DependencyStatus::UnavailableOther;  ///< written by `thread`
  std::function<void(DependencyStatus)> onMainThread;
};

std::string NameOf(DependencyStatus status) {
  static const char* const kNames[] = {"Available",           "UnavailableDisabled",   "UnavailableInvalid",
                                       "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdateRequired",
                                       "UnavailableUpdating", "UnavailableOther"};
  const auto code = static_cast<int32_t>(status);
  // Start's settings carry a plain int32_t that is cast unchecked, so a code such as 9 can arrive
  // here and gives "Unknown(9)".
  if (code < 0 || code > 7) return "Unknown(" + std::to_string(code) + ")";
  return kNames[code];
}

Analytics::Analytics() {
  hook_ = eng::Engine::Current().AddHook(eng::Phase::MainThread, 0, [this] { DeliverDue(); });
}

Analytics::~Analytics() {
  // Destroying a joinable std::thread terminates the program, and a worker may still be writing to
  // its Check. Callbacks still pending are dropped uncalled.
  for (auto& c : checks_)
    if (c->thread.joinable()) c->thread.join();
  if (eng::Engine::HasCurrent()) eng::Engine::Current().RemoveHook(hook_);
}

Analytics& Analytics::Get() { return eng::Engine::Current().Service<Analytics>(); }

void Analytics::Start(const std::string& dataDir, Settings settings) {
  dataDir_ = dataDir;
  settings_ = settings;
}

std::string Analytics::filePath() const { return (std::filesystem::path(dataDir_) / "analytics.jsonl").string(); }

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread) {
  auto check = std::make_unique<Check>();
  check->due = eng::Engine::Current().unscaledTime() + settings_.checkSeconds;
  check->onMainThread = std::move(onMainThread);
  const auto status = static_cast<DependencyStatus>(settings_.dependencyStatus);
  // Stays valid as the unique_ptr moves into checks_ and later into the due list, because the
  // Check itself stays put on the heap.
  Check* raw = check.get();
  if constexpr (eng::kHasThreads)
    check->thread = std::thread([raw, status] { raw->answer = status; });
  else
    raw->answer = status;
  checks_.push_back(std::move(check));
}

void Analytics::DeliverDue() {
  const double now = eng::Engine::Current().unscaledTime();
  // Due checks leave checks_ before any callback runs, so a callback may request another check
  // without invalidating the loop; that one waits for the next call.
  std::vector<std::unique_ptr<Check>> due;
  for (auto it = checks_.begin(); it != checks_.end();) {
    if ((*it)->due <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = checks_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& c : due) {
    if (c->thread.joinable()) c->thread.join();
    answered_ = true;
    if (c->onMainThread) c->onMainThread(c->answer);
  }
}

bool Analytics::LogEvent(const std::string& name) {
  if (!collecting_ || dataDir_.empty()) return false;
  // With an error code the call does not throw; a missing folder shows up as the failed open
  // below.
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  std::ofstream out(filePath(), std::ios::app);
  if (!out) {
    eng::Debug::LogWarning("Analytics: cannot write " + filePath());
    return false;
  }
  const double t = eng::Engine::HasCurrent() ? eng::Engine::Current().unscaledTime() : 0.0;
  nlohmann::ordered_json line{{"t", t}, {"name", name}};
  out << line.dump() << '\n';
  // Flushing first makes the result cover the actual write, not just buffering.
  return static_cast<bool>(out.flush());
}

std::vector<Event> Analytics::ReadEvents(const std::string& dataDir) {
  std::vector<Event> events;
  std::ifstream in(std::filesystem::path(dataDir) / "analytics.jsonl");
  std::string line;
  while (std::getline(in, line)) {
    // With exceptions off, a malformed line yields a discarded value, which is_object() rejects.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("t") || !j.contains("name")) continue;
    if (!j["t"].is_number() || !j["name"].is_string()) continue;
    events.push_back({j["t"].get<double>(), j["name"].get<std::string>()});
  }
  return events;
}

}  // namespace analytics
