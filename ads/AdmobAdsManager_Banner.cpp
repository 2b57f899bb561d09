// The four banner kinds (small, small adaptive, small smart, medium rectangle): one table
// of what differs between them, and one load, show, hide and set of handlers that read it.
// A load makes a new view for the current tier, loads it and hides it until a show puts it
// at the asked position; a failed load walks the tiers through the kind's retry events.
#include <exception>

#include "ads/AdSlot.h"
#include "ads/AdmobGA_Helper.h"
#include "ads/Logging.h"
#include "platform/engine/Log.h"

using ads::Tier;
using E = AdmobGAEvents;
using ads::SlotId;
using Kind = AdmobAdsManager::BannerKind;

namespace {

using M = AdmobAdsManager;
using View = std::shared_ptr<adsdk::BannerView>;

/// Texts of one step per tier, after "Tarn >> Admob:" + tag + ":"; null writes nothing.
using Texts = ads::PerTier<const char*>;

Texts Tiered(const char* h, const char* m, const char* l) { return Texts{{h, m, l}}; }

// The ad events of one action come in blocks: the kinds in table order, three tiers each.
ads::PerTier<E> Events(E smallBannerHigh, Kind k) {
  const int first = static_cast<int>(smallBannerHigh) + 3 * static_cast<int>(k);
  return {{E(first), E(first + 1), E(first + 2)}};
}

struct Handlers {
  void (M::*loaded)();
  void (M::*failed)(const adsdk::AdError&);
  void (M::*opened)();
  void (M::*closed)();
  void (M::*paid)(const adsdk::AdValue&);  ///< null: the kind does not listen to paid events
};

}  // namespace

struct AdmobAdsManager::BannerKindInfo {
  Kind kind;
  ads::SlotId slot;  ///< tag, switches, retry events, status and failure step (AdSlot.h)
  ads::PerTier<View M::*> views;
  ads::PerTier<std::string AdmobId::*> units;
  adsdk::AdSize size;
  adsdk::AdPosition createdAt;
  void (M::*load)();
  ads::PerTier<void (M::*)()> binders;
  ads::PerTier<Handlers> handlers;
  const char* errorPrefix;
  // Differences between the kinds:
  bool destroysOldView;        ///< a load destroys the tier's old view first
  bool hidesCurrentOnly;       ///< a hide acts on the current tier's view alone
  const char* lowViewMissing;  ///< null: a show at the low tier with no view does nothing more
  Texts request, willDisplay, loaded, displayed, closed;

  const SlotInfo& Slot() const { return AdmobAdsManager::Slot(slot); }
  ads::TierSwitches switches() const { return Slot().switches(); }
  void Say(const char* text, const std::string& tail = "") const { Slot().Say(text, tail); }
};

