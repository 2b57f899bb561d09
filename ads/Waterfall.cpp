// The waterfall's shared parts.
#include "ads/Waterfall.h"

#include "ads/AdmobGA_Helper.h"
#include "ads/Logging.h"
#include "foundation/Constantss.h"
#include "platform/engine/Application.h"

namespace ads {

const char* ToString(Tier t) {
  switch (t) {
    case Tier::High: return "High";
    case Tier::Medium: return "Medium";
    case Tier::Low: return "Low";
  }
  return "?";
}

// Scans from high to low, so with several switches on the highest wins; with none on the result is
// empty, which CurrentOrLow turns into Low.
std::optional<Tier> TierSwitches::Current() const {
  for (Tier t : kTiers)
    if (IsOn(t)) return t;
  return std::nullopt;
}

Tier NextAfterFailure(Tier failed) {
  return failed == Tier::High ? Tier::Medium : failed == Tier::Medium ? Tier::Low : Tier::High;
}

// Assigns all three flags through the stored pointers, so exactly one is on afterwards, whatever
// was on before.
void TierSwitches::Only(Tier t) {
  for (Tier u : kTiers) *s_[static_cast<size_t>(u)] = u == t;
}

void Step::Write(Tier t, const std::string& tail) const {
  if (const char* l = line[t]) Logging::Log(std::string(l) + tail);
}

void Step::Report(Tier t) const { AdmobGA_Helper::GA_Log(event[t]); }

RetryEvent* RetryChain::For(Tier t) const {
  switch (t) {
    case Tier::High: return afterHigh;
    case Tier::Medium: return afterMedium;
    case Tier::Low: return nullptr;
  }
  return nullptr;
}

void RetryChain::Subscribe(Tier t, const Callback& cb) const {
  if (auto* e = For(t)) e->Subscribe(cb);
}

void RetryChain::Unsubscribe(Tier t, const Callback& cb) const {
  if (auto* e = For(t)) e->Unsubscribe(cb);
}

// When a load moves from high to medium, this takes one entry of `cb` off afterHigh and appends
// one to afterMedium, so the next failure is heard at the new tier.
void RetryChain::ArmFor(Tier current, const Callback& cb) const {
  if (current == Tier::High) {
    Subscribe(Tier::High, cb);
    Unsubscribe(Tier::Medium, cb);
  } else if (current == Tier::Medium) {
    Unsubscribe(Tier::High, cb);
    Subscribe(Tier::Medium, cb);
  }
}

void RetryChain::FireAfterFailure(Tier failed) const {
  // Invoke runs over a copy of the list, so a callback that re-arms the chain from inside it
  // affects only the next firing.
  if (auto* e = For(failed); e && e->HasSubscriptions()) e->Invoke();
}

bool BoundObjects::Claim(Tier t, const std::shared_ptr<void>& object) {
  if (!object || IsBound(t, object.get())) return false;
  bound_[t] = object;
  return true;
}

bool BoundObjects::IsBound(Tier t, const void* object) const {
  // Locking before comparing matters: a destroyed object's address may be reused, and an expired
  // entry must not match the newcomer.
  auto held = bound_[t].lock();
  return held && held.get() == object;
}

bool NetworkReachable() {
  using eng::NetworkReachability;
  const auto r = eng::Application::internetReachability();
  return r == NetworkReachability::ReachableViaCarrierDataNetwork ||
         r == NetworkReachability::ReachableViaLocalAreaNetwork;
}

// Only the exact text "0" blocks loads; any other value lets them through.
bool RemoteConfigAllowsLoads() { return Constantss::adsRemoteConfigStatus != "0"; }

}  // namespace ads
