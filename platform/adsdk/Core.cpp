/*
 * Holds the clock's task list, the main-thread queue and the state that ad objects share. A load
 * takes its outcome from NextLoad, then its delay and message from LatencyOf and ErrorOf, and goes
 * back in through Schedule. Three mutexes split the data: mutex_ for clock, tasks and stop flag,
 * queueMutex_ for the executor queue, stateMutex_ for configuration, scripts, trace and
 * presentation. No function here holds two of them at once, and callbacks run with none held; keep
 * it so, or a callback that re-enters the core can deadlock.
 */
#include "platform/adsdk/Core.h"

#include <cctype>

namespace adsdk {

namespace {
constexpr size_t kTraceLimit = 5000;

// The length test comes first, so a short string is refused before it is indexed. The cast is
// needed because std::isdigit is undefined for negative char values.
bool Digits(const std::string& s, size_t from, size_t count) {
  if (s.size() < from + count) return false;
  for (size_t i = from; i < from + count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

bool IdWith(const std::string& id, char separator) {
  static const std::string kPrefix = "ca-app-pub-";
  // The 27 characters after the prefix are 16 digits, the separator and 10 digits, 38 in all with
  // the 11 of the prefix. The size is tested first, which keeps the separator's index in range.
  return id.size() == kPrefix.size() + 27 && id.compare(0, kPrefix.size(), kPrefix) == 0 &&
         Digits(id, kPrefix.size(), 16) && id[kPrefix.size() + 16] == separator && Digits(id, kPrefix.size() + 17, 10);
}
}  // namespace

bool IsAdUnitId(const std::string& id) { return IdWith(id, '/'); }
bool IsAppId(const std::string& id) { return IdWith(id, '~'); }

const char* FormatName(Format f) {
  switch (f) {
    case Format::Interstitial: return "Interstitial";
    case Format::Rewarded: return "Rewarded";
    case Format::RewardedInterstitial: return "Rewarded interstitial";
    case Format::AppOpen: return "App open";
    case Format::Banner: return "Banner";
  }
  return "?";
}

const char* EventName(AdEvent e) {
  switch (e) {
    case AdEvent::Loaded: return "loaded";
    case AdEvent::FailedToLoad: return "failed to load";
    case AdEvent::Opening: return "opening";
    case AdEvent::Closed: return "closed";
    case AdEvent::FailedToShow: return "failed to show";
    case AdEvent::Reward: return "reward";
    case AdEvent::Paid: return "paid";
    case AdEvent::Impression: return "impression";
    case AdEvent::Clicked: return "clicked";
  }
  return "?";
}

namespace detail {

bool Core::stopped() const {
  std::lock_guard lock(mutex_);
  return stop_;
}

double Core::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void Core::Schedule(double delay, std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  if (stop_) return;
  // A negative delay counts as zero. Tasks due at the same time run in the order they were
  // scheduled, by seq_: at clock 10, two calls with delay 0.5 are both due at 10.5 and the first
  // goes first.
  tasks_.push({now_ + (delay > 0 ? delay : 0.0), seq_++, std::move(fn)});
}

void Core::Post(std::function<void()> fn) {
  // stopped() takes and releases mutex_ before the queue's lock is taken, so the two are not
  // nested.
  if (stopped()) return;
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(fn));
}

void Core::Drain() {
  std::deque<std::function<void()>> due;
  {
    std::lock_guard lock(queueMutex_);
    // Swapping the queue out lets callbacks run unlocked, so they may call Post. What they post
    // waits for the next Drain, which keeps one call from running forever.
    due.swap(queue_);
  }
  for (auto& fn : due) fn();
}

size_t Core::pending() const {
  std::lock_guard lock(queueMutex_);
  return queue_.size();
}

void Core::Configure(NetworkConfig c, SdkSettings s) {
  std::lock_guard lock(stateMutex_);
  config_ = std::move(c);
  settings_ = s;
  // Reseeding makes the draws of partial fill rates start over, so the same seed and the same
  // loads give the same outcomes.
  rng_.seed(s.seed);
}

NetworkConfig Core::config() const {
  std::lock_guard lock(stateMutex_);
  return config_;
}

SdkSettings Core::settings() const {
  std::lock_guard lock(stateMutex_);
  return settings_;
}

void Core::ScriptNextLoad(const std::string& unit, LoadScript script) {
  std::lock_guard lock(stateMutex_);
  scripts_[unit].push_back(std::move(script));
}

LoadScript Core::NextLoad(const std::string& unit) {
  std::lock_guard lock(stateMutex_);
  const UnitBehaviour& b = config_.For(unit);
  LoadScript s;
  auto it = scripts_.find(unit);
  // Scripted loads are used up first, oldest first; the fill rate decides once none is left.
  if (it != scripts_.end() && !it->second.empty()) {
    s = std::move(it->second.front());
    it->second.pop_front();
  } else {
    // Only a rate strictly between 0 and 1 draws a number, so units that fill every time or not at
    // all do not shift the random sequence of the others.
    const bool fills = b.fill >= 1.0 || (b.fill > 0.0 && std::uniform_real_distribution<double>(0, 1)(rng_) < b.fill);
    // The empty message makes ErrorOf fall back to the unit's configured text.
    s = fills ? LoadScript::Fills() : LoadScript::Fails("");
  }
  // A load that would answer after the unit's time-out, or never, fails at the time-out.
  const double timeout = b.timeoutMs / 1000.0;
  // With a time-out of 5000 ms, a scripted latency of 8 s becomes a failure at 5 s, even if the
  // script was a fill or had its own error text. A latency of exactly 5 s still gets its own
  // answer.
  const double latency = s.latencySeconds >= 0 ? s.latencySeconds : b.latencyMs / 1000.0;
  if (s.answer == LoadScript::Answer::Never || latency > timeout) {
    s.answer = LoadScript::Answer::Fail;
    s.error = kTimeoutError;
    s.latencySeconds = timeout;
  }
  return s;
}

double Core::LatencyOf(const std::string& unit, const LoadScript& s) const {
  if (s.latencySeconds >= 0) return s.latencySeconds;
  std::lock_guard lock(stateMutex_);
  return config_.For(unit).latencyMs / 1000.0;
}

std::string Core::ErrorOf(const std::string& unit, const LoadScript& s) const {
  if (!s.error.empty()) return s.error;
  std::lock_guard lock(stateMutex_);
  return config_.For(unit).error;
}

void Core::Record(std::string what, std::string unit) {
  // Tells whether the calling thread is the one raising events, not which thread the ad belongs
  // to.
  const bool worker = OnWorker();
  std::lock_guard lock(stateMutex_);
  // At 5000 entries the oldest 2500 go in one step, so the costly shift of the vector is rare.
  if (trace_.size() >= kTraceLimit) trace_.erase(trace_.begin(), trace_.begin() + kTraceLimit / 2);
  trace_.push_back({std::move(what), std::move(unit), worker});
}

std::vector<TraceEntry> Core::Trace() const {
  std::lock_guard lock(stateMutex_);
  return trace_;
}

void Core::ClearTrace() {
  std::lock_guard lock(stateMutex_);
  trace_.clear();
}

bool Core::BeginPresentation(Format f, const std::string& unit, double rewardAfter, uint64_t* id) {
  // Read before stateMutex_ is taken, because now() locks mutex_.
  const double t = now();
  std::lock_guard lock(stateMutex_);
  if (presentation_) return false;
  Presentation p;
  p.format = f;
  p.unit = unit;
  p.shownAt = t;
  // Shown at 12 with rewardAfter 5, the reward is due at 17; a negative rewardAfter means this ad
  // pays nothing.
  p.rewardAt = rewardAfter >= 0 ? t + rewardAfter : -1.0;
  p.id = nextPresentation_++;
  *id = p.id;
  presentation_ = p;
  // Drops the previous ad's closer. SetCloser must therefore come after a successful
  // BeginPresentation, or the closer is lost here.
  closer_ = nullptr;
  return true;
}

bool Core::EndPresentation(uint64_t id, bool* rewardEarned) {
  std::lock_guard lock(stateMutex_);
  // The id guards against a late call from an ad that has already gone: it cannot take down its
  // successor. Of two calls for the same ad only the first returns true, and a refused call leaves
  // rewardEarned untouched.
  if (!presentation_ || presentation_->id != id) return false;
  if (rewardEarned) *rewardEarned = presentation_->rewardEarned;
  presentation_.reset();
  closer_ = nullptr;
  return true;
}

bool Core::EarnReward(uint64_t id) {
  std::lock_guard lock(stateMutex_);
  // True at most once per presentation, so a caller that pays on true cannot pay twice.
  if (!presentation_ || presentation_->id != id || presentation_->rewardEarned) return false;
  presentation_->rewardEarned = true;
  return true;
}

std::optional<Presentation> Core::presentation() const {
  std::lock_guard lock(stateMutex_);
  return presentation_;
}

void Core::SetCloser(std::function<void()> closer) {
  std::lock_guard lock(stateMutex_);
  closer_ = std::move(closer);
}

bool Core::Close() {
  std::function<void()> closer;
  {
    std::lock_guard lock(stateMutex_);
    // Copied and called outside the lock, since a closer that ends the presentation takes
    // stateMutex_ again. The closer stays set until EndPresentation or the next BeginPresentation
    // clears it.
    closer = closer_;
  }
  if (!closer) return false;
  closer();
  return true;
}

}  // namespace detail
}  // namespace adsdk
