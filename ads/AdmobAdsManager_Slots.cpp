// The steps every ad slot shares, written once and read from the slot's row (AdSlot.h):
// the one adapter over the SDK's ad objects, which turns each event an object raises into
// the slot's work on the main thread; the work of a failed load, which walks the slot down
// its tiers and retries at once; the work of a refused show; and the second family's load
// request. Nothing here names a format: the rows bring what differs.
#include "ads/AdSlot.h"

#include "ads/AdmobGA_Helper.h"
#include "ads/Logging.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Log.h"

using ads::AdEvent;
using ads::AfterLowFailure;
using ads::SwitchTest;
using ads::Tier;
using E = AdmobGAEvents;

namespace ads {

const PerTier<const char*> kNoInventory{{"NoInventory_H_Ecpm :: ", "NoInventory_M_Ecpm :: ", "NoInventory_L_Ecpm :: "}};
const PerTier<const char*> kNoInventoryUntiered{{"NoInventory :: ", "NoInventory :: ", "NoInventory :: "}};

}  // namespace ads

namespace {

bool Tests(SwitchTest test, Tier t) {
  return test == SwitchTest::EveryTier || (test == SwitchTest::NotOnLow && t != Tier::Low);
}

std::string NoDetail() { return {}; }

}  // namespace

std::string ads::DetailOf(const adsdk::AdError& error) { return error.ToString(); }
std::string ads::DetailOf(const adsdk::AdValue& value) {
  return "currency: " + value.currencyCode + ", value: " + std::to_string(value.value);
}

void AdmobAdsManager::SlotInfo::Say(const char* text, const std::string& tail) const {
  if (text) Logging::Log(std::string("Tarn >> Admob:") + tag + ":" + text + tail);
}

// --- the adapter: the SDK's thread raises, the main thread works ---------------------------------

void AdmobAdsManager::HandOff(std::function<void(AdmobAdsManager&)> work) {
  std::weak_ptr<eng::Object> weak = weak_from_this();
  AdmobAdsManager* self = this;
  adsdk::MainThreadExecutor::Post([weak, self, work = std::move(work)] {
    auto keep = weak.lock();
    if (!keep || keep->IsDestroyed()) return;
    work(*self);
  });
}

void AdmobAdsManager::Raise(const SlotInfo& s, Tier t, AdEvent e, std::string detail) {
  if (s.onArrival)
    if (const char* line = s.onArrival(t, e)) eng::Debug::Log(line);
  HandOff([&s, t, e, detail = std::move(detail)](AdmobAdsManager& m) { m.Dispatch(s, t, e, detail); });
}

void AdmobAdsManager::Dispatch(const SlotInfo& s, Tier t, AdEvent e, const std::string& detail) {
  if (e == AdEvent::FailedToLoad) return SlotFailed(s, t, detail);
  if (e == AdEvent::FailedToShow) return SlotFailedToShow(s, t, detail);
  if (s.work) (this->*s.work)(s, t, e, detail);
}

// Each event the slot hears is raised with its detail as text; the SDK calls these only while
// this component's memory is alive (they hold it weakly).
template <class Event, class Detail>
void AdmobAdsManager::Hear(Event& event, const SlotInfo& s, Tier t, AdEvent e, Detail detail) {
  if (!(s.hears & ads::Hears(e))) return;
  std::weak_ptr<eng::Object> weak = weak_from_this();
  event.Add([weak, self = this, &s, t, e, detail](const auto&... args) {
    if (auto keep = weak.lock()) self->Raise(s, t, e, detail(args...));
  });
}

