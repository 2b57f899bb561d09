/*
 * Takes a full-screen ad from load to close on top of the shared core. StartLoad settles the
 * outcome from a load script, and its scheduled answer keeps that script as the ad's quirks and
 * sets loaded_. Present uses up loaded_, claims the core's presentation and schedules the opening,
 * the reward and any automatic close. The id from BeginPresentation travels with the later steps,
 * so a reward or a close applies to the showing it was scheduled for. Ad events pass through
 * Raise, which silences a destroyed ad.
 */
#include "platform/adsdk/FullScreenAd.h"

#include <algorithm>

#include "platform/adsdk/Faults.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Engine.h"

namespace adsdk {

namespace {
const AdValue kImpressionValue{"USD", 1500};

// The engine is looked up when the action runs, not when it is posted, because it may be gone by
// then.
void PostPause(detail::Core& core, bool paused) {
  core.Post([paused] {
    if (eng::Engine::HasCurrent()) eng::Engine::Current().NotifyApplicationPause(paused);
  });
}
}  // namespace

FullScreenAd::FullScreenAd(Format format, std::string unit)
    : format_(format), unit_(std::move(unit)), core_(Sdk::Get().core()) {}

// Unschedules nothing: queued tasks still run and find destroyed_ set. CloseByPlayer does not look
// at the flag, so an ad destroyed while showing can still be closed and the game resumed.
void FullScreenAd::Destroy() {
  destroyed_ = true;
  loaded_ = false;
}

bool FullScreenAd::pays() const { return format_ == Format::Rewarded || format_ == Format::RewardedInterstitial; }

LoadScript FullScreenAd::quirks() const {
  std::lock_guard lock(mutex_);
  return quirks_;
}

// Each firing gets its own trace entry, so a kind listed in `duplicate` leaves two entries for its
// two calls of `fire`.
void FullScreenAd::Raise(AdEvent kind, const std::function<void()>& fire) {
  if (destroyed_) return;
  const auto q = quirks();
  const bool twice = std::find(q.duplicate.begin(), q.duplicate.end(), kind) != q.duplicate.end();
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    core_->Record(EventName(kind), unit_);
    fire();
  }
}

void FullScreenAd::StartLoad(Answer answer) {
  if (destroyed_) return;
  core_->Record("load", unit_);
  // The script is taken at the call, not when the answer is due. A malformed identifier never
  // reaches NextLoad and gets a script that fails.
  LoadScript script =
      IsAdUnitId(unit_) ? core_->NextLoad(unit_) : LoadScript::Fails("Invalid ad unit identifier: " + unit_);
  const double delay = core_->LatencyOf(unit_, script);
  const std::string message = core_->ErrorOf(unit_, script);
  // Held by the task, so an ad from a static Load, whose caller has no reference yet, lives until
  // its answer.
  auto self = shared_from_this();
  core_->Schedule(delay, [self, script, message, answer = std::move(answer)] {
    if (self->destroyed_) return;
    if (script.answer == LoadScript::Answer::Fill) {
      {
        std::lock_guard lock(self->mutex_);
        // Stored before loaded_ is set, so a Present that finds the ad loaded also finds the
        // quirks of this fill.
        self->quirks_ = script;
      }
      self->loaded_ = true;
      self->core_->Record("fill", self->unit_);
      answer(self, nullptr);
    } else {
      self->core_->Record("fail", self->unit_);
      // A well-formed unit reports 3 whatever made the load fail, so only the message tells the
      // causes apart; 1 means the identifier itself was malformed.
      const AdError error{IsAdUnitId(self->unit_) ? 3 : 1, message};
      answer(self, &error);
    }
  });
}

void FullScreenAd::AnswerInPlace(const std::shared_ptr<FullScreenAd>& self, const AdError* error) {
  if (!error) {
    self->Raise(AdEvent::Loaded, [&] { self->OnAdLoaded.Raise(); });
  } else {
    const AdError copy = *error;
    self->Raise(AdEvent::FailedToLoad, [&] { self->OnAdFailedToLoad.Raise(copy); });
  }
}

void FullScreenAd::Present(std::function<void(const Reward&)> rewardCallback) {
  if (destroyed_) return;
  auto self = shared_from_this();
  // Refusals go through the core's schedule, so their handlers run where the other events do and
  // not inside the caller's Show.
  auto refuse = [self](std::string why) {
    self->core_->Schedule(0, [self, why] {
      const AdError error{0, why};
      self->Raise(AdEvent::FailedToShow, [&] { self->OnAdFailedToShow.Raise(error); });
    });
  };
  // Testing and clearing in one step lets just one of two simultaneous calls through. The flag
  // stays cleared if another ad turns out to be showing, so that refusal uses up the load too.
  if (!loaded_.exchange(false)) return refuse("The ad is not loaded.");
  const double rewardAfter = pays() ? core_->config().rewardSeconds : -1.0;
  uint64_t id = 0;
  if (!core_->BeginPresentation(format_, unit_, rewardAfter, &id)) return refuse("Another ad is showing.");
  core_->Record("show", unit_);
  {
    std::lock_guard lock(mutex_);
    // Must be in place before the reward is scheduled, which with rewardSeconds 0 may be due at
    // once.
    rewardCallback_ = std::move(rewardCallback);
  }
  // Weak, because the ad holds the core: a shared pointer here would make the two keep each other
  // alive.
  core_->SetCloser([weak = std::weak_ptr<FullScreenAd>(self), id] {
    if (auto ad = weak.lock()) ad->CloseByPlayer(id);
  });
  core_->Schedule(0, [self, id] { self->RaiseOpening(id); });
  const double autoClose = core_->settings().autoCloseSeconds;
  if (pays()) {
    core_->Schedule(rewardAfter, [self, id] {
      // Closing early does not cancel this task, so EarnReward has the say on whether showing `id`
      // still pays.
      if (!self->core_->EarnReward(id)) return;
      std::function<void(const Reward&)> cb;
      {
        std::lock_guard lock(self->mutex_);
        cb = self->rewardCallback_;
      }
      // With rewardAfterClose the reward is only marked as earned here, and CloseByPlayer raises
      // it later.
      if (!self->quirks().rewardAfterClose) self->RaiseReward(cb);
    });
  }
  // For paying formats the wait starts at the reward: 5 s to the reward and autoCloseSeconds 2
  // close the ad after 7 s. A negative setting leaves the closing to the player.
  if (autoClose >= 0) ScheduleAutoClose(id, (pays() ? rewardAfter : 0.0) + autoClose);
}