namespace {

const Texts kShowCall = Tiered("ShowCall_H_Ecpm", "ShowCall_M_Ecpm", "ShowCall_L_Ecpm");
const Texts kRequest = Tiered("LoadRequest_H_Ecpm", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm");
const Texts kLoaded = Tiered("Loaded_H_Ecpm", "Loaded_M_Ecpm", "Loaded_L_Ecpm");
const Texts kDisplayed = Tiered("Displayed_H_Ecpm", "Displayed_M_Ecpm", "Displayed_L_Ecpm");
const Texts kWillDisplay = Tiered("WillDisplay_H_Ecpm", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm");
const Texts kClosedOnce = Tiered("Closed", "Closed", "Closed");

const ads::PerTier<std::string AdmobId::*> kSmallUnits{{&AdmobId::ADMOB_BANNER_AD_ID_HIGH__ECPM,
                                                        &AdmobId::ADMOB_BANNER_AD_ID_MEDIUM__ECPM,
                                                        &AdmobId::ADMOB_BANNER_AD_ID_LOW__ECPM}};
const ads::PerTier<std::string AdmobId::*> kMediumUnits{{&AdmobId::ADMOB_MEDIUMBANNER_AD_ID_HIGH__ECPM,
                                                         &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_MEDIUM__ECPM,
                                                         &AdmobId::ADMOB_MEDIUMBANNER_AD_ID_LOW__ECPM}};

}  // namespace

// Designated fields, in declaration order; each kind names only what it has.
const AdmobAdsManager::BannerKindInfo& AdmobAdsManager::Banner(Kind k) {
  using P = adsdk::AdPosition;
  static const BannerKindInfo kKinds[] = {
      {.kind = Kind::Small,
       .slot = SlotId::SmallBanner,
       .views = {{&M::SmallBanner_High_ECPM, &M::SmallBanner_Medium_ECPM, &M::SmallBanner_Low_ECPM}},
       .units = kSmallUnits,
       .size = adsdk::AdSize::Banner(),
       .createdAt = P::TopLeft,
       .load = &M::LoadSmallBanner,
       .binders = {{&M::BindSmallBannerEvents, &M::BindSmallBannerEvents2, &M::BindSmallBannerEvents3}},
       .handlers = {{Handlers{&M::SmallBanner_HandleOnAdLoaded, &M::SmallBanner_HandleOnAdFailedToLoad,
                              &M::SmallBanner_HandleOnAdOpened, &M::SmallBanner_HandleOnAdClosed, nullptr},
                     Handlers{&M::SmallBanner_HandleOnAdLoaded2, &M::SmallBanner_HandleOnAdFailedToLoad2,
                              &M::SmallBanner_HandleOnAdOpened2, &M::SmallBanner_HandleOnAdClosed2, nullptr},
                     Handlers{&M::SmallBanner_HandleOnAdLoaded3, &M::SmallBanner_HandleOnAdFailedToLoad3,
                              &M::SmallBanner_HandleOnAdOpened3, &M::SmallBanner_HandleOnAdClosed3, nullptr}}},
       .errorPrefix = "Small Banner Error: ",
       .destroysOldView = false,
       .hidesCurrentOnly = false,
       .lowViewMissing = nullptr,
       .request = kRequest,
       .willDisplay = Tiered("WillDisplay", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"),
       .loaded = kLoaded,
       .displayed = kDisplayed,
       .closed = Tiered("Closed_H_Ecpm", "Closed_M_Ecpm", "Closed_L_Ecpm")},
      {.kind = Kind::SmallAdaptive,
       .slot = SlotId::SmallAdaptiveBanner,
       .views = {{&M::SmallAdaptiveBannerhighEcpm, &M::SmallAdaptiveBannerMediumEcpm, &M::SmallAdaptiveBannerLowEcpm}},
       .units = kSmallUnits,
       .size = adsdk::AdSize::Banner(),
       .createdAt = P::Bottom,
       .load = &M::LoadSmallAdaptiveBanner,
       .binders = {{&M::BindSmallAdaptiveBannerEvents, &M::BindSmallAdaptiveBannerEvents2,
                    &M::BindSmallAdaptiveBannerEvents3}},
       .handlers = {{Handlers{&M::HandleAdLoaded, &M::HandleAdFailedToLoad, &M::HandleAdOpened, &M::HandleAdClosed,
                              &M::HandleAdLeftApplication},
                     Handlers{&M::HandleAdLoaded2, &M::HandleAdFailedToLoad2, &M::HandleAdOpened2, &M::HandleAdClosed2,
                              &M::HandleAdLeftApplication2},
                     Handlers{&M::HandleAdLoaded3, &M::HandleAdFailedToLoad3, &M::HandleAdOpened3, &M::HandleAdClosed3,
                              &M::HandleAdLeftApplication3}}},
       .errorPrefix = "Small Adaptive Banner Error: ",
       .destroysOldView = true,
       .hidesCurrentOnly = false,
       .lowViewMissing = "AdNotLoaded_L_Ecpm",
       .request = kRequest,
       .willDisplay = kWillDisplay,
       .loaded = kLoaded,
       .displayed = Tiered("Displayed_H_Ecpm", nullptr, "Displayed_L_Ecpm"),
       .closed = kClosedOnce},
      {.kind = Kind::SmallSmart,
       .slot = SlotId::SmallSmartBanner,
       .views = {{&M::SmallSmartBannerHighEcpm, &M::SmallSmartBannermediumEcpm, &M::SmallSmartBannerLowEcpm}},
       .units = kSmallUnits,
       .size = adsdk::AdSize::Banner(),
       .createdAt = P::Bottom,
       .load = &M::LoadSmallSmartBanner,
       .binders = {{&M::BindSmallSmartBannerEvents, &M::BindSmallSmartBannerEvents2, &M::BindSmallSmartBannerEvents3}},
       .handlers = {{Handlers{&M::SmartBanner_HandleAdLoaded, &M::SmartBanner_HandleAdFailedToLoad,
                              &M::SmartBanner_HandleAdOpened, &M::SmartBanner_HandleAdClosed,
                              &M::SmartBanner_HandleAdLeftApplication},
                     Handlers{&M::SmartBanner_HandleAdLoaded2, &M::SmartBanner_HandleAdFailedToLoad2,
                              &M::SmartBanner_HandleAdOpened2, &M::SmartBanner_HandleAdClosed2,
                              &M::SmartBanner_HandleAdLeftApplication2},
                     Handlers{&M::SmartBanner_HandleAdLoaded3, &M::SmartBanner_HandleAdFailedToLoad3,
                              &M::SmartBanner_HandleAdOpened3, &M::SmartBanner_HandleAdClosed3,
                              &M::SmartBanner_HandleAdLeftApplication3}}},
       .errorPrefix = "Small Smart Banner Error: ",
       .destroysOldView = true,
       .hidesCurrentOnly = true,
       .lowViewMissing = "AdNotLoaded",
       .request = Tiered("LoadRequest", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"),
       .willDisplay = kWillDisplay,
       .loaded = Tiered("Loaded", "Loaded_M_Ecpm)", "Loaded_L_Ecpm)"),
       .displayed = Tiered("Displayed", "Displayed_M_Ecpm", "Displayed_L_Ecpm"),
       .closed = kClosedOnce},
      {.kind = Kind::Medium,
       .slot = SlotId::MediumBanner,
       .views = {{&M::MediumBannerHighEcpm, &M::MediumBannerMediumEcpm, &M::MediumBannerLowEcpm}},
       .units = kMediumUnits,
       .size = adsdk::AdSize::MediumRectangle(),
       .createdAt = P::Top,
       .load = &M::LoadMediumBanner,
       .binders = {{&M::BindMediumBannerEvents, &M::BindMediumBannerEvents2, &M::BindMediumBannerEvents3}},
       .handlers = {{Handlers{&M::MediumBanner_HandleOnAdLoaded, &M::MediumBanner_HandleOnAdFailedToLoad,
                              &M::MediumBanner_HandleOnAdOpened, &M::MediumBanner_HandleOnAdClosed, nullptr},
                     Handlers{&M::MediumBanner_HandleOnAdLoaded2, &M::MediumBanner_HandleOnAdFailedToLoad2,
                              &M::MediumBanner_HandleOnAdOpened2, &M::MediumBanner_HandleOnAdClosed2, nullptr},
                     Handlers{&M::MediumBanner_HandleOnAdLoaded3, &M::MediumBanner_HandleOnAdFailedToLoad3,
                              &M::MediumBanner_HandleOnAdOpened3, &M::MediumBanner_HandleOnAdClosed3, nullptr}}},
       .errorPrefix = "Medium Banner Error: ",
       .destroysOldView = false,
       .hidesCurrentOnly = false,
       .lowViewMissing = "AdNotLoaded",
       .request = kRequest,
       .willDisplay = kWillDisplay,
       .loaded = kLoaded,
       .displayed = kDisplayed,
       .closed = kClosedOnce},
  };
  return kKinds[static_cast<int>(k)];
}

View& AdmobAdsManager::BannerObject(Kind k, Tier t) { return this->*Banner(k).views[t]; }

bool& AdmobAdsManager::BannerReady(Kind k) {
  switch (k) {
    case Kind::Small: return isSmallBannerLoaded;
    case Kind::SmallAdaptive: return isSmallAdaptiveBannerLoaded;
    case Kind::SmallSmart: return isSmallSmartBannerLoaded;
    case Kind::Medium: return isMediumBannerLoaded;
  }
  return isSmallBannerLoaded;
}

// --- facade -----------------------------------------------------------------------------------

bool AdmobAdsManager::IsSmallBannerReady() { return BannerReady(Kind::Small); }
bool AdmobAdsManager::IsSmallAdaptiveBannerReady() { return BannerReady(Kind::SmallAdaptive); }
bool AdmobAdsManager::IsSmallSmartBannerReady() { return BannerReady(Kind::SmallSmart); }
bool AdmobAdsManager::IsMediumBannerReady() { return BannerReady(Kind::Medium); }
void AdmobAdsManager::LoadSmallBanner() { LoadBanner(Kind::Small); }
void AdmobAdsManager::LoadSmallAdaptiveBanner() { LoadBanner(Kind::SmallAdaptive); }
void AdmobAdsManager::LoadSmallSmartBanner() { LoadBanner(Kind::SmallSmart); }
void AdmobAdsManager::LoadMediumBanner() { LoadBanner(Kind::Medium); }
void AdmobAdsManager::ShowSmallBanner(BannerPosition pos) { ShowBanner(Kind::Small, pos); }
void AdmobAdsManager::ShowSmallAdaptiveBanner(BannerPosition pos) { ShowBanner(Kind::SmallAdaptive, pos); }
void AdmobAdsManager::ShowSmallSmartBanner(BannerPosition pos) { ShowBanner(Kind::SmallSmart, pos); }
void AdmobAdsManager::ShowMediumBanner(BannerPosition pos) { ShowBanner(Kind::Medium, pos); }
void AdmobAdsManager::HideSmallBannerEvent() { HideBanner(Kind::Small); }
void AdmobAdsManager::HideSmallAdaptiveBannerEvent() { HideBanner(Kind::SmallAdaptive); }
void AdmobAdsManager::HideSmallSmartBannerEvent() { HideBanner(Kind::SmallSmart); }
void AdmobAdsManager::HideMediumBannerEvent() { HideBanner(Kind::Medium); }

// Banner loads never mark their status Loading, so a second request while one is pending
// makes another view.
void AdmobAdsManager::LoadBanner(Kind kind) {
  const auto& k = Banner(kind);
  if (BannerReady(kind) || !isAdmobInitialized || !ads::NetworkReachable()) return;
  const auto tier = k.switches().Current();
  if (!tier) return;
  k.Say(k.request[*tier]);
  AdmobGA_Helper::GA_Log(Events(E::LoadSmallBanner_H_Ecpm, kind)[*tier]);
  k.Slot().Subscribe(*tier, this);
  View& view = BannerObject(kind, *tier);
  if (k.destroysOldView && view) view->Destroy();
  view = adsdk::BannerView::Create(ADMOB_ID.*k.units[*tier], k.size, k.createdAt);
  (this->*k.binders[*tier])();
  view->LoadAd(adsdk::AdRequestBuilder().Build());
  view->Hide();
}

void AdmobAdsManager::ShowBanner(Kind kind, BannerPosition pos) {
  const auto& k = Banner(kind);
  try {
    if (!isAdmobInitialized) return;
    const auto tier = k.switches().Current();
    if (!tier) return;
    k.Say(kShowCall[*tier]);
    AdmobGA_Helper::GA_Log(Events(E::ShowSmallBanner_H_Ecpm, kind)[*tier]);
    if (const View& view = BannerObject(kind, *tier)) {
      k.Say(k.willDisplay[*tier]);
      view->Hide();
      view->Show();
      view->SetPosition(static_cast<adsdk::AdPosition>(pos));
      return;
    }
    if (*tier != Tier::Low || !k.lowViewMissing) return;
    k.Say(k.lowViewMissing);
    (this->*k.load)();
  } catch (const std::exception& e) {
    Logging::Log(std::string(k.errorPrefix) + e.what());
  }
}

void AdmobAdsManager::HideBanner(Kind kind) {
  const auto& k = Banner(kind);
  auto hide = [&](Tier t) {
    if (const View& view = BannerObject(kind, t)) {
      k.Say("Hide");
      view->Hide();
    }
  };
  if (!k.hidesCurrentOnly) {
    for (Tier t : ads::kTiers) hide(t);
  } else if (const auto tier = k.switches().Current()) {
    hide(*tier);
  }
}

// --- binders and handlers (SDK thread: each only queues its work) ------------------------------

void AdmobAdsManager::BindBannerTier(Kind kind, Tier t) {
  const View& view = BannerObject(kind, t);
  if (!view) return;
  const Handlers& h = Banner(kind).handlers[t];
  Listen(view->OnBannerAdLoaded, h.loaded);
  Listen(view->OnBannerAdLoadFailed, h.failed);
  Listen(view->OnAdFullScreenContentOpened, h.opened);
  Listen(view->OnAdFullScreenContentClosed, h.closed);
  if (h.paid) Listen(view->OnAdPaid, h.paid);
}

#define LE_BANNER_BINDERS(BINDER, KIND)                                     \
  void AdmobAdsManager::BINDER() { BindBannerTier(KIND, Tier::High); }      \
  void AdmobAdsManager::BINDER##2() { BindBannerTier(KIND, Tier::Medium); } \
  void AdmobAdsManager::BINDER##3() { BindBannerTier(KIND, Tier::Low); }

LE_BANNER_BINDERS(BindSmallBannerEvents, Kind::Small)
LE_BANNER_BINDERS(BindSmallAdaptiveBannerEvents, Kind::SmallAdaptive)
LE_BANNER_BINDERS(BindSmallSmartBannerEvents, Kind::SmallSmart)
LE_BANNER_BINDERS(BindMediumBannerEvents, Kind::Medium)
#undef LE_BANNER_BINDERS

#define LE_BANNER_HANDLERS(LOADED, FAILED, OPENED, CLOSED, SUFFIX, KIND, TIER)                                        \
  void AdmobAdsManager::LOADED##SUFFIX() {                                                                            \
    HandOff([](AdmobAdsManager& m) { m.BannerLoaded(KIND, TIER); });                                                  \
  }                                                                                                                   \
  void AdmobAdsManager::FAILED##SUFFIX(const adsdk::AdError& args) { HandOffFailure(Banner(KIND).slot, TIER, args); } \
  void AdmobAdsManager::OPENED##SUFFIX() {                                                                            \
    HandOff([](AdmobAdsManager& m) { m.BannerOpened(KIND, TIER); });                                                  \
  }                                                                                                                   \
  void AdmobAdsManager::CLOSED##SUFFIX() {                                                                            \
    if (KIND == Kind::SmallSmart && TIER == Tier::High) eng::Debug::Log("HandleAdClosed event received");             \
    HandOff([](AdmobAdsManager& m) { m.BannerClosed(KIND, TIER); });                                                  \
  }
#define LE_BANNER_PAID(PAID, SUFFIX, KIND, TIER)                                                                   \
  void AdmobAdsManager::PAID##SUFFIX(const adsdk::AdValue&) {                                                      \
    if (KIND == Kind::SmallSmart && TIER == Tier::High) eng::Debug::Log("HandleAdLeftApplication event received"); \
    HandOff([](AdmobAdsManager& m) { m.BannerPaid(KIND, TIER); });                                                 \
  }
