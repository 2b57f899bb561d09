// What an ad slot is, as data: its row (SlotInfo) says its log tag, its load, what a failed
// load and a refused show do to it, which of its ad object's events it hears, and the
// slot's own work for the rest. Each row stands beside its format (InterstitialKind,
// VideoKind, Banner, RewardedRow, RewardedInterstitialRow, AppOpenRow); the steps every slot
// shares read the row and name no format (AdmobAdsManager_Slots.cpp), so the format files
// call down into them and never the other way.
#pragma once

#include <optional>
#include <string>

#include "ads/AdmobAdsManager.h"

namespace ads {

/// Which tiers' failed-to-load work first tests that the tier's switch is still on.
enum class SwitchTest {
  EveryTier,
  NotOnLow,  ///< the low tier's failure acts even with its switch off
  Never,
};

/// Where the switches go when the low tier fails (high and medium always step down one).
enum class AfterLowFailure {
  Stay,           ///< low stays current; the next request loads low again
  BackToHigh,     ///< the waterfall rests on high until the next request
  RenewThenHigh,  ///< the failed low object is replaced by a fresh one, then back to high
};

/// After the tag; the error's text follows.
extern const PerTier<const char*> kNoInventory;
extern const PerTier<const char*> kNoInventoryUntiered;

/// What a failed load does on one slot.
struct FailureRule {
  SwitchTest test;
  AfterLowFailure afterLow;
  AdLoadingStatus status;                          ///< written by every failure the slot acts on
  AdmobGAEvents highEvent;                         ///< the high tier's no-inventory event; medium and low follow
  const PerTier<const char*>* lines;               ///< after the tag; the error's text follows
  void (AdmobAdsManager::*renew)(Tier) = nullptr;  ///< RenewThenHigh's fresh low object
};

/// What a refused show does on one slot; the step that reads it runs only while the tier is
/// still current (AdmobAdsManager_Slots.cpp).
struct ShowFailureRule {
  const PerTier<const char*>* lines;  ///< the failed-to-show line
  /// The refused ad is used up: its loaded flag is cleared.
  bool& (AdmobAdsManager::*loaded)(Tier) = nullptr;
  /// The tier leaves its retry event and the slot goes back to the high tier.
  bool backToHigh = false;
  /// Work done first, whether or not the tier is still current.
  void (AdmobAdsManager::*always)(Tier, const std::string& error) = nullptr;
};

/// An event's detail as its work reads it: an error's text; a payment's currency and value.
std::string DetailOf(const adsdk::AdError& error);
std::string DetailOf(const adsdk::AdValue& value);

/// The slot's load, as its retry events hold it.
template <void (AdmobAdsManager::*Load)()>
Callback LoadOf(AdmobAdsManager* m) {
  return Callback::Bind<Load>(m);
}

}  // namespace ads

struct AdmobAdsManager::SlotInfo {
  using M = AdmobAdsManager;
  /// The slot's own work for an event it hears, on the main thread. A failed load and a
  /// refused show never reach it: their rules below say what they do.
  using Work = void (M::*)(const SlotInfo& slot, ads::Tier t, ads::AdEvent e, const std::string& detail);

  ads::SlotId id;
  const char* tag;              ///< the slot's word in its debug lines: "Tarn >> Admob:" + tag + ":" + step
  ads::Callback (*reload)(M*);  ///< the slot's load, as its retry events hold it
  ads::FailureRule failure;
  std::optional<ads::ShowFailureRule> refused = std::nullopt;  ///< none: a refused show does nothing
  Work work = nullptr;
  unsigned hears = 0;  ///< the events of its ad object the slot listens to (ads::Hears)
  /// A line written at once, on the SDK's thread, as the event arrives; null writes none.
  const char* (*onArrival)(ads::Tier, ads::AdEvent) = nullptr;
  bool& (*ready)(M&) = nullptr;  ///< a banner's ready flag, cleared by a failed load

  /// The slot's switches, status and retry events in this launch.
  ads::SlotState& state() const { return ads::launch[id]; }
  ads::TierSwitches switches() const { return {state().high, state().medium, state().low}; }
  ads::RetryChain retry() const { return {&state().afterHigh, &state().afterMedium}; }
  bool IsOn(ads::Tier t) const { return switches().IsOn(t); }
  /// The retry event after `t` holds one more of m's loads (the low tier has none).
  void Subscribe(ads::Tier t, M* m) const { retry().Subscribe(t, reload(m)); }
  /// Before a load at `t`: the retry event after `t` holds m's load, the other one does not.
  void ArmFor(ads::Tier t, M* m) const { retry().ArmFor(t, reload(m)); }
  /// The retry event after `t` lets go of one of m's loads (the low tier has none).
  void Unsubscribe(ads::Tier t, M* m) const { retry().Unsubscribe(t, reload(m)); }
  /// "Tarn >> Admob:" + tag + ":" + text + tail through Logging; a null text writes nothing.
  void Say(const char* text, const std::string& tail = "") const;
};