void FullScreenAd::RaiseOpening(uint64_t id) {
  // Posted outside Raise, so even an ad destroyed since Show pauses the game, and the resume on
  // close has its counterpart.
  PostPause(*core_, true);
  Raise(AdEvent::Opening, [this] { OnAdOpening.Raise(); });
  Raise(AdEvent::Impression, [this] { OnAdImpressionRecorded.Raise(); });
  Raise(AdEvent::Paid, [this] { OnAdPaid.Raise(kImpressionValue); });
  // destroyed_ is tested again because a handler raised just above may have destroyed the ad.
  if (const auto loss = quirks().focusLoss; loss && !destroyed_) faults::ScheduleFocusLoss(*core_, *loss);
}

void FullScreenAd::RaiseReward(const std::function<void(const Reward&)>& cb) {
  const Reward reward;
  // Both calls share one Raise: a duplicated reward reaches the event and the callback twice, a
  // destroyed ad reaches neither.
  Raise(AdEvent::Reward, [&] {
    OnUserEarnedReward.Raise(reward);
    if (cb) cb(reward);
  });
}

void FullScreenAd::ScheduleAutoClose(uint64_t id, double after) {
  auto self = shared_from_this();
  // The timer only posts the close, so it runs from the main-thread queue and not on the worker.
  core_->Schedule(after, [self, id] { self->core_->Post([self, id] { self->CloseByPlayer(id); }); });
}

void FullScreenAd::CloseByPlayer(uint64_t id) {
  bool earned = false;
  // An automatic close stays scheduled after the player has closed the ad, so a call that ends
  // nothing must leave here without a second closed event.
  if (!core_->EndPresentation(id, &earned)) return;
  core_->Record("close", unit_);
  auto self = shared_from_this();
  core_->Schedule(0, [self, earned] {
    // Kept outside the dropClosed test and ahead of the closed event, so the resume is queued
    // before handlers run.
    PostPause(*self->core_, false);
    const auto q = self->quirks();
    if (!q.dropClosed) self->Raise(AdEvent::Closed, [&] { self->OnAdClosed.Raise(); });
    if (earned && q.rewardAfterClose) {
      std::function<void(const Reward&)> cb;
      {
        std::lock_guard lock(self->mutex_);
        cb = self->rewardCallback_;
      }
      self->RaiseReward(cb);
    }
  });
}

// --- the four kinds ------------------------------------------------------------------

std::shared_ptr<InterstitialAd> InterstitialAd::Create(const std::string& adUnitId) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(adUnitId));
}

void InterstitialAd::LoadAd(const AdRequest&) { StartLoad(&FullScreenAd::AnswerInPlace); }

void InterstitialAd::Show() { Present(nullptr); }

std::shared_ptr<RewardedAd> RewardedAd::Create(const std::string& adUnitId) {
  return std::shared_ptr<RewardedAd>(new RewardedAd(adUnitId));
}

void RewardedAd::LoadAd(const AdRequest&) { StartLoad(&FullScreenAd::AnswerInPlace); }

void RewardedAd::Show() { Present(nullptr); }

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback callback) {
  auto ad = std::shared_ptr<RewardedInterstitialAd>(new RewardedInterstitialAd(adUnitId));
  // The callback is called directly and not through Raise, so `duplicate` has no effect on the
  // load answers of this family. It gets either an ad or an error, never both.
  ad->StartLoad([callback](const std::shared_ptr<FullScreenAd>& self, const AdError* e) {
    if (!callback) return;
    if (e)
      callback(nullptr, *e);
    else
      callback(std::static_pointer_cast<RewardedInterstitialAd>(self), std::nullopt);
  });
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> userEarnedReward) {
  Present(std::move(userEarnedReward));
}

void AppOpenAd::Load(const std::string& adUnitId, ScreenOrientation, const AdRequest&, LoadCallback callback) {
  auto ad = std::shared_ptr<AppOpenAd>(new AppOpenAd(adUnitId));
  ad->StartLoad([callback](const std::shared_ptr<FullScreenAd>& self, const AdError* e) {
    if (!callback) return;
    if (e)
      callback(nullptr, *e);
    else
      callback(std::static_pointer_cast<AppOpenAd>(self), std::nullopt);
  });
}

void AppOpenAd::Show() { Present(nullptr); }

}  // namespace adsdk
