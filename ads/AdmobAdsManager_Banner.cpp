// The four banner kinds (small, small adaptive, small smart, medium rectangle): one table
// of what differs between them, one set of rules (a show's steps among them), and one load
// and hide that read it.
// A load makes a new view for the current tier, loads it and hides it until a show puts it
// at the asked position; a failed load walks the tiers through the kind's retry events.
#include <exception>

#include "ads/AdSlot.h"
#include "ads/Logging.h"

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
  // For the smart kind, value 2, the block starts at the given event plus 6 and yields offsets 6,
  // 7 and 8 for High, Medium and Low. The cast is unchecked, so the enum must keep these blocks
  // unbroken and in the order of Kind; an event inserted in the middle would shift every later
  // kind.
  const int first = static_cast<int>(smallBannerHigh) + 3 * static_cast<int>(k);
  return {{E(first), E(first + 1), E(first + 2)}};
}

// What a banner slot hears, and the row every kind shares but for its own values.
constexpr unsigned kHears = ads::Hears(A::Loaded, A::FailedToLoad, A::Opened, A::Closed);
constexpr unsigned kHearsPaid = kHears | ads::Hears(A::Paid);

/// A step of one kind: its texts after the tag, and its block of ad events.
ads::Step Tagged(const Texts& texts, E smallBannerHigh, Kind k) { return {texts, Events(smallBannerHigh, k), true}; }

/// A step that only writes its texts after the tag.
ads::Step Said(const Texts& texts) { return {texts, {}, true}; }

/// A payment reports the kind's clicked event, without a tier.
ads::Step Clicked(Kind k) {
  const E clicked = E(static_cast<int>(E::SmallBannerClicked) + static_cast<int>(k));
  return {Tiered("Clicked", "Clicked", "Clicked"), {{clicked, clicked, clicked}}, true};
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

  ads::TierSwitches switches() const { return info.switches(); }
  void Say(const char* text, const std::string& tail = "") const { info.Say(text, tail); }
};

