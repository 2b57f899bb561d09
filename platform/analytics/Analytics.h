// Stand-in analytics SDK: a dependency check answered on a background thread and handed
// back to the main thread, a collection switch, and named events appended as JSON lines to
// analytics.jsonl in the data folder. One instance per engine (an engine service).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace analytics {

/// Answer of the dependency check. 0 is the only one that lets the service run.
enum class DependencyStatus : int32_t {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdateRequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};

/// The status's name, e.g. "UnavailableMissing"; unknown codes read "Unknown(<code>)".
std::string NameOf(DependencyStatus status);

struct Settings {
  int32_t dependencyStatus = 0;  ///< what the check answers; 0 = available
  double checkSeconds = 0.05;    ///< s (engine time) before the answer reaches the main thread
};

/// One line of analytics.jsonl.
struct Event {
  double t = 0.0;  ///< s since launch (the engine's unscaled time)
  std::string name;
};

class Analytics {
 public:
  Analytics();
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  /// The service of the current engine.
  static Analytics& Get();

  /// Where events go and how the check answers; call once at start-up.
  void Start(const std::string& dataDir, Settings settings = {});
  const std::string& dataDir() const { return dataDir_; }
  std::string filePath() const;

  /// Runs the check on a background thread; `onMainThread` gets the answer on the main
  /// thread, in the MainThread phase of the first frame `checkSeconds` after the call.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onMainThread);

  /// Whether a dependency check has had its answer delivered since the service started.
  bool answered() const { return answered_; }

  void SetAnalyticsCollectionEnabled(bool on) { collecting_ = on; }
  bool collecting() const { return collecting_; }

  /// Appends {"t": …, "name": …} to analytics.jsonl; dropped while collection is off or
  /// before Start. Returns whether the line was written.
  bool LogEvent(const std::string& name);

  /// Every event in `dataDir`/analytics.jsonl, in order; lines that do not parse are
  /// skipped.
  static std::vector<Event> ReadEvents(const std::string& dataDir);

 private:
  struct Check;
  void DeliverDue();

  std::vector<std::unique_ptr<Check>> checks_;
  std::string dataDir_;
  Settings settings_;
  bool collecting_ = false;
  bool answered_ = false;
  int hook_ = 0;
};

}  // namespace analytics
