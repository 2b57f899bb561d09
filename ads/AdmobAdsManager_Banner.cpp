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
using A = ads::AdEvent;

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

// What a banner slot hears, and the row every kind shares but for its own values.
constexpr unsigned kHears = ads::Hears(A::Loaded, A::FailedToLoad, A::Opened, A::Closed);
constexpr unsigned kHearsPaid = kHears | ads::Hears(A::Paid);

ads::FailureRule Failure(ads::AfterLowFailure afterLow, AdLoadingStatus status, E highEvent) {
  return {ads::SwitchTest::EveryTier, afterLow, status, highEvent, &ads::kNoInventory};
}

// The small smart banner's high tier says so on the SDK's thread as a close or a payment arrives.
const char* SmartArrival(Tier t, A e) {
  if (t != Tier::High) return nullptr;
  if (e == A::Closed) return "HandleAdClosed event received";
  if (e == A::Paid) return "HandleAdLeftApplication event received";
  return nullptr;
}

}  // namespace

struct AdmobAdsManager::BannerKindInfo {
  Kind kind;
  SlotInfo info;  ///< tag, rules, switches, retry events and status (AdSlot.h)
  ads::PerTier<View M::*> views;
  ads::PerTier<std::string AdmobId::*> units;
  adsdk::AdSize size;
  adsdk::AdPosition createdAt;
  void (M::*load)();
  const char* errorPrefix;
  // Differences between the kinds:
  bool destroysOldView;        ///< a load destroys the tier's old view first
  bool hidesCurrentOnly;       ///< a hide acts on the current tier's view alone
  const char* lowViewMissing;  ///< null: a show at the low tier with no view does nothing more
  Texts request, willDisplay, loaded, displayed, closed;