#define LE_BANNER_KIND(LOADED, FAILED, OPENED, CLOSED, KIND)                \
  LE_BANNER_HANDLERS(LOADED, FAILED, OPENED, CLOSED, , KIND, Tier::High)    \
  LE_BANNER_HANDLERS(LOADED, FAILED, OPENED, CLOSED, 2, KIND, Tier::Medium) \
  LE_BANNER_HANDLERS(LOADED, FAILED, OPENED, CLOSED, 3, KIND, Tier::Low)

LE_BANNER_KIND(SmallBanner_HandleOnAdLoaded, SmallBanner_HandleOnAdFailedToLoad, SmallBanner_HandleOnAdOpened,
               SmallBanner_HandleOnAdClosed, Kind::Small)
LE_BANNER_KIND(HandleAdLoaded, HandleAdFailedToLoad, HandleAdOpened, HandleAdClosed, Kind::SmallAdaptive)
LE_BANNER_KIND(SmartBanner_HandleAdLoaded, SmartBanner_HandleAdFailedToLoad, SmartBanner_HandleAdOpened,
               SmartBanner_HandleAdClosed, Kind::SmallSmart)
LE_BANNER_KIND(MediumBanner_HandleOnAdLoaded, MediumBanner_HandleOnAdFailedToLoad, MediumBanner_HandleOnAdOpened,
               MediumBanner_HandleOnAdClosed, Kind::Medium)
