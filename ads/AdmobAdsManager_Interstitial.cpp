// The interstitial (log tag iad): the model of the waterfall. Its row, load and ready test,
// the three binders and its own actions.
#include "ads/AdmobGA_Helper.h"
#include "ads/InterstitialSlot.h"
#include "platform/engine/Log.h"

using ads::Tier;
using E = AdmobGAEvents;
using A = ads::AdEvent;

namespace {

// Describes the interstitial as one table and leaves the work to the shared slot steps.
// InterstitialKind ties each ad event to its log line, its analytics event and the rule to apply,
// and adds the three tier objects with their ad units. The load, show, ready test and binders pass
// that table on, and its rules point back to the small actions at the end of the file. Each Step
// lists its lines and its events in the order high, medium, low, so both lists must keep that
// order.
const ads::Step kRequest{{"Tarn >> Admob:iad:LoadRequest_H_Ecpm", "Tarn >> Admob:iad:LoadRequest_M_Ecpm",
                          "Tarn >> Admob:iad:LoadRequest_L_Ecpm"},
                         {E::LoadInterstitialHighAd, E::LoadInterstitialMediumAd, E::LoadInterstitialLowAd}};
const ads::Step kLoaded{
    {"Tarn >> Admob:iad:Loaded_H_Ecpm", "Tarn >> Admob:iad:Loaded_M_Ecpm", "Tarn >> Admob:iad:Loaded_L_Ecpm"},
    {E::InterstitialAdLoadedHigh, E::InterstitialAdLoadedMedium, E::InterstitialAdLoadedLow}};
const ads::Step kDisplayed{
    {"Tarn >> Admob:iad:Displayed_H_Ecpm", "Tarn >> Admob:iad:Displayed_M_Ecpm", "Tarn >> Admob:iad:Displayed_L_Ecpm"},
    {E::InterstitialAdDisplayedHigh, E::InterstitialAdDisplayedMedium, E::InterstitialAdDisplayedLow}};
// The closed rule sends the event from its always part and writes the line from its onTier part,
// so the two are not emitted together as they are for a load.
const ads::Step kClosed{
    {"Tarn >> Admob:iad:Closed_H_Ecpm", "Tarn >> Admob:iad:Closed_M_Ecpm", "Tarn >> Admob:iad:Closed_L_Ecpm"},
    {E::InterstitialAdClosed_High_ECPM, E::InterstitialAdClosed_Medium_ECPM, E::InterstitialAdClosed_Low_ECPM}};
const ads::Step kShowCall{
    {"Tarn >> Admob:iad:ShowCall_H_Ecpm", "Tarn >> Admob:iad:ShowCall_M_Ecmp", "Tarn >> Admob:iad:ShowCall_L_Ecmp"},
    {E::ShowInterstitialAdHigh, E::ShowInterstitialAdMedium, E::ShowInterstitialAdLow}};
// High and low share one log line here, so only the event tells those two tiers apart.
const ads::Step kWillDisplay{
    {"Tarn >> Admob:iad:WillDisplay", "Tarn >> Admob:iad:WillDisplay_M_Ecpm", "Tarn >> Admob:iad:WillDisplay"},
    {E::InterstitialAdWillDisplayHigh, E::InterstitialAdWillDisplayMedium, E::InterstitialAdWillDisplayLow}};

constexpr auto kSlot = ads::SlotId::Interstitial;

}  // namespace

