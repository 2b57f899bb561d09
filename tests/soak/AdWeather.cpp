// The soak's ad network weather.
#include "tests/soak/AdWeather.h"

#include <algorithm>
#include <numeric>

#include "platform/adsdk/Faults.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Application.h"

namespace soak {

namespace {
constexpr double kLearnEvery = 5.0;  // s between two reads of the SDK's trace
}  // namespace

// The network passed in is kept unchanged in fair_: an outage works on a copy of it, and coming
// back configures the SDK with it again.
AdWeather::AdWeather(uint64_t seed, adsdk::NetworkConfig network, WeatherSettings s)
    : rng_(seed), fair_(std::move(network)), s_(s) {}

// Each call moves rng_ on, so adding, dropping or reordering draws changes everything that follows
// for the same seed.
double AdWeather::Draw(const double (&range)[2]) {
  return std::uniform_real_distribution<double>(range[0], range[1])(rng_);
}

int AdWeather::total() const {
  return std::accumulate(injected_.begin(), injected_.end(), 0, [](int n, const auto& kv) { return n + kv.second; });
}

// The units the game loads, read off the SDK's trace (which is cleared, so it stays short).
void AdWeather::LearnUnits() {
  adsdk::Sdk& sdk = adsdk::Sdk::Get();
  // A unit is added only once, in the order first seen, so each has the same chance when
  // ScriptLoad picks by index.
  for (const adsdk::TraceEntry& e : sdk.Trace())
    if (e.what == "load" && std::find(units_.begin(), units_.end(), e.unit) == units_.end()) units_.push_back(e.unit);
  sdk.ClearTrace();
}

// With both times at 0, the next Step learns units and draws a change at once. The generator, the
// known units and the counts carry over from the launch before.
void AdWeather::Restore() {
  offline_ = false;
  nextChange_ = nextLearn_ = 0.0;
  backAt_ = -1.0;
}

// Learning comes first so that a change in the same frame can pick a unit just seen, and coming
// back precedes the change so that one due in that frame is not lost to an outage already over.
void AdWeather::Step(double now) {
  if (now >= nextLearn_) {
    LearnUnits();
    nextLearn_ = now + kLearnEvery;
  }
  if (offline_ && now >= backAt_) ComeBack();
  if (now < nextChange_) return;
  // The next change is set before the offline test, so one that falls in an outage is used up, not
  // put off. At now = 10 with the default range, the next comes between 12 and 18.
  nextChange_ = now + Draw(s_.calmSeconds);
  if (offline_) return;  // a scripted answer would reach through the outage
  if (std::uniform_real_distribution<double>(0, 1)(rng_) < s_.outageChance) return GoOffline(now);
  ScriptLoad();
}

void AdWeather::GoOffline(double now) {
  adsdk::NetworkConfig dark = fair_;
  dark.defaults.fill = 0.0;
  dark.defaults.error = "Network unreachable.";
  // The unit entries carry a fill and an error of their own, so they are darkened along with the
  // defaults.
  for (auto& [unit, behaviour] : dark.units) {
    behaviour.fill = 0.0;
    behaviour.error = dark.defaults.error;
  }
  // The SDK's seed comes from this generator too, which ties its answers to the seed given to the
  // constructor.
  adsdk::Sdk::Get().Configure(dark, {.seed = rng_()});
  eng::Application::SetInternetReachability(eng::NetworkReachability::NotReachable);
  offline_ = true;
  backAt_ = now + Draw(s_.offlineSeconds);
  ++injected_["outage"];
}

// The device returns on mobile data or on the local network with equal chance. backAt_ keeps its
// old value, which Step ignores while offline_ is false.
void AdWeather::ComeBack() {
  adsdk::Sdk::Get().Configure(fair_, {.seed = rng_()});
  const bool carrier = std::uniform_int_distribution<int>(0, 1)(rng_) == 1;
  eng::Application::SetInternetReachability(carrier ? eng::NetworkReachability::ReachableViaCarrierDataNetwork
                                                    : eng::NetworkReachability::ReachableViaLocalAreaNetwork);
  offline_ = false;
}

void AdWeather::ScriptLoad() {
  // Until a load has been seen in the trace the change passes with nothing scripted and nothing
  // counted.
  if (units_.empty()) return;
  using adsdk::AdEvent;
  namespace f = adsdk::faults;
  const std::string unit = units_[std::uniform_int_distribution<size_t>(0, units_.size() - 1)(rng_)];
  // Drawn apart from the table below so that it keeps a chance of its own, 0.03 by default,
  // instead of an equal share with the other kinds.
  if (std::uniform_real_distribution<double>(0, 1)(rng_) < s_.neverAnswersChance) {
    adsdk::Sdk::Get().ScriptNextLoad(unit, f::NeverAnswers());
    ++injected_["never answers"];
    return;
  }
  struct Kind {
    const char* name;
    adsdk::LoadScript script;
  };
  adsdk::LoadScript slow;
  slow.latencySeconds = 4.0;
  // Rows are picked evenly, so a name listed twice comes up twice as often: "fails" has 2 chances
  // in 12. Rows sharing a name share one count, and a plain "fills" is counted as well.
  const Kind kinds[] = {
      {"fails", adsdk::LoadScript::Fails("No fill.")},
      {"fails", adsdk::LoadScript::Fails("Internal error.")},
      {"fills", adsdk::LoadScript::Fills()},
      {"slow fill", slow},
      {"duplicate loaded", f::Duplicates({AdEvent::Loaded})},
      {"duplicate failed",
       [] {
         auto s = adsdk::LoadScript::Fails("No fill.");
         s.duplicate = {AdEvent::FailedToLoad};
         return s;
       }()},
      {"duplicate opening", f::Duplicates({AdEvent::Opening, AdEvent::Impression, AdEvent::Paid})},
      {"duplicate reward", f::Duplicates({AdEvent::Reward})},
      {"duplicate closed", f::Duplicates({AdEvent::Closed})},
      {"dropped closed", f::DropsClosed()},
      {"reward after close", f::RewardsAfterClose()},
      {"focus lost while up", f::LosesFocusWhileUp(0.4, 0.8)},
  };
  const Kind& k = kinds[std::uniform_int_distribution<size_t>(0, std::size(kinds) - 1)(rng_)];
  adsdk::Sdk::Get().ScriptNextLoad(unit, k.script);
  ++injected_[k.name];
}

}  // namespace soak
