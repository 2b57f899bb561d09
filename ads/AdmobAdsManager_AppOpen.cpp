// The app-open ad (log tag aoad), of the second family: the SDK's load hands a new object to
// a per-tier callback; the show binds the presentation handlers; after a dismissal the small
// banner comes back, except in the scenes that place their own banners (build indices 2-5).
// Every piece of handler work runs on the main thread, like the other formats'.
#include "ads/AdSlot.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/Logging.h"
#include "foundation/Constantss.h"
#include "foundation/Keys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

using ads::Tier;
using E = AdmobGAEvents;
using A = ads::AdEvent;

namespace {

const ads::Step kRequest{{"Tarn >> Admob:aoad:LoadRequest_H_Ecpm", "Tarn >> Admob:aoad:LoadRequest_M_Ecpm",
                          "Tarn >> Admob:aoad:LoadRequest_L_Ecpm"},
                         {E::LoadAppOpenHighAd, E::LoadAppOpenMediumAd, E::LoadAppOpenLowAd}};
const ads::Step kLoaded{
    {"Tarn >> Admob:aoad:Loaded_H_Ecpm", "Tarn >> Admob:aoad:Loaded_M_Ecpm", "Tarn >> Admob:aoad:Loaded_L_Ecpm"},
    {E::AppOpenAdLoadedHigh, E::AppOpenAdLoadedMedium, E::AppOpenAdLoadedLow}};
const ads::Step kShowCall{
    {"Tarn >> Admob:aoad:ShowCall_H_Ecpm", "Tarn >> Admob:aoad:ShowCall_M_Ecpm", "Tarn >> Admob:aoad:ShowCall_L_Ecpm"},
    {E::ShowAppOpenAdHigh, E::ShowAppOpenAdMedium, E::ShowAppOpenAdLow}};
const ads::Step kDisplayed{{"Tarn >> Admob:aoad:Displayed_H_Ecpm", "Tarn >> Admob:aoad:Displayed_M_Ecpm",
                            "Tarn >> Admob:aoad:Displayed_L_Ecpm"},
                           {E::AppOpenAdDisplayedHigh, E::AppOpenAdDisplayedMedium, E::AppOpenAdDisplayedLow}};
// The closed event is reported on a dismissal and on a failure to present; the lines differ.
const ads::Step kClosed{
    {"Tarn >> Admob:aoad:Closed_H_Ecpm", "Tarn >> Admob:aoad:Closed_M_Ecpm", "Tarn >> Admob:aoad:Closed_L_Ecpm"},
    {E::AppOpenAdClosed_High_ECPM, E::AppOpenAdClosed_Medium_ECPM, E::AppOpenAdClosed_Low_ECPM}};
const ads::PerTier<const char*> kWillDisplayLine{{"Tarn >> Admob:aoad:WillDisplay_H_Ecpm",
                                                  "Tarn >> Admob:aoad:WillDisplay_M_Ecpm",
                                                  "Tarn >> Admob:aoad:WillDisplay_L_Ecpm"}};

const ads::PerTier<std::string AdmobId::*> kUnits{{&AdmobId::ADMOB_APPOPEN_AD_ID_HIGH_ECPM,
                                                   &AdmobId::ADMOB_APPOPEN_AD_ID_MEDIUM_ECPM,
                                                   &AdmobId::ADMOB_APPOPEN_AD_ID_LOW_ECPM}};

const ads::PerTier<const char*> kFailedToShow{{"Tarn >> Admob:aoad:FailedToShow_H_Ecpm",
                                               "Tarn >> Admob:aoad:FailedToShow_M_Ecpm",
                                               "Tarn >> Admob:aoad:FailedToShow_L_Ecpm"}};

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

const AdmobAdsManager::SlotInfo& AdmobAdsManager::AppOpenRow() {
  using M = AdmobAdsManager;
  static const SlotInfo kRow{
      .id = ads::SlotId::AppOpen,
      .tag = "aoad",
      .reload = &ads::LoadOf<&M::LoadAppOpenAd>,
      .failure = {ads::SwitchTest::EveryTier, ads::AfterLowFailure::BackToHigh, AdLoadingStatus::NoInventory,
                  E::AppOpenAdNoInventoryHigh, &ads::kNoInventory},
      .refused = ads::ShowFailureRule{&kFailedToShow, &M::AppOpenLoaded, true, &M::AppOpenRefused},
      .work = &M::AppOpenWork,
      .hears = ads::Hears(A::Closed, A::FailedToShow, A::Opened, A::Impression, A::Paid)};
  return kRow;
}

std::shared_ptr<adsdk::AppOpenAd>& AdmobAdsManager::AppOpenObject(Tier t) {
  return t == Tier::High ? appOpenAdHigh : t == Tier::Medium ? appOpenAdMedium : appOpenAdLow;
}

const std::shared_ptr<adsdk::AppOpenAd>& AdmobAdsManager::AppOpenObject(Tier t) const {
  return t == Tier::High ? appOpenAdHigh : t == Tier::Medium ? appOpenAdMedium : appOpenAdLow;
}

bool& AdmobAdsManager::AppOpenLoaded(Tier t) {
  return t == Tier::High ? appopenHighECPMLoaded : t == Tier::Medium ? appopenMediumECPMLoaded : appopenLowECPMLoaded;
}

bool AdmobAdsManager::IsAppOpenAdAvailable() const {
  return AppOpenObject(AppOpenRow().switches().CurrentOrLow()) != nullptr;
}

void AdmobAdsManager::LoadAppOpenAd() {
  eng::Debug::Log(std::string("Tarn >> Admob:aoad:LoadCheck notInitialized=") + TrueFalse(!isAdmobInitialized) +
                  " available=" + TrueFalse(IsAppOpenAdAvailable()) + " status=" + ToString(aoAdStatus) + " loading=" +
                  ToString(AdLoadingStatus::Loading) + " remoteConfig=" + Constantss::adsRemoteConfigStatus +
                  " savedCanShowAppOpen=" + std::to_string(eng::Prefs::GetInt(Keys::canShowAppOpen, 0)) +
                  " canShowAppOpen=" + TrueFalse(canShowAppOpen));
  if (!canShowAppOpen || !isAdmobInitialized || IsAppOpenAdAvailable()) {
    eng::Debug::Log("Returning from loading app open ad");
    return;
  }
  if (!ads::NetworkReachable()) return;
  // The status is not set to Loading: a second request while one runs starts another load
  // of the same tier.
  RequestOnTiers(AppOpenRow(), kRequest, [this](Tier t) {
    adsdk::AppOpenAd::Load(
        ADMOB_ID.*kUnits[t], adsdk::ScreenOrientation::Landscape, adsdk::AdRequestBuilder().Build(),
        [weak = weak_from_this(), this, t](std::shared_ptr<adsdk::AppOpenAd> ad, std::optional<adsdk::AdError> e) {
          if (auto keep = weak.lock())
            AnswerLoad(AppOpenRow(), t, std::move(ad), std::move(e), &AdmobAdsManager::AppOpenStored);
        });
  });
}

void AdmobAdsManager::ShowAppOpenAd() {
  eng::Debug::Log(TrueFalse(isAdmobInitialized));
  if (!isAdmobInitialized || !ads::NetworkReachable() || !canShowAppOpen) return;
  const auto tier = AppOpenRow().switches().Current();
  if (!tier || !AppOpenLoaded(*tier) || !AppOpenObject(*tier)) return;
  kShowCall.Write(*tier);
  kShowCall.Report(*tier);
  static void (AdmobAdsManager::*const kBinders[])() = {&AdmobAdsManager::BindAppOpenEventsHighECPM,
                                                        &AdmobAdsManager::BindAppOpenEventsMediumECPM,
                                                        &AdmobAdsManager::BindAppOpenEventsLowECPM};
  (this->*kBinders[static_cast<int>(*tier)])();
  Logging::Log(kWillDisplayLine[*tier]);
  AppOpenObject(*tier)->Show();
}

// --- binders (the named handlers are in AdmobAdsManager_Handlers.cpp) ------------------------

// Once per object: a second show of the same ad would otherwise double every handler.
void AdmobAdsManager::BindAppOpenEventsHighECPM() { BindAd(AppOpenRow(), Tier::High, appOpenAdHigh); }
void AdmobAdsManager::BindAppOpenEventsMediumECPM() { BindAd(AppOpenRow(), Tier::Medium, appOpenAdMedium); }
void AdmobAdsManager::BindAppOpenEventsLowECPM() { BindAd(AppOpenRow(), Tier::Low, appOpenAdLow); }

// --- the work, on the main thread ------------------------------------------------------------

// A failed load's work is the slots' one step (AdmobAdsManager_Slots.cpp).

void AdmobAdsManager::AppOpenWork(const SlotInfo&, Tier t, A e, const std::string& detail) {
  if (e == A::Closed) AppOpenDismissed(t);
  if (e == A::Opened) AppOpenPresented(t);
  if (e == A::Impression) eng::Debug::Log("Recorded ad impression");
  if (e == A::Paid) eng::Debug::Log("Received paid event. (" + detail);
}

void AdmobAdsManager::AppOpenStored(Tier t, std::shared_ptr<adsdk::AppOpenAd> ad) {
  AppOpenObject(t) = std::move(ad);
  const SlotInfo& s = AppOpenRow();
  auto switches = s.switches();
  if (!switches.IsOn(t)) return;
  aoAdStatus = AdLoadingStatus::Loaded;
  kLoaded.Write(t);
  kLoaded.Report(t);
  s.Unsubscribe(t, this);
  AppOpenLoaded(t) = true;
  switches.Only(t);
}

// The ad is gone, by a dismissal or a refused show: the closed event either way.
void AdmobAdsManager::AppOpenEnded(Tier t) {
  AppOpenObject(t) = nullptr;
  kClosed.Report(t);
  aoAdStatus = AdLoadingStatus::NotLoaded;
}

// A dismissal: the tier, when still current, leaves its retry event and the slot goes back
// to high (a refused show does the same through its rule).
bool AdmobAdsManager::AppOpenGone(Tier t) {
  AppOpenEnded(t);
  const SlotInfo& s = AppOpenRow();
  if (!s.IsOn(t)) return false;
  s.Unsubscribe(t, this);
  AppOpenLoaded(t) = false;
  s.switches().Only(Tier::High);
  return true;
}

void AdmobAdsManager::AppOpenDismissed(Tier t) {
  eng::Debug::Log("Closed app open ad");
  if (!AppOpenGone(t)) return;
  kClosed.Write(t);
  const int scene = eng::SceneManager::GetActiveScene().buildIndex;
  if (scene >= 2 && scene <= 5) return;
  eng::Debug::Log("Tarn >> Showing Small Banner After App Open Ad");
  ShowSmallBanner(BannerPosition::Top);
}

// The rest of a refused show is the slots' step (AdmobAdsManager_Slots.cpp): no banner.
void AdmobAdsManager::AppOpenRefused(Tier t, const std::string& error) {
  eng::Debug::Log("Failed to present the ad (reason: " + error + ")");
  AppOpenLoaded(t) = false;
  AppOpenEnded(t);
}

void AdmobAdsManager::AppOpenPresented(Tier t) {
  eng::Debug::Log("Displayed app open ad");
  kDisplayed.Report(t);
  kDisplayed.Write(t);
  AppOpenRow().Unsubscribe(t, this);
}
