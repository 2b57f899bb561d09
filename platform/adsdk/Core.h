// The SDK's machinery shared by every ad object: the worker thread that raises events at
// their due time, the main-thread executor queue, the load scripts, the trace and the
// full-screen presentation. Ad objects hold it by shared pointer, so it outlives them; once
// stopped (the engine is going) nothing more is raised or queued.
//
// Time: the worker raises an event once the SDK clock has passed its due time. The clock
// is the engine's unscaled time, advanced by the main thread at the start of every frame,
// which then waits until the worker has raised everything due. So events always come from
// the worker thread, yet a run is the same on every machine. The browser build has no
// threads: there the events due are raised in the same place, by the main thread, and
// reach the game through the same executor queue.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/adsdk/NetworkConfig.h"
#include "platform/adsdk/Types.h"

namespace adsdk {

/// The app losing focus while a full-screen ad is up (a call, the notification shade).
struct FocusLoss {
  double after = 0.0;  ///< s from the ad opening until focus goes
  double away = 0.0;   ///< s until it comes back (the ad may have closed by then)
};

/// How the next load of one unit goes (tests and the reliability checks script these;
/// Faults.h names the misbehaviours).
struct LoadScript {
  enum class Answer { Fill, Fail, Never };  ///< Never: the unit's time-out answers instead
  Answer answer = Answer::Fill;
  std::string error;                   ///< Fail: the message; empty = the unit's error text
  double latencySeconds = -1.0;        ///< s; < 0 = the unit's latency
  std::vector<AdEvent> duplicate;      ///< events this ad raises twice
  bool dropClosed = false;             ///< the ad never raises closed
  bool rewardAfterClose = false;       ///< an earned reward is raised after closed, not before
  std::optional<FocusLoss> focusLoss;  ///< the app loses focus while this ad is up

  static LoadScript Fills() { return {}; }
  static LoadScript Fails(std::string message) {
    LoadScript s;
    s.answer = Answer::Fail;
    s.error = std::move(message);
    return s;
  }
  static LoadScript NeverAnswers() {
    LoadScript s;
    s.answer = Answer::Never;
    return s;
  }
};

/// One thing the SDK did, for tests and the inspector.
struct TraceEntry {
  std::string what;  ///< "init", "load", "fill", "fail", "show", and the event names
  std::string unit;
  bool onWorker = false;  ///< raised on the SDK's worker thread
};

/// The full-screen ad on screen, if any.
struct Presentation {
  Format format = Format::Interstitial;
  std::string unit;
  double shownAt = 0.0;    ///< SDK clock, s
  double rewardAt = -1.0;  ///< SDK clock, s; < 0 when the ad does not pay
  bool rewardEarned = false;
  uint64_t id = 0;
};

struct SdkSettings {
  uint64_t seed = 1;               ///< draws of partial fill rates
  double autoCloseSeconds = -1.0;  ///< s on screen (after the reward, for rewarded ads) until a full-screen ad closes
                                   ///< itself; < 0 = only its close button closes it
};

namespace detail {

class Core {
 public:
  Core();
  ~Core();
  void Stop();
  bool stopped() const;

  // --- clock and worker ---------------------------------------------------------
  /// Main thread: moves the clock to `t` and waits until every event due is raised.
  void Advance(double t);
  double now() const;
  /// Runs `fn` on the worker once the clock reaches now + `delay`.
  void Schedule(double delay, std::function<void()> fn);
  /// True while the SDK raises an event: on its worker thread, or (in the browser build,
  /// which has no threads) in the event loop's turn that raises it.
  bool OnWorker() const;

  // --- executor -------------------------------------------------------------------
  void Post(std::function<void()> fn);
  /// Main thread: runs what was queued before this call, in order.
  void Drain();
  size_t pending() const;

  // --- configuration, scripts, trace ----------------------------------------------
  void Configure(NetworkConfig c, SdkSettings s);
  NetworkConfig config() const;
  SdkSettings settings() const;
  void ScriptNextLoad(const std::string& unit, LoadScript script);
  /// The script for a load of `unit` starting now: a scripted one, else the unit's fill.
  LoadScript NextLoad(const std::string& unit);
  double LatencyOf(const std::string& unit, const LoadScript& s) const;
  std::string ErrorOf(const std::string& unit, const LoadScript& s) const;
  void Record(std::string what, std::string unit);
  std::vector<TraceEntry> Trace() const;
  void ClearTrace();

  // --- presentation -------------------------------------------------------------
  /// Puts an ad on screen; false when another one is up.
  bool BeginPresentation(Format f, const std::string& unit, double rewardAfter, uint64_t* id);
  /// Takes the ad off screen; returns whether it was up and whether it paid.
  bool EndPresentation(uint64_t id, bool* rewardEarned);
  /// Marks the reward earned if `id` is still up.
  bool EarnReward(uint64_t id);
  std::optional<Presentation> presentation() const;
  /// Called on the main thread when the player closes the ad (set by the ad on show).
  void SetCloser(std::function<void()> closer);
  bool Close();

 private:
  struct Task {
    double due;
    uint64_t seq;
    std::function<void()> fn;
    bool operator>(const Task& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::priority_queue<Task, std::vector<Task>, std::greater<Task>> tasks_;
  uint64_t seq_ = 0, advanceGen_ = 0, doneGen_ = 0;
  double now_ = 0.0;
  bool stop_ = false;
  std::thread worker_;
  bool raising_ = false;  // the browser build: an event is being raised

  mutable std::mutex queueMutex_;
  std::deque<std::function<void()>> queue_;

  mutable std::mutex stateMutex_;
  NetworkConfig config_;
  SdkSettings settings_;
  std::mt19937_64 rng_{1};
  std::map<std::string, std::deque<LoadScript>> scripts_;
  std::vector<TraceEntry> trace_;
  std::optional<Presentation> presentation_;
  std::function<void()> closer_;
  uint64_t nextPresentation_ = 1;
};

}  // namespace detail
}  // namespace adsdk
