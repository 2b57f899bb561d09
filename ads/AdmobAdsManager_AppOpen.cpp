// The app-open ad (log tag aoad), of the second family: the SDK's load hands a new object to
// a per-tier callback; the show binds the presentation handlers; after a dismissal the small
// banner comes back, except in the scenes that place their own banners (build indices 2-5).
// Every piece of handler work runs on the main thread, like the other formats'.
#include "ads/AdSlot.h"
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

// Pointers to members, not copies of the ids: the string is read from ADMOB_ID when a load starts,
// so a value set there before the load is the one used.
const ads::PerTier<std::string AdmobId::*> kUnits{{&AdmobId::ADMOB_APPOPEN_AD_ID_HIGH_ECPM,
                                                   &AdmobId::ADMOB_APPOPEN_AD_ID_MEDIUM_ECPM,
                                                   &AdmobId::ADMOB_APPOPEN_AD_ID_LOW_ECPM}};

const ads::PerTier<const char*> kFailedToShow{{"Tarn >> Admob:aoad:FailedToShow_H_Ecpm",
                                               "Tarn >> Admob:aoad:FailedToShow_M_Ecpm",
                                               "Tarn >> Admob:aoad:FailedToShow_L_Ecpm"}};

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

// What each event does to the app-open ad. A dismissed or refused ad is gone (its object
// emptied, the closed event reported) whether or not its tier is still current; a dismissal
// puts the small banner back (AppOpenBannerBack), a refusal does not.
const AdmobAdsManager::SlotInfo& AdmobAdsManager::AppOpenRow() {
  using M = AdmobAdsManager;
  using namespace ads::words;
  static const SlotInfo kRow{
      .id = ads::SlotId::AppOpen,
      .tag = "aoad",
      .reload = &ads::LoadOf<&M::LoadAppOpenAd>,
      .hears = ads::Hears(A::Closed, A::FailedToShow, A::Opened, A::Impression, A::Paid),
      .steps = {.requested = kRequest,
                .loaded = kLoaded,
                .failedToLoad = ads::NoInventoryStep(E::AppOpenAdNoInventoryHigh),
                .opened = kDisplayed,
                .failedToShow = {kFailedToShow, kClosed.event},
                .closed = kClosed,
                .showCalled = kShowCall,
                .willDisplay = {kWillDisplayLine, {}}},
      .rules =
          {.requested = {.test = T::EveryTier, .onTier = {.retry = R::ArmFor, .out = O::LineThenEvent}},
           .loaded = {.test = T::EveryTier,
                      .onTier = {.status = S::Loaded,
                                 .retry = R::Unsubscribe,
                                 .out = O::LineThenEvent,
                                 .move = V::OnlyThis,
                                 .after = &M::AppOpenReady}},
           .failedToLoad = ads::LoadFailure(T::EveryTier, V::DownThenHigh),
           .opened = {.onTier = {.before = &M::AppOpenPresented, .retry = R::Unsubscribe, .out = O::EventThenLine}},
           .failedToShow = {.always = {.before = &M::AppOpenRefused, .status = S::NotLoaded, .out = O::Event},
                            .test = T::EveryTier,
                            .onTier = {.status = S::NotLoaded,
                                       .retry = R::Unsubscribe,
                                       .out = O::Line,
                                       .move = V::ToHigh,
                                       .after = &M::AppOpenUsedUp}},
           .closed = {.always = {.before = &M::AppOpenGone, .status = S::NotLoaded, .out = O::Event},
                      .test = T::EveryTier,
                      .onTier =
                          {.retry = R::Unsubscribe, .out = O::Line, .move = V::ToHigh, .after = &M::AppOpenBannerBack}},
           .paid = {.onTier = {.before = &M::AppOpenPaid}},
           .impression = {.onTier = {.before = &M::AppOpenImpression}},
           // Only a loaded ad is called; its presentation handlers are bound as it goes up.
           .showCalled = {.when = &M::AppOpenShowable, .onTier = {.out = O::LineThenEvent}},
           .willDisplay = {.onTier = {.before = &M::BindAppOpen, .out = O::Line}}},
      .show = {.may = &M::AppOpenMayShow, .present = &M::PresentAppOpen}};
  return kRow;
}