// Once per object and tier: an object is bound again when the waterfall comes back to its
// tier, and a second set of subscriptions would double every later line, event and close.
bool AdmobAdsManager::BindAd(const SlotInfo& s, Tier t, const std::shared_ptr<adsdk::FullScreenAd>& ad) {
  if (!bound_[static_cast<size_t>(s.id)].Claim(t, ad)) return false;
  auto error = [](const adsdk::AdError& a) { return ads::DetailOf(a); };
  Hear(ad->OnAdLoaded, s, t, AdEvent::Loaded, NoDetail);
  Hear(ad->OnAdFailedToLoad, s, t, AdEvent::FailedToLoad, error);
  Hear(ad->OnAdOpening, s, t, AdEvent::Opened, NoDetail);
  Hear(ad->OnAdFailedToShow, s, t, AdEvent::FailedToShow, error);
  Hear(ad->OnUserEarnedReward, s, t, AdEvent::Earned, [](const adsdk::Reward&) { return std::string(); });
  Hear(ad->OnAdClosed, s, t, AdEvent::Closed, NoDetail);
  Hear(ad->OnAdPaid, s, t, AdEvent::Paid, [](const adsdk::AdValue& v) { return ads::DetailOf(v); });
  Hear(ad->OnAdImpressionRecorded, s, t, AdEvent::Impression, NoDetail);
  return true;
}

bool AdmobAdsManager::BindAd(const SlotInfo& s, Tier t, const std::shared_ptr<adsdk::BannerView>& view) {
  if (!bound_[static_cast<size_t>(s.id)].Claim(t, view)) return false;
  Hear(view->OnBannerAdLoaded, s, t, AdEvent::Loaded, NoDetail);
  Hear(view->OnBannerAdLoadFailed, s, t, AdEvent::FailedToLoad,
       [](const adsdk::AdError& a) { return ads::DetailOf(a); });
  Hear(view->OnAdFullScreenContentOpened, s, t, AdEvent::Opened, NoDetail);
  Hear(view->OnAdFullScreenContentClosed, s, t, AdEvent::Closed, NoDetail);
  Hear(view->OnAdPaid, s, t, AdEvent::Paid, [](const adsdk::AdValue& v) { return ads::DetailOf(v); });
  Hear(view->OnAdImpressionRecorded, s, t, AdEvent::Impression, NoDetail);
  return true;
}

void AdmobAdsManager::LogLoadFailure(const adsdk::AdError& error) {
  eng::Debug::Log("Failed to load the ad. (reason: " + error.message + ")");
}

// --- the shared steps, on the main thread --------------------------------------------------------

// Three independent tests; the handlers keep one switch on, so one tier loads.
void AdmobAdsManager::RequestOnTiers(const SlotInfo& s, const ads::Step& request,
                                     const std::function<void(Tier)>& load) {
  for (Tier t : ads::kTiers) {
    if (!s.IsOn(t)) continue;
    s.ArmFor(t, this);
    request.Write(t);
    request.Report(t);
    load(t);
  }
}

void AdmobAdsManager::SlotFailed(const SlotInfo& s, Tier t, const std::string& error) {
  const ads::FailureRule& rule = s.failure;
  auto switches = s.switches();
  if (Tests(rule.test, t) && !switches.IsOn(t)) return;
  s.state().status = rule.status;
  s.Say((*rule.lines)[t], error);
  AdmobGA_Helper::GA_Log(E(static_cast<int>(rule.highEvent) + static_cast<int>(t)));
  if (s.ready) s.ready(*this) = false;
  if (t != Tier::Low) {
    switches.Only(ads::NextAfterFailure(t));
  } else if (rule.afterLow == AfterLowFailure::RenewThenHigh) {
    (this->*rule.renew)(t);
    switches.Only(Tier::High);
  } else if (rule.afterLow == AfterLowFailure::BackToHigh) {
    switches.Only(Tier::High);
  }
  // Down one tier and retry at once; after the low tier nothing is retried.
  s.retry().FireAfterFailure(t);
}

void AdmobAdsManager::SlotFailedToShow(const SlotInfo& s, Tier t, const std::string& error) {
  if (!s.refused) return;
  const ads::ShowFailureRule& rule = *s.refused;
  if (rule.always) (this->*rule.always)(t, error);
  if (!s.IsOn(t)) return;
  s.state().status = AdLoadingStatus::NotLoaded;
  if (rule.loaded) (this->*rule.loaded)(t) = false;
  if (rule.backToHigh) {
    s.Unsubscribe(t, this);
    s.switches().Only(Tier::High);
  }
  Logging::Log((*rule.lines)[t]);
}
