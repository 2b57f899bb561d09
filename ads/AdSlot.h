// What an ad slot is, as data. Its row (SlotInfo) says its log tag, its load, which of its
// ad object's events it hears, what it writes at each event (Steps), what each event does
// to it (Rules: the tier test, status, retry events, line and ad event, switches, payment,
// the foreground flag, the unpaid tier and the slot's own named actions) and how a show
// runs (Show: its two steps are events of the same table). Each row stands beside its format (InterstitialKind,
// VideoKind, Banner, RewardedRow, RewardedInterstitialRow, AppOpenRow); the one dispatch
// that reads the rules is the only code that changes a slot's state, and it names no format
// (AdmobAdsManager_Slots.cpp), so the format files call down into it and never the other way.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ads/AdmobAdsManager.h"

namespace ads {

/// Which tier's switch an event's work tests before it acts.
enum class Test {
  None,       ///< acts whatever the switches say
  EveryTier,  ///< acts only while the tier's switch is on
  NotOnLow,   ///< the low tier acts even with its switch off
  OnlyHigh,   ///< only the high tier looks at its switch
};

/// What the work writes of the slot's step for the event: its line, its ad event, or both.
enum class Out { None, Line, Event, LineThenEvent, EventThenLine };

/// What the work does to the retry events (the low tier has none).
enum class Retry {
  None,
  Subscribe,    ///< the event after this tier holds one more of the slot's loads
  Unsubscribe,  ///< the event after this tier lets go of one
  ArmFor,       ///< the event after this tier holds the load, the other one does not
};

/// Where the switches go.
enum class Move {
  Keep,
  OnlyThis,      ///< this tier on, the other two off
  ToHigh,        ///< back to the high tier
  Down,          ///< one tier down; the low tier stays
  DownThenHigh,  ///< one tier down; after the low tier back to high
};

/// When a payment runs: right after the line, or after the line and the ad event.
enum class PayAt { AfterLine, AfterEvent };

using Action = void (AdmobAdsManager::*)(const AdmobAdsManager::SlotInfo&, Tier, const std::string& detail);
using Check = bool (AdmobAdsManager::*)(const AdmobAdsManager::SlotInfo&, Tier);

/// One part of an event's work, done in the order of its fields.
struct Effect {
  Action before = nullptr;  ///< the slot's own work first
  std::optional<AdLoadingStatus> status = std::nullopt;
  Retry retry = Retry::None;
  Out out = Out::None;
  bool lineTakesDetail = false;  ///< the event's detail (an error's text) follows the line
  Action pay = nullptr;          ///< the payment, at `payAt`
  PayAt payAt = PayAt::AfterEvent;
  bool keepsReward = false;  ///< a show's reward callback is kept (NotifyReward)
  bool foreground = false;   ///< the ad is marked as put up by the game (ForeGroundedAD)
  bool owes = false;         ///< the player is owed this tier's reward: the slot's unpaid tier
  Move move = Move::Keep;
  Action after = nullptr;  ///< the slot's own work once the switches are set
  bool reload = false;     ///< the slot's load is called again
  bool fire = false;       ///< the retry event after this tier is invoked
};

/// What one event does to one slot: `always` whatever the test says, then, if the tier test
/// and `when` pass, `onTier` — or `picked` where `pick` says so.
struct Rule {
  Effect always{};
  Test test = Test::None;
  Check when = nullptr;
  Check pick = nullptr;
  Effect onTier{};
  Effect picked{};
};

/// A slot's rules, one per event; an event with no rule does nothing.
struct Rules {
  Rule requested{}, loaded{}, failedToLoad{}, opened{}, failedToShow{}, earned{}, closed{}, paid{}, impression{};
  Rule showCalled{}, willDisplay{};
};

/// What a slot writes at each event.
struct Steps {
  Step requested{}, loaded{}, failedToLoad{}, opened{}, failedToShow{}, earned{}, closed{}, paid{}, impression{};
  Step showCalled{}, willDisplay{};
};

/// The field of a per-event table (Rules, Steps) for `e`.
template <class Table>
const auto& ByEvent(const Table& table, AdEvent e) {
  switch (e) {
    case AdEvent::Requested: return table.requested;
    case AdEvent::Loaded: return table.loaded;
    case AdEvent::FailedToLoad: return table.failedToLoad;
    case AdEvent::Opened: return table.opened;
    case AdEvent::FailedToShow: return table.failedToShow;
    case AdEvent::Earned: return table.earned;
    case AdEvent::Closed: return table.closed;
    case AdEvent::Paid: return table.paid;
    case AdEvent::Impression: return table.impression;
    case AdEvent::ShowCalled: return table.showCalled;
    case AdEvent::WillDisplay: return table.willDisplay;
  }
  return table.impression;
}

/// What a show is asked with: a rewarded show's reward callback, a banner's position.
struct ShowAsk {
  std::function<void()> reward{};
  BannerPosition at = BannerPosition::Top;
};

using Gate = bool (AdmobAdsManager::*)();
using Put = void (AdmobAdsManager::*)(const AdmobAdsManager::SlotInfo&, Tier, const ShowAsk&);

/// How a show runs, in order: the format's own test (`may`); with no tier on, `none` and no
/// more; the show-call step (the ShowCalled rule; its failed test ends the show); the
/// will-display step (the WillDisplay rule; its failed test means the tier's ad cannot go up,
/// and `notReady` runs); and `present`, which puts the tier's ad up.
struct Show {
  Gate may = nullptr;
  void (AdmobAdsManager::*none)() = nullptr;
  Put notReady = nullptr;
  Put present = nullptr;
};

/// Short words for writing the rows' rules.
namespace words {
using S = AdLoadingStatus;
using T = Test;
using O = Out;
using R = Retry;
using V = Move;
}  // namespace words

/// A failed load's rule: the tier test, the status written, where the switches go, and the
/// slot's own action; the line carries the error, and the retry after the tier fires.
inline Rule LoadFailure(Test test, Move move, AdLoadingStatus status = AdLoadingStatus::NoInventory,
                        Action after = nullptr) {
  return {.test = test,
          .onTier = {.status = status,
                     .out = Out::LineThenEvent,
                     .lineTakesDetail = true,
                     .move = move,
                     .after = after,
                     .fire = true}};
}

/// A failed load's step: "NoInventory" lines after the tag, the slot's three no-inventory events.
Step NoInventoryStep(AdmobGAEvents highEvent, bool tiered = true);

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

  ads::SlotId id;
  const char* tag;              ///< the slot's word in its debug lines: "Tarn >> Admob:" + tag + ":" + step
  ads::Callback (*reload)(M*);  ///< the slot's load, as its retry events hold it
  unsigned hears = 0;           ///< the events of its ad object the slot listens to (ads::Hears)
  /// A line written at once, on the SDK's thread, as the event arrives; null writes none.
  const char* (*onArrival)(ads::Tier, ads::AdEvent) = nullptr;
  ads::Steps steps{};
  ads::Rules rules{};
  ads::Show show{};
  bool& (*ready)(M&) = nullptr;  ///< a banner's ready flag

  /// The slot's switches, status and retry events in this launch.
  ads::SlotState& state() const { return ads::launch[id]; }
  ads::TierSwitches switches() const { return {state().high, state().medium, state().low}; }
  ads::RetryChain retry() const { return {&state().afterHigh, &state().afterMedium}; }
  bool IsOn(ads::Tier t) const { return switches().IsOn(t); }
  /// "Tarn >> Admob:" + tag + ":" + text + tail through Logging; a null text writes nothing.
  void Say(const char* text, const std::string& tail = "") const;
};