// Hands out the member itself, so AppOpenStored can assign a new ad through it and AppOpenGone can
// clear it. Whatever is neither High nor Medium lands on the low tier.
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
  RequestOnTiers(AppOpenRow(), [this](Tier t) {
    adsdk::AppOpenAd::Load(
        ADMOB_ID.*kUnits[t], adsdk::ScreenOrientation::Landscape, adsdk::AdRequestBuilder().Build(),
        [weak = weak_from_this(), this, t](std::shared_ptr<adsdk::AppOpenAd> ad, std::optional<adsdk::AdError> e) {
          if (auto keep = weak.lock())
            AnswerLoad(AppOpenRow(), t, std::move(ad), std::move(e), &AdmobAdsManager::AppOpenStored);
        });
  });
}

void AdmobAdsManager::ShowAppOpenAd() { ShowSlot(AppOpenRow(), {}); }

// --- binders (the named handlers are in AdmobAdsManager_Handlers.cpp) ------------------------

// Once per object: a second show of the same ad would otherwise double every handler.
void AdmobAdsManager::BindAppOpenEventsHighECPM() { BindAd(AppOpenRow(), Tier::High, appOpenAdHigh); }
void AdmobAdsManager::BindAppOpenEventsMediumECPM() { BindAd(AppOpenRow(), Tier::Medium, appOpenAdMedium); }
void AdmobAdsManager::BindAppOpenEventsLowECPM() { BindAd(AppOpenRow(), Tier::Low, appOpenAdLow); }

// --- the app-open ad's own actions ---------------------------------------------------------------

bool AdmobAdsManager::AppOpenMayShow() {
  eng::Debug::Log(TrueFalse(isAdmobInitialized));
  return isAdmobInitialized && ads::NetworkReachable() && canShowAppOpen;
}
bool AdmobAdsManager::AppOpenShowable(const SlotInfo&, Tier t) { return AppOpenLoaded(t) && AppOpenObject(t); }
void AdmobAdsManager::BindAppOpen(const SlotInfo&, Tier t, const std::string&) {
  switch (t) {
    case Tier::High: return BindAppOpenEventsHighECPM();
    case Tier::Medium: return BindAppOpenEventsMediumECPM();
    case Tier::Low: return BindAppOpenEventsLowECPM();
  }
}
void AdmobAdsManager::PresentAppOpen(const SlotInfo&, Tier t, const ads::ShowAsk&) { AppOpenObject(t)->Show(); }

void AdmobAdsManager::AppOpenStored(Tier t, std::shared_ptr<adsdk::AppOpenAd> ad) {
  AppOpenObject(t) = std::move(ad);
  Dispatch(AppOpenRow(), t, A::Loaded);
}

void AdmobAdsManager::AppOpenReady(const SlotInfo&, Tier t, const std::string&) { AppOpenLoaded(t) = true; }
void AdmobAdsManager::AppOpenUsedUp(const SlotInfo&, Tier t, const std::string&) { AppOpenLoaded(t) = false; }

void AdmobAdsManager::AppOpenGone(const SlotInfo&, Tier t, const std::string&) {
  eng::Debug::Log("Closed app open ad");
  AppOpenObject(t) = nullptr;
}

void AdmobAdsManager::AppOpenRefused(const SlotInfo&, Tier t, const std::string& error) {
  eng::Debug::Log("Failed to present the ad (reason: " + error + ")");
  AppOpenLoaded(t) = false;
  AppOpenObject(t) = nullptr;
}

// The foreground rule: the small banner comes back, except in the scenes that place their own
// banners (build indices 2-5).
void AdmobAdsManager::AppOpenBannerBack(const SlotInfo&, Tier t, const std::string&) {
  AppOpenLoaded(t) = false;
  const int scene = eng::SceneManager::GetActiveScene().buildIndex;
  if (scene >= 2 && scene <= 5) return;
  eng::Debug::Log("Tarn >> Showing Small Banner After App Open Ad");
  ShowSmallBanner(BannerPosition::Top);
}

void AdmobAdsManager::AppOpenPresented(const SlotInfo&, Tier, const std::string&) {
  eng::Debug::Log("Displayed app open ad");
}
void AdmobAdsManager::AppOpenImpression(const SlotInfo&, Tier, const std::string&) {
  eng::Debug::Log("Recorded ad impression");
}
void AdmobAdsManager::AppOpenPaid(const SlotInfo&, Tier, const std::string& detail) {
  eng::Debug::Log("Received paid event. (" + detail);
}