LE_BANNER_PAID(HandleAdLeftApplication, , Kind::SmallAdaptive, Tier::High)
LE_BANNER_PAID(HandleAdLeftApplication, 2, Kind::SmallAdaptive, Tier::Medium)
LE_BANNER_PAID(HandleAdLeftApplication, 3, Kind::SmallAdaptive, Tier::Low)
LE_BANNER_PAID(SmartBanner_HandleAdLeftApplication, , Kind::SmallSmart, Tier::High)
LE_BANNER_PAID(SmartBanner_HandleAdLeftApplication, 2, Kind::SmallSmart, Tier::Medium)
LE_BANNER_PAID(SmartBanner_HandleAdLeftApplication, 3, Kind::SmallSmart, Tier::Low)
#undef LE_BANNER_KIND
#undef LE_BANNER_PAID
#undef LE_BANNER_HANDLERS

// --- the work, on the main thread; each acts only while its own tier's switch is on -------------

void AdmobAdsManager::BannerLoaded(Kind kind, Tier t) {
  const auto& k = Banner(kind);
  if (!k.Slot().IsOn(t)) return;
  k.Slot().state().status = AdLoadingStatus::Loaded;
  k.Say(k.loaded[t]);
  AdmobGA_Helper::GA_Log(Events(E::SmallBannerLoaded_H_Ecpm, kind)[t]);
  BannerReady(kind) = true;
  k.Slot().Unsubscribe(t, this);
}

// A failed load's work is the slots' one step (AdmobAdsManager_Slots.cpp).

void AdmobAdsManager::BannerOpened(Kind kind, Tier t) {
  const auto& k = Banner(kind);
  if (!k.Slot().IsOn(t)) return;
  k.Say(k.displayed[t]);
  AdmobGA_Helper::GA_Log(Events(E::SmallBannerDisplayed_H_Ecpm, kind)[t]);
  k.Slot().Unsubscribe(t, this);
}

void AdmobAdsManager::BannerClosed(Kind kind, Tier t) {
  const auto& k = Banner(kind);
  if (!k.Slot().IsOn(t)) return;
  k.Say(k.closed[t]);
  AdmobGA_Helper::GA_Log(Events(E::SmallBannerClosed_H_Ecpm, kind)[t]);
  k.Slot().Unsubscribe(t, this);
}

void AdmobAdsManager::BannerPaid(Kind kind, Tier t) {
  const auto& k = Banner(kind);
  if (!k.Slot().IsOn(t)) return;
  k.Say("Clicked");
  AdmobGA_Helper::GA_Log(static_cast<E>(static_cast<int>(E::SmallBannerClicked) + static_cast<int>(kind)));
  k.Slot().Unsubscribe(t, this);
}