namespace {

// All four kinds use these texts for a show call, so they are not a field of the table.
const Texts kShowCall = Tiered("ShowCall_H_Ecpm", "ShowCall_M_Ecpm", "ShowCall_L_Ecpm");
const Texts kRequest = Tiered("LoadRequest_H_Ecpm", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm");
const Texts kLoaded = Tiered("Loaded_H_Ecpm", "Loaded_M_Ecpm", "Loaded_L_Ecpm");
const Texts kDisplayed = Tiered("Displayed_H_Ecpm", "Displayed_M_Ecpm", "Displayed_L_Ecpm");
const Texts kWillDisplay = Tiered("WillDisplay_H_Ecpm", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm");
// The same word for each tier, so the log line does not tell which tier closed; the analytics
// event still does.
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
  using namespace ads::words;
  // The banner family's rules: every kind does the same at each event, but for where a failed
  // load leaves the switches after the low tier and the status it writes.
  auto Rules = [](ads::Move afterFailure, AdLoadingStatus failed) -> ads::Rules {
    const ads::Effect seen{.retry = R::Unsubscribe, .out = O::LineThenEvent};
    return {.requested = {.onTier = {.retry = R::Subscribe, .out = O::LineThenEvent}},
            .loaded = {.test = T::EveryTier,
                       .onTier = {.status = AdLoadingStatus::Loaded,
                                  .retry = R::Unsubscribe,
                                  .out = O::LineThenEvent,
                                  .after = &M::SetBannerReady}},
            .failedToLoad = ads::LoadFailure(T::EveryTier, afterFailure, failed, &M::ClearBannerReady),
            .opened = {.test = T::EveryTier, .onTier = seen},
            .closed = {.test = T::EveryTier, .onTier = seen},
            .paid = {.test = T::EveryTier, .onTier = seen},
            .showCalled = {.onTier = {.out = O::LineThenEvent}},
            .willDisplay = {.when = &M::BannerViewMade, .onTier = {.out = O::Line}}};
  };
  const ads::Show show{.may = &M::AdmobStarted, .notReady = &M::BannerViewMissing, .present = &M::PlaceBanner};
  static const BannerKindInfo kKinds[] = {
      {.kind = Kind::Small,
       .info = {.id = SlotId::SmallBanner,
                .tag = "smallBanner",
                .reload = &ads::LoadOf<&M::LoadSmallBanner>,
                .hears = kHears,
                .steps = {.requested = Tagged(kRequest, E::LoadSmallBanner_H_Ecpm, Kind::Small),
                          .loaded = Tagged(kLoaded, E::SmallBannerLoaded_H_Ecpm, Kind::Small),
                          .failedToLoad = ads::NoInventoryStep(E::SmallBannerNoInventory_H_Ecpm),
                          .opened = Tagged(kDisplayed, E::SmallBannerDisplayed_H_Ecpm, Kind::Small),
                          .closed = Tagged(Tiered("Closed_H_Ecpm", "Closed_M_Ecpm", "Closed_L_Ecpm"),
                                           E::SmallBannerClosed_H_Ecpm, Kind::Small),
                          .paid = Clicked(Kind::Small),
                          .showCalled = Tagged(kShowCall, E::ShowSmallBanner_H_Ecpm, Kind::Small),
                          .willDisplay = Said(Tiered("WillDisplay", "WillDisplay_M_Ecpm", "WillDisplay_L_Ecpm"))},
                .rules = Rules(ads::Move::DownThenHigh, AdLoadingStatus::NoInventory),
                .show = show,
                .ready = [](M& m) -> bool& { return m.isSmallBannerLoaded; }},
       .views = {{&M::SmallBanner_High_ECPM, &M::SmallBanner_Medium_ECPM, &M::SmallBanner_Low_ECPM}},
       .units = kSmallUnits,
       .size = adsdk::AdSize::Banner(),
       .createdAt = P::TopLeft,
       .load = &M::LoadSmallBanner,
       .errorPrefix = "Small Banner Error: ",
       .destroysOldView = false,
       .hidesCurrentOnly = false,
       .lowViewMissing = nullptr},
      {.kind = Kind::SmallAdaptive,
       .info = {.id = SlotId::SmallAdaptiveBanner,
                .tag = "smallAdaptiveBanner",
                .reload = &ads::LoadOf<&M::LoadSmallAdaptiveBanner>,
                .hears = kHearsPaid,
                .steps = {.requested = Tagged(kRequest, E::LoadSmallBanner_H_Ecpm, Kind::SmallAdaptive),
                          .loaded = Tagged(kLoaded, E::SmallBannerLoaded_H_Ecpm, Kind::SmallAdaptive),
                          .failedToLoad = ads::NoInventoryStep(E::SmallAdaptiveBannerNoInventory_H_Ecpm),
                          .opened = Tagged(Tiered("Displayed_H_Ecpm", nullptr, "Displayed_L_Ecpm"),
                                           E::SmallBannerDisplayed_H_Ecpm, Kind::SmallAdaptive),
                          .closed = Tagged(kClosedOnce, E::SmallBannerClosed_H_Ecpm, Kind::SmallAdaptive),
                          .paid = Clicked(Kind::SmallAdaptive),
                          .showCalled = Tagged(kShowCall, E::ShowSmallBanner_H_Ecpm, Kind::SmallAdaptive),
                          .willDisplay = Said(kWillDisplay)},
                .rules = Rules(ads::Move::Down, AdLoadingStatus::NoInventory),
                .show = show,
                .ready = [](M& m) -> bool& { return m.isSmallAdaptiveBannerLoaded; }},
       .views = {{&M::SmallAdaptiveBannerhighEcpm, &M::SmallAdaptiveBannerMediumEcpm, &M::SmallAdaptiveBannerLowEcpm}},
       .units = kSmallUnits,
       .size = adsdk::AdSize::Banner(),
       .createdAt = P::Bottom,
       .load = &M::LoadSmallAdaptiveBanner,
       .errorPrefix = "Small Adaptive Banner Error: ",
       .destroysOldView = true,
       .hidesCurrentOnly = false,
       .lowViewMissing = "AdNotLoaded_L_Ecpm"},
      {.kind = Kind::SmallSmart,
       .info = {.id = SlotId::SmallSmartBanner,
                .tag = "smallSmartBanner",
                .reload = &ads::LoadOf<&M::LoadSmallSmartBanner>,
                .hears = kHearsPaid,
                .onArrival = &SmartArrival,
                .steps = {.requested = Tagged(Tiered("LoadRequest", "LoadRequest_M_Ecpm", "LoadRequest_L_Ecpm"),
                                              E::LoadSmallBanner_H_Ecpm, Kind::SmallSmart),
                          .loaded = Tagged(Tiered("Loaded", "Loaded_M_Ecpm)", "Loaded_L_Ecpm)"),
                                           E::SmallBannerLoaded_H_Ecpm, Kind::SmallSmart),
                          .failedToLoad = ads::NoInventoryStep(E::SmallSmartBannerNoInventory_H_Ecpm),
                          .opened = Tagged(Tiered("Displayed", "Displayed_M_Ecpm", "Displayed_L_Ecpm"),
                                           E::SmallBannerDisplayed_H_Ecpm, Kind::SmallSmart),
                          .closed = Tagged(kClosedOnce, E::SmallBannerClosed_H_Ecpm, Kind::SmallSmart),
                          .paid = Clicked(Kind::SmallSmart),
                          .showCalled = Tagged(kShowCall, E::ShowSmallBanner_H_Ecpm, Kind::SmallSmart),
                          .willDisplay = Said(kWillDisplay)},
                .rules = Rules(ads::Move::Down, AdLoadingStatus::NoInventory),
                .show = show,
                .ready = [](M& m) -> bool& { return m.isSmallSmartBannerLoaded; }},
       .views = {{&M::SmallSmartBannerHighEcpm, &M::SmallSmartBannermediumEcpm, &M::SmallSmartBannerLowEcpm}},
       .units = kSmallUnits,
       .size = adsdk::AdSize::Banner(),
       .createdAt = P::Bottom,
       .load = &M::LoadSmallSmartBanner,
       .errorPrefix = "Small Smart Banner Error: ",
       .destroysOldView = true,
       .hidesCurrentOnly = true,
       .lowViewMissing = "AdNotLoaded"},
      {.kind = Kind::Medium,
       .info = {.id = SlotId::MediumBanner,
                .tag = "mediumBanner",
                .reload = &ads::LoadOf<&M::LoadMediumBanner>,
                .hears = kHears,
                .steps = {.requested = Tagged(kRequest, E::LoadSmallBanner_H_Ecpm, Kind::Medium),
                          .loaded = Tagged(kLoaded, E::SmallBannerLoaded_H_Ecpm, Kind::Medium),
                          .failedToLoad = ads::NoInventoryStep(E::MediumBannerNoInventory_H_Ecpm),
                          .opened = Tagged(kDisplayed, E::SmallBannerDisplayed_H_Ecpm, Kind::Medium),
                          .closed = Tagged(kClosedOnce, E::SmallBannerClosed_H_Ecpm, Kind::Medium),
                          .paid = Clicked(Kind::Medium),
                          .showCalled = Tagged(kShowCall, E::ShowSmallBanner_H_Ecpm, Kind::Medium),
                          .willDisplay = Said(kWillDisplay)},
                .rules = Rules(ads::Move::DownThenHigh, AdLoadingStatus::NotLoaded),
                .show = show,
                .ready = [](M& m) -> bool& { return m.isMediumBannerLoaded; }},
       .views = {{&M::MediumBannerHighEcpm, &M::MediumBannerMediumEcpm, &M::MediumBannerLowEcpm}},
       .units = kMediumUnits,
       .size = adsdk::AdSize::MediumRectangle(),
       .createdAt = P::Top,
       .load = &M::LoadMediumBanner,
       .errorPrefix = "Medium Banner Error: ",
       .destroysOldView = false,
       .hidesCurrentOnly = false,
       .lowViewMissing = "AdNotLoaded"},
  };
  return kKinds[static_cast<int>(k)];
}

const AdmobAdsManager::SlotInfo& AdmobAdsManager::BannerRow(Kind k) { return Banner(k).info; }

// The banner slots stand in the kinds' order.
Kind AdmobAdsManager::KindOf(const SlotInfo& s) {
  return Kind(static_cast<int>(s.id) - static_cast<int>(SlotId::SmallBanner));
}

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
  Dispatch(k.info, *tier, A::Requested);
  View& view = BannerObject(kind, *tier);
  if (k.destroysOldView && view) view->Destroy();
  view = adsdk::BannerView::Create(ADMOB_ID.*k.units[*tier], k.size, k.createdAt);
  BindAd(k.info, *tier, view);
  view->LoadAd(adsdk::AdRequestBuilder().Build());
  view->Hide();
}

void AdmobAdsManager::ShowBanner(Kind kind, BannerPosition pos) {
  try {
    ShowSlot(BannerRow(kind), {.at = pos});
  } catch (const std::exception& e) {
    Logging::Log(std::string(Banner(kind).errorPrefix) + e.what());
  }
}

void AdmobAdsManager::HideBanner(Kind kind) {
  const auto& k = Banner(kind);
  // A tier without a view is skipped silently, so the log gets one Hide line for each view that
  // exists: two lines if High and Medium have both been created.
  auto hide = [&](Tier t) {
    if (const View& view = BannerObject(kind, t)) {
      k.Say("Hide");
      view->Hide();
    }
  };
  // The current tier can change after a view was shown, as when a failed load walks the tiers.
  // Going through all of them also catches a view from an earlier tier.
  if (!k.hidesCurrentOnly) {
    for (Tier t : ads::kTiers) hide(t);
  } else if (const auto tier = k.switches().Current()) {
    // With no switch on, Current() is empty and nothing is hidden.
    hide(*tier);
  }
}

// --- the banner family's own actions ---------------------------------------------------------------

bool AdmobAdsManager::BannerViewMade(const SlotInfo& s, Tier t) { return BannerObject(KindOf(s), t) != nullptr; }

void AdmobAdsManager::PlaceBanner(const SlotInfo& s, Tier t, const ads::ShowAsk& ask) {
  const View& view = BannerObject(KindOf(s), t);
  view->Hide();
  view->Show();
  view->SetPosition(ask.at);
}

// Only a kind that names the low tier's missing view says so, and loads again.
void AdmobAdsManager::BannerViewMissing(const SlotInfo& s, Tier t, const ads::ShowAsk&) {
  const auto& k = Banner(KindOf(s));
  if (t != Tier::Low || !k.lowViewMissing) return;
  k.Say(k.lowViewMissing);
  (this->*k.load)();
}

void AdmobAdsManager::SetBannerReady(const SlotInfo& s, Tier, const std::string&) { s.ready(*this) = true; }
void AdmobAdsManager::ClearBannerReady(const SlotInfo& s, Tier, const std::string&) { s.ready(*this) = false; }