  ads::TierSwitches switches() const { return info.switches(); }
  void Say(const char* text, const std::string& tail = "") const { info.Say(text, tail); }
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
  using L = ads::AfterLowFailure;
  static const BannerKindInfo kKinds[] = {
      {.kind = Kind::Small,
       .info = {.id = SlotId::SmallBanner,
                .tag = "smallBanner",
                .reload = &ads::LoadOf<&M::LoadSmallBanner>,
                .failure = Failure(L::BackToHigh, AdLoadingStatus::NoInventory, E::SmallBannerNoInventory_H_Ecpm),
                .work = &M::BannerWork,
                .hears = kHears,
                .ready = [](M& m) -> bool& { return m.isSmallBannerLoaded; }},
       .views = {{&M::SmallBanner_High_ECPM, &M::SmallBanner_Medium_ECPM, &M::SmallBanner_Low_ECPM}},
       .units = kSmallUnits,
       .size = adsdk::AdSize::Banner(),
       .createdAt = P::TopLeft,
       .load = &M::LoadSmallBanner,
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
       .info = {.id = SlotId::SmallAdaptiveBanner,
                .tag = "smallAdaptiveBanner",
                .reload = &ads::LoadOf<&M::LoadSmallAdaptiveBanner>,
                .failure = Failure(L::Stay, AdLoadingStatus::NoInventory, E::SmallAdaptiveBannerNoInventory_H_Ecpm),
                .work = &M::BannerWork,
                .hears = kHearsPaid,
                .ready = [](M& m) -> bool& { return m.isSmallAdaptiveBannerLoaded; }},
       .views = {{&M::SmallAdaptiveBannerhighEcpm, &M::SmallAdaptiveBannerMediumEcpm, &M::SmallAdaptiveBannerLowEcpm}},
       .units = kSmallUnits,
       .size = adsdk::AdSize::Banner(),
       .createdAt = P::Bottom,
       .load = &M::LoadSmallAdaptiveBanner,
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
       .info = {.id = SlotId::SmallSmartBanner,
                .tag = "smallSmartBanner",
                .reload = &ads::LoadOf<&M::LoadSmallSmartBanner>,
                .failure = Failure(L::Stay, AdLoadingStatus::NoInventory, E::SmallSmartBannerNoInventory_H_Ecpm),
                .work = &M::BannerWork,
                .hears = kHearsPaid,
                .onArrival = &SmartArrival,
                .ready = [](M& m) -> bool& { return m.isSmallSmartBannerLoaded; }},
       .views = {{&M::SmallSmartBannerHighEcpm, &M::SmallSmartBannermediumEcpm, &M::SmallSmartBannerLowEcpm}},
       .units = kSmallUnits,
       .size = adsdk::AdSize::Banner(),
       .createdAt = P::Bottom,
       .load = &M::LoadSmallSmartBanner,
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
       .info = {.id = SlotId::MediumBanner,
                .tag = "mediumBanner",
                .reload = &ads::LoadOf<&M::LoadMediumBanner>,
                .failure = Failure(L::BackToHigh, AdLoadingStatus::NotLoaded, E::MediumBannerNoInventory_H_Ecpm),
                .work = &M::BannerWork,
                .hears = kHears,
                .ready = [](M& m) -> bool& { return m.isMediumBannerLoaded; }},
       .views = {{&M::MediumBannerHighEcpm, &M::MediumBannerMediumEcpm, &M::MediumBannerLowEcpm}},
       .units = kMediumUnits,
       .size = adsdk::AdSize::MediumRectangle(),
       .createdAt = P::Top,
       .load = &M::LoadMediumBanner,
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

const AdmobAdsManager::SlotInfo& AdmobAdsManager::BannerRow(Kind k) { return Banner(k).info; }

View& AdmobAdsManager::BannerObject(Kind k, Tier t) { return this->*Banner(k).views[t]; }

bool& AdmobAdsManager::BannerReady(Kind k) { return Banner(k).info.ready(*this); }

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
  k.info.Subscribe(*tier, this);
  View& view = BannerObject(kind, *tier);
  if (k.destroysOldView && view) view->Destroy();
  view = adsdk::BannerView::Create(ADMOB_ID.*k.units[*tier], k.size, k.createdAt);
  BindAd(k.info, *tier, view);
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

// --- the work, on the main thread; each acts only while its own tier's switch is on -------------

void AdmobAdsManager::BannerWork(const SlotInfo& s, Tier t, A e, const std::string&) {
  const Kind kind{static_cast<int>(s.id) - static_cast<int>(SlotId::SmallBanner)};
  if (e == A::Loaded) BannerLoaded(kind, t);
  if (e == A::Opened) BannerOpened(kind, t);
  if (e == A::Closed) BannerClosed(kind, t);
  if (e == A::Paid) BannerPaid(kind, t);
}

void AdmobAdsManager::BannerLoaded(Kind kind, Tier t) {
  const auto& k = Banner(kind);
  if (!k.info.IsOn(t)) return;
  k.info.state().status = AdLoadingStatus::Loaded;
  k.Say(k.loaded[t]);
  AdmobGA_Helper::GA_Log(Events(E::SmallBannerLoaded_H_Ecpm, kind)[t]);
  BannerReady(kind) = true;
  k.info.Unsubscribe(t, this);
}

// A failed load's work is the slots' one step (AdmobAdsManager_Slots.cpp).

void AdmobAdsManager::BannerOpened(Kind kind, Tier t) {
  const auto& k = Banner(kind);
  if (!k.info.IsOn(t)) return;
  k.Say(k.displayed[t]);
  AdmobGA_Helper::GA_Log(Events(E::SmallBannerDisplayed_H_Ecpm, kind)[t]);
  k.info.Unsubscribe(t, this);
}

void AdmobAdsManager::BannerClosed(Kind kind, Tier t) {
  const auto& k = Banner(kind);
  if (!k.info.IsOn(t)) return;
  k.Say(k.closed[t]);
  AdmobGA_Helper::GA_Log(Events(E::SmallBannerClosed_H_Ecpm, kind)[t]);
  k.info.Unsubscribe(t, this);
}

void AdmobAdsManager::BannerPaid(Kind kind, Tier t) {
  const auto& k = Banner(kind);
  if (!k.info.IsOn(t)) return;
  k.Say("Clicked");
  AdmobGA_Helper::GA_Log(static_cast<E>(static_cast<int>(E::SmallBannerClicked) + static_cast<int>(kind)));
  k.info.Unsubscribe(t, this);
}
