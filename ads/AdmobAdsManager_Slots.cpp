// The tables of the nine ad slots (AdSlot.h) and the steps every slot shares, written once:
// the work of a failed load, which walks the slot down its tiers and retries at once, and the
// second family's load request.
#include "ads/AdSlot.h"

#include <algorithm>
#include <iterator>

#include "ads/AdmobGA_Helper.h"
#include "ads/Logging.h"

using ads::AfterLowFailure;
using ads::SlotId;
using ads::SwitchTest;
using ads::Tier;
using E = AdmobGAEvents;

namespace {

using M = AdmobAdsManager;

template <void (M::*Load)()>
ads::Callback Bound(M* m) {
  return ads::Callback::Bind<Load>(m);
}

const ads::PerTier<const char*> kNoInventory{
    {"NoInventory_H_Ecpm :: ", "NoInventory_M_Ecpm :: ", "NoInventory_L_Ecpm :: "}};
const ads::PerTier<const char*> kNoInventoryUntiered{{"NoInventory :: ", "NoInventory :: ", "NoInventory :: "}};

const ads::PerTier<const char*> kRadFailedToShow{
    {"Tarn >> Admob:rad:FailedToShow", "Tarn >> Admob:rad:FailedToShow", "Tarn >> Admob:rad:FailedToShow"}};
const ads::PerTier<const char*> kRiadFailedToShow{{"Tarn >> Admob:riad:FailedToShow:HECPM",
                                                   "Tarn >> Admob:riad:FailedToShow:MECPM",
                                                   "Tarn >> Admob:riad:FailedToShow:LECPM"}};
const ads::PerTier<const char*> kAoadFailedToShow{{"Tarn >> Admob:aoad:FailedToShow_H_Ecpm",
                                                   "Tarn >> Admob:aoad:FailedToShow_M_Ecpm",
                                                   "Tarn >> Admob:aoad:FailedToShow_L_Ecpm"}};

bool Tests(SwitchTest test, Tier t) {
  return test == SwitchTest::EveryTier || (test == SwitchTest::NotOnLow && t != Tier::Low);
}

}  // namespace

// In SlotId order; the slots' switches, statuses and retry events are ads::launch[id].
const AdmobAdsManager::SlotInfo& AdmobAdsManager::Slot(SlotId id) {
  using K = BannerKind;
  static const SlotInfo kSlots[] = {
      {SlotId::Interstitial, "iad", &Bound<&M::LoadInterstitial>},
      {SlotId::Video, "vad", &Bound<&M::LoadVideo>},
      {SlotId::RewardedVideo, "rad", &Bound<&M::LoadRewardedVideo>},
      {SlotId::RewardedInterstitial, "riad", &Bound<&M::LoadRewardedInterstitial>},
      {SlotId::AppOpen, "aoad", &Bound<&M::LoadAppOpenAd>},
      {SlotId::SmallBanner, "smallBanner", &Bound<&M::LoadSmallBanner>, K::Small},
      {SlotId::SmallAdaptiveBanner, "smallAdaptiveBanner", &Bound<&M::LoadSmallAdaptiveBanner>, K::SmallAdaptive},
      {SlotId::SmallSmartBanner, "smallSmartBanner", &Bound<&M::LoadSmallSmartBanner>, K::SmallSmart},
      {SlotId::MediumBanner, "mediumBanner", &Bound<&M::LoadMediumBanner>, K::Medium},
  };
  return kSlots[static_cast<int>(id)];
}

void AdmobAdsManager::SlotInfo::Say(const char* text, const std::string& tail) const {
  if (text) Logging::Log(std::string("Tarn >> Admob:") + tag + ":" + text + tail);
}

// Three independent tests; the handlers keep one switch on, so one tier loads.
void AdmobAdsManager::RequestOnTiers(SlotId id, const ads::Step& request, const std::function<void(Tier)>& load) {
  const SlotInfo& s = Slot(id);
  for (Tier t : ads::kTiers) {
    if (!s.IsOn(t)) continue;
    s.ArmFor(t, this);
    request.Write(t);
    request.Report(t);
    load(t);
  }
}

void AdmobAdsManager::HandOffFailure(SlotId id, Tier t, const adsdk::AdError& error) {
  HandOff([id, t, text = error.ToString()](AdmobAdsManager& m) { m.SlotFailed(id, t, text); });
}

