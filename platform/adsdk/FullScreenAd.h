// The SDK's full-screen ad objects. The first family (interstitial, rewarded) is created for
// a unit and loaded in place; the second (rewarded interstitial, app-open) is handed over,
// new and loaded, by a static Load's callback. Every event is raised on the SDK's worker
// thread. Showing puts the test creative up, pauses the game and resumes it on close.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/adsdk/Core.h"
#include "platform/adsdk/Event.h"
#include "platform/adsdk/Types.h"

namespace adsdk {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  const std::string& adUnitId() const { return unit_; }
  Format format() const { return format_; }
  /// Set when a load fills, cleared when the ad is asked to show.
  bool IsLoaded() const { return loaded_; }
  /// Drops pending answers and events; the object does nothing afterwards.
  void Destroy();
  bool destroyed() const { return destroyed_; }

  Event<> OnAdLoaded;               ///< first family only
  Event<AdError> OnAdFailedToLoad;  ///< first family only
  Event<> OnAdOpening;
  Event<> OnAdClosed;
  Event<AdError> OnAdFailedToShow;
  Event<Reward> OnUserEarnedReward;  ///< rewarded formats
  Event<AdValue> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;

 protected:
  FullScreenAd(Format format, std::string unit);
  using Answer = std::function<void(const std::shared_ptr<FullScreenAd>& self, const AdError* error)>;
  /// Asks the network; `answer` runs on the worker (error null when the load filled).
  void StartLoad(Answer answer);
  /// Raises the first family's loaded or failed event.
  static void AnswerInPlace(const std::shared_ptr<FullScreenAd>& self, const AdError* error);
  /// `rewardCallback` is called on the worker when the reward is earned (may be empty).
  void Present(std::function<void(const Reward&)> rewardCallback);
  bool pays() const;

 private:
  void RaiseOpening(uint64_t id);
  void RaiseReward(const std::function<void(const Reward&)>& cb);
  void CloseByPlayer(uint64_t id);
  void Raise(AdEvent kind, const std::function<void()>& fire);
  void ScheduleAutoClose(uint64_t id, double after);
  LoadScript quirks() const;

  Format format_;
  std::string unit_;
  std::shared_ptr<detail::Core> core_;
  std::atomic<bool> loaded_{false};
  std::atomic<bool> destroyed_{false};
  mutable std::mutex mutex_;
  LoadScript quirks_;                                  ///< of the ad that filled, under mutex_
  std::function<void(const Reward&)> rewardCallback_;  ///< under mutex_
};

/// Interstitial: create for a unit, load, show.
class InterstitialAd : public FullScreenAd {
 public:
  static std::shared_ptr<InterstitialAd> Create(const std::string& adUnitId);
  void LoadAd(const AdRequest& request);
  void Show();

 private:
  explicit InterstitialAd(std::string unit) : FullScreenAd(Format::Interstitial, std::move(unit)) {}
};

/// Rewarded ad: like the interstitial, and pays through OnUserEarnedReward after its
/// countdown unless the player closes it first.
class RewardedAd : public FullScreenAd {
 public:
  static std::shared_ptr<RewardedAd> Create(const std::string& adUnitId);
  void LoadAd(const AdRequest& request);
  void Show();

 private:
  explicit RewardedAd(std::string unit) : FullScreenAd(Format::Rewarded, std::move(unit)) {}
};

/// Rewarded interstitial: Load hands a new loaded object (or an error) to `callback`.
class RewardedInterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  void Show(std::function<void(const Reward&)> userEarnedReward);

 private:
  explicit RewardedInterstitialAd(std::string unit) : FullScreenAd(Format::RewardedInterstitial, std::move(unit)) {}
};

/// App-open ad: Load hands a new loaded object (or an error) to `callback`.
class AppOpenAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;
  static void Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                   LoadCallback callback);
  void Show();

 private:
  explicit AppOpenAd(std::string unit) : FullScreenAd(Format::AppOpen, std::move(unit)) {}
};

}  // namespace adsdk
