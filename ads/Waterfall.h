// The tiered waterfall's shared parts, used by every format: slots, tiers, a format's three tier
// switches, the line and ad event of one step per tier, the retry chain, the record of which
// object carries a tier's handlers, and the checks every load guard makes.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdmobGAEvents.h"
#include "ads/AdsLaunch.h"
#include "ads/Callback.h"
#include "ads/Event.h"

namespace ads {

enum class Tier : int { High = 0, Medium = 1, Low = 2 };
inline constexpr std::array<Tier, 3> kTiers{Tier::High, Tier::Medium, Tier::Low};
const char* ToString(Tier t);  ///< "High", "Medium", "Low"
/// The tier a failed load hands over to: one down, and after the low tier back to high.
Tier NextAfterFailure(Tier failed);

struct Effect;   ///< one part of an event's work (AdSlot.h)
struct ShowAsk;  ///< what a show is asked with (AdSlot.h)

/// The events of an ad slot's life: its load request, what its SDK ad object raises, and the
/// two steps of a show (the call, and the ad about to go up), in one vocabulary for every
/// format. (A load that runs into its time-out fails to load.)
enum class AdEvent : int {
  Requested,
  Loaded,
  FailedToLoad,
  Opened,
  FailedToShow,
  Earned,
  Closed,
  Paid,
  Impression,
  ShowCalled,
  WillDisplay,
};
/// The set of events a slot listens to.
constexpr unsigned Hears(AdEvent e) { return 1u << static_cast<int>(e); }
template <class... More>
constexpr unsigned Hears(AdEvent e, More... more) {
  return Hears(e) | Hears(more...);
}

/// One value per tier, indexed by Tier.
template <class T>
struct PerTier {
  std::array<T, 3> v;
  T& operator[](Tier t) { return v[static_cast<size_t>(t)]; }
  const T& operator[](Tier t) const { return v[static_cast<size_t>(t)]; }
};

/// A format's switches, the named statics. The current tier is the first one on.
class TierSwitches {
 public:
  TierSwitches(bool& high, bool& medium, bool& low) : s_{&high, &medium, &low} {}
  bool IsOn(Tier t) const { return *s_[static_cast<size_t>(t)]; }
  std::optional<Tier> Current() const;
  /// The tier a ready test looks at: the current one, or low when none is on.
  Tier CurrentOrLow() const { return Current().value_or(Tier::Low); }
  /// This tier on, the other two off.
  void Only(Tier t);

 private:
  std::array<bool*, 3> s_;
};

/// What one step writes and reports, per tier. A null line writes nothing.
struct Step {
  PerTier<const char*> line;
  PerTier<AdmobGAEvents> event;
  bool tagged = false;  ///< the lines follow "Tarn >> Admob:" + the slot's tag + ":"
  /// The line through Logging, followed by `tail` (an error's text).
  void Write(Tier t, const std::string& tail = "") const;
  void Report(Tier t) const;
};

/// The retry events of a format: fired after a high-tier and after a medium-tier failure.
/// The low tier has none, so every call for it does nothing.
struct RetryChain {
  RetryEvent* afterHigh;
  RetryEvent* afterMedium;
  RetryEvent* For(Tier t) const;
  void Subscribe(Tier t, const Callback& cb) const;
  void Unsubscribe(Tier t, const Callback& cb) const;
  /// Before a load at `current`: the retry event after that tier listens to `cb`, the other
  /// one does not (a low-tier load leaves both as they are).
  void ArmFor(Tier current, const Callback& cb) const;
  /// Invokes the failed tier's event when it has any subscription.
  void FireAfterFailure(Tier failed) const;
};

/// Which object of each tier carries that tier's handlers, so a binder subscribes them at
/// most once per object. Held weakly: a replaced object no longer counts.
class BoundObjects {
 public:
  /// True (and remembered) the first time for `object` at `t`; false while it is bound.
  bool Claim(Tier t, const std::shared_ptr<void>& object);
  bool IsBound(Tier t, const void* object) const;

 private:
  PerTier<std::weak_ptr<void>> bound_{};
};

/// Reachable by carrier data or local-area network.
bool NetworkReachable();
/// Constantss::adsRemoteConfigStatus is not "0".
bool RemoteConfigAllowsLoads();

}  // namespace ads