void AdmobAdsManager::SlotFailed(SlotId id, Tier t, const std::string& error) {
  using S = AdLoadingStatus;
  using T = SwitchTest;
  using L = AfterLowFailure;
  // In SlotId order.     switch tested   after low failure  status written   high tier's event
  static const ads::FailureRule kRules[] = {
      /* Interstitial */ {T::EveryTier, L::BackToHigh, S::NoInventory, E::InterstitialAdNoInventoryHigh, &kNoInventory},
      /* Video */ {T::NotOnLow, L::Stay, S::NoInventory, E::VideoAdNoInventory_H_ECPM, &kNoInventoryUntiered},
      /* RewardedVideo */
      {T::EveryTier, L::RenewThenHigh, S::NoInventory, E::RewardedAdNoInventory_H_ECPM, &kNoInventory,
       &M::RenewRewardedObject},
      /* RewardedInterstitial */
      {T::Never, L::BackToHigh, S::NoInventory, E::RewardedInterstitialNoInventory_H_ECPM, &kNoInventory},
      /* AppOpen */ {T::EveryTier, L::BackToHigh, S::NoInventory, E::AppOpenAdNoInventoryHigh, &kNoInventory},
      /* SmallBanner */ {T::EveryTier, L::BackToHigh, S::NoInventory, E::SmallBannerNoInventory_H_Ecpm, &kNoInventory},
      /* SmallAdaptiveBanner */
      {T::EveryTier, L::Stay, S::NoInventory, E::SmallAdaptiveBannerNoInventory_H_Ecpm, &kNoInventory},
      /* SmallSmartBanner */
      {T::EveryTier, L::Stay, S::NoInventory, E::SmallSmartBannerNoInventory_H_Ecpm, &kNoInventory},
      /* MediumBanner */ {T::EveryTier, L::BackToHigh, S::NotLoaded, E::MediumBannerNoInventory_H_Ecpm, &kNoInventory},
  };
  const SlotInfo& s = Slot(id);
  const ads::FailureRule& rule = kRules[static_cast<int>(id)];
  auto switches = s.switches();
  if (Tests(rule.test, t) && !switches.IsOn(t)) return;
  s.state().status = rule.status;
  s.Say((*rule.lines)[t], error);
  AdmobGA_Helper::GA_Log(E(static_cast<int>(rule.highEvent) + static_cast<int>(t)));
  if (s.banner) BannerReady(*s.banner) = false;
  if (t != Tier::Low) {
    switches.Only(ads::NextAfterFailure(t));
  } else if (rule.afterLow == L::RenewThenHigh) {
    (this->*rule.renew)(t);
    switches.Only(Tier::High);
  } else if (rule.afterLow == L::BackToHigh) {
    switches.Only(Tier::High);
  }
  // Down one tier and retry at once; after the low tier nothing is retried.
  s.retry().FireAfterFailure(t);
}

void AdmobAdsManager::SlotFailedToShow(SlotId id, Tier t, const std::string& error) {
  // The slots whose ads can be refused once shown. The rewarded interstitial's ad is used up
  // by a refused show: counted ready, it would refuse every later load.
  static const ads::ShowFailureRule kRules[] = {
      {SlotId::RewardedVideo, &kRadFailedToShow},
      {SlotId::RewardedInterstitial, &kRiadFailedToShow, &M::RewardedInterstitialLoaded},
      {SlotId::AppOpen, &kAoadFailedToShow, &M::AppOpenLoaded, true, &M::AppOpenRefused},
  };
  const auto* rule = std::find_if(std::begin(kRules), std::end(kRules), [id](const auto& r) { return r.slot == id; });
  if (rule == std::end(kRules)) return;
  if (rule->always) (this->*rule->always)(t, error);
  const SlotInfo& s = Slot(id);
  if (!s.IsOn(t)) return;
  s.state().status = AdLoadingStatus::NotLoaded;
  if (rule->loaded) (this->*rule->loaded)(t) = false;
  if (rule->backToHigh) {
    s.Unsubscribe(t, this);
    s.switches().Only(Tier::High);
  }
  Logging::Log((*rule->lines)[t]);
}
