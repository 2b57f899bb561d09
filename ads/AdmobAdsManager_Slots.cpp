// What every ad slot shares, written once and read from the slot's row (AdSlot.h): the one
// adapter over the SDK's ad objects, which turns each event an object raises into the slot's
// work on the main thread, the one show, and the one dispatch, which does what the slot's
// rule for an event says and is the only code that changes a slot's state. Nothing here names a format: the
// rows bring what differs.
#include "ads/AdSlot.h"

#include "ads/AdmobGA_Helper.h"
#include "ads/Logging.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Log.h"

using ads::AdEvent;
using ads::Tier;
using E = AdmobGAEvents;

namespace {

std::string NoDetail() { return {}; }

}  // namespace

ads::Step ads::NoInventoryStep(AdmobGAEvents highEvent, bool tiered) {
  const int h = static_cast<int>(highEvent);
  const PerTier<const char*> lines =
      tiered ? PerTier<const char*>{{"NoInventory_H_Ecpm :: ", "NoInventory_M_Ecpm :: ", "NoInventory_L_Ecpm :: "}}
             : PerTier<const char*>{{"NoInventory :: ", "NoInventory :: ", "NoInventory :: "}};
  return {lines, {{E(h), E(h + 1), E(h + 2)}}, true};
}

std::string ads::DetailOf(const adsdk::AdError& error) { return error.ToString(); }
std::string ads::DetailOf(const adsdk::AdValue& value) {
  return "currency: " + value.currencyCode + ", value: " + std::to_string(value.value);
}

void AdmobAdsManager::SlotInfo::Say(const char* text, const std::string& tail) const {
  // A null text logs nothing. For the tag rad and the high no-inventory text, the line is "Tarn >>
  // Admob:rad:NoInventory_H_Ecpm :: " followed by the error.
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
void AdmobAdsManager::RequestOnTiers(const SlotInfo& s, const std::function<void(Tier)>& load) {
  for (Tier t : ads::kTiers)
    if (Dispatch(s, t, AdEvent::Requested)) load(t);
}

namespace {

bool Passes(ads::Test test, const AdmobAdsManager::SlotInfo& s, Tier t) {
  switch (test) {
    case ads::Test::None: return true;
    case ads::Test::EveryTier: return s.IsOn(t);
    case ads::Test::NotOnLow: return t == Tier::Low || s.IsOn(t);
    case ads::Test::OnlyHigh: return t != Tier::High || s.IsOn(t);
  }
  return true;
}

}  // namespace

bool AdmobAdsManager::Dispatch(const SlotInfo& s, Tier t, AdEvent e, const std::string& detail, ads::ShowAsk* ask) {
  const ads::Rule& rule = ads::ByEvent(s.rules, e);
  const ads::Step& step = ads::ByEvent(s.steps, e);
  Apply(s, t, step, rule.always, detail, ask);
  if (!Passes(rule.test, s, t) || (rule.when && !(this->*rule.when)(s, t))) return false;
  const bool picked = rule.pick && (this->*rule.pick)(s, t);
  Apply(s, t, step, picked ? rule.picked : rule.onTier, detail, ask);
  return true;
}

void AdmobAdsManager::Apply(const SlotInfo& s, Tier t, const ads::Step& step, const ads::Effect& x,
                            const std::string& detail, ads::ShowAsk* ask) {
  using ads::Out;
  if (x.before) (this->*x.before)(s, t, detail);
  if (x.status) s.state().status = *x.status;
  const ads::Callback load = s.reload(this);
  switch (x.retry) {
    case ads::Retry::None: break;
    case ads::Retry::Subscribe: s.retry().Subscribe(t, load); break;
    case ads::Retry::Unsubscribe: s.retry().Unsubscribe(t, load); break;
    case ads::Retry::ArmFor: s.retry().ArmFor(t, load); break;
  }
  auto pay = [&](ads::PayAt at) {
    if (x.pay && x.payAt == at) (this->*x.pay)(s, t, detail);
  };
  auto line = [&] {
    const std::string tail = x.lineTakesDetail ? detail : "";
    if (step.tagged) {
      s.Say(step.line[t], tail);
    } else {
      step.Write(t, tail);
    }
    pay(ads::PayAt::AfterLine);
  };
  if (x.out == Out::EventThenLine || x.out == Out::Event) step.Report(t);
  if (x.out == Out::Line || x.out == Out::LineThenEvent || x.out == Out::EventThenLine) line();
  if (x.out == Out::LineThenEvent) step.Report(t);
  pay(ads::PayAt::AfterEvent);
  if (x.keepsReward && ask) NotifyReward = std::move(ask->reward);
  if (x.foreground) ForeGroundedAD = true;
  if (x.owes) unpaid_[static_cast<size_t>(s.id)] = UnpaidShow{t};
  auto switches = s.switches();
  switch (x.move) {
    case ads::Move::Keep: break;
    case ads::Move::OnlyThis: switches.Only(t); break;
    case ads::Move::ToHigh: switches.Only(Tier::High); break;
    case ads::Move::Down:
      if (t != Tier::Low) switches.Only(ads::NextAfterFailure(t));
      break;
    case ads::Move::DownThenHigh: switches.Only(ads::NextAfterFailure(t)); break;
  }
  if (x.after) (this->*x.after)(s, t, detail);
  if (x.reload) load();
  // A failed load's retry, once the switches are down one tier; after the low tier nothing is retried.
  if (x.fire) s.retry().FireAfterFailure(t);
}

// --- the one show ---------------------------------------------------------------------------------

void AdmobAdsManager::ShowSlot(const SlotInfo& s, ads::ShowAsk ask) {
  const ads::Show& show = s.show;
  if (show.may && !(this->*show.may)()) return;
  const auto tier = s.switches().Current();
  if (!tier) {
    if (show.none) (this->*show.none)();
    return;
  }
  if (!Dispatch(s, *tier, AdEvent::ShowCalled, {}, &ask)) return;
  if (!Dispatch(s, *tier, AdEvent::WillDisplay, {}, &ask)) {
    if (show.notReady) (this->*show.notReady)(s, *tier, ask);
    return;
  }
  (this->*show.present)(s, *tier, ask);
}

bool AdmobAdsManager::AdmobStarted() { return isAdmobInitialized; }

std::optional<AdmobAdsManager::UnpaidShow>& AdmobAdsManager::Unpaid(const SlotInfo& s) {
  return unpaid_[static_cast<size_t>(s.id)];
}