// What each event does to the interstitial: the model of the waterfall.
const AdmobAdsManager::InterstitialSlot& AdmobAdsManager::InterstitialKind() {
  using M = AdmobAdsManager;
  using namespace ads::words;
  // Built once, on the first call, and const after that, so the references handed out stay valid.
  // The objects and units tables are both indexed by tier: for Tier::Medium, SlotObject picks
  // interstitial2 and RenewSlotObject rebuilds it on the medium unit, so an entry moved in one
  // table must move in the other. The playing flag and the NotLoaded status sit in the always
  // parts of opened and closed, apart from the tier tests there.
  static const InterstitialSlot kKind{
      .info =
          {.id = kSlot,
           .tag = "iad",
           .reload = &ads::LoadOf<&M::LoadInterstitial>,
           .hears = ads::Hears(A::Loaded, A::FailedToLoad, A::Opened, A::Closed),
           .steps = {.requested = kRequest,
                     .loaded = kLoaded,
                     .failedToLoad = ads::NoInventoryStep(E::InterstitialAdNoInventoryHigh),
                     .opened = kDisplayed,
                     .closed = kClosed,
                     .showCalled = kShowCall,
                     .willDisplay = kWillDisplay},
           .rules = {.requested = {.onTier = {.status = S::Loading, .retry = R::Subscribe, .out = O::LineThenEvent}},
                     .loaded = {.test = T::EveryTier,
                                .onTier = {.status = S::Loaded,
                                           .retry = R::Unsubscribe,
                                           .out = O::LineThenEvent,
                                           .move = V::OnlyThis}},
                     .failedToLoad = ads::LoadFailure(T::EveryTier, V::DownThenHigh),
                     .opened = {.always = {.before = &M::AdPlaying, .status = S::NotLoaded},
                                .test = T::NotOnLow,
                                .onTier = {.retry = R::Unsubscribe, .out = O::EventThenLine}},
                     .closed = {.always = {.status = S::NotLoaded, .out = O::Event, .after = &M::AdOver},
                                .test = T::EveryTier,
                                .onTier = {.retry = R::Unsubscribe,
                                           .out = O::Line,
                                           .move = V::ToHigh,
                                           .after = &M::RenewInterstitial}},
                     // Offline, the call says so in place of its step; the show goes on.
                     .showCalled = {.pick = &M::InterstitialOffline,
                                    .onTier = {.out = O::LineThenEvent},
                                    .picked = {.before = &M::InterstitialShowOffline}},
                     .willDisplay = {.when = &M::InterstitialShowable,
                                     .onTier = {.out = O::LineThenEvent, .foreground = true}}},
           .show = {.may = &M::AdmobStarted, .present = &M::PresentInterstitial}},
      .objects = {{&M::interstitial, &M::interstitial2, &M::interstitial3}},
      .units = {{&AdmobId::ADMOB_INTERTITIAL_AD_ID_HIGH_ECPM, &AdmobId::ADMOB_INTERTITIAL_AD_ID_MEDIUM_ECPM,
                 &AdmobId::ADMOB_INTERTITIAL_AD_ID_LOW_ECPM}}};
  return kKind;
}

// Looks at one tier only, the current one or low when none is current; an ad loaded on another
// tier does not count.
bool AdmobAdsManager::IsInterstitialAdReady() { return IsSlotReady(InterstitialKind()); }

// Also the slot's reload entry, so a retry passes the same guards in LoadSlot as a direct call.
void AdmobAdsManager::LoadInterstitial() { LoadSlot(InterstitialKind()); }

// The empty braces ask for a show without a reward callback, which the rewarded formats fill in.
void AdmobAdsManager::ShowInterstitial() { ShowSlot(InterstitialKind().info, {}); }

// --- binders (the named handlers are in AdmobAdsManager_Handlers.cpp) ------------------------

void AdmobAdsManager::BindIntertitialEvents() { BindAd(InterstitialKind().info, Tier::High, interstitial); }
// The tier and the object must pair up as in the objects table, because LoadSlot binds the same
// object through that table.
void AdmobAdsManager::BindIntertitial2Events() { BindAd(InterstitialKind().info, Tier::Medium, interstitial2); }
void AdmobAdsManager::BindIntertitial3Events() { BindAd(InterstitialKind().info, Tier::Low, interstitial3); }

// --- the interstitial's own actions --------------------------------------------------------------

bool AdmobAdsManager::InterstitialOffline(const SlotInfo&, Tier) { return !ads::NetworkReachable(); }
void AdmobAdsManager::InterstitialShowOffline(const SlotInfo&, Tier, const std::string&) {
  eng::Debug::Log("Tarn >> Admob:iad:ShowCall:Offline");
  AdmobGA_Helper::GA_Log(E::InterstialOffline);
}
// Tests the tier it is given, not the current one; a tier with no object is not showable.
bool AdmobAdsManager::InterstitialShowable(const SlotInfo&, Tier t) { return SlotLoadedAt(InterstitialKind(), t); }
// Uses the tier's object without a null test, so it must be called only for a tier that has one.
void AdmobAdsManager::PresentInterstitial(const SlotInfo&, Tier t, const ads::ShowAsk&) {
  SlotObject(InterstitialKind(), t)->Show();
}

// A closed ad is used up: a fresh object on the tier's unit.
void AdmobAdsManager::RenewInterstitial(const SlotInfo&, Tier t, const std::string&) {
  // Goes by the tier passed in, not by the switches, which the closed rule also moves to high.
  RenewSlotObject(InterstitialKind(), t);
}
