// A banner view: created for a unit with a size and a position code, loaded in place,
// hidden, shown and moved by the game. Drawn at its position while shown and loaded.
// PaintBanner draws the test banner (the Sdk calls it for every view on screen).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/adsdk/Core.h"
#include "platform/adsdk/Event.h"
#include "platform/adsdk/Types.h"

namespace gfx {
class Painter2D;
}

namespace adsdk {

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdSize size, AdPosition position);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void SetPosition(AdPosition position);
  void Destroy();

  const std::string& adUnitId() const { return unit_; }
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  bool loaded() const { return loaded_; }
  bool visible() const { return visible_; }
  bool destroyed() const { return destroyed_; }
  /// Shown, loaded and not destroyed: on screen.
  bool onScreen() const { return visible_ && loaded_ && !destroyed_; }
  /// The player tapped it (the SDK's pointer handling calls this).
  void Tap();

  Event<> OnBannerAdLoaded;
  Event<AdError> OnBannerAdLoadFailed;
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;
  Event<AdValue> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;

 private:
  BannerView(std::string unit, AdSize size, AdPosition position);
  void Raise(AdEvent kind, const std::function<void()>& fire);
  void MaybeImpression();

  std::string unit_;
  AdSize size_;
  std::atomic<AdPosition> position_;
  std::shared_ptr<detail::Core> core_;
  std::atomic<bool> loaded_{false}, visible_{true}, destroyed_{false}, impressed_{false};
  mutable std::mutex mutex_;
  LoadScript quirks_;
};

/// Paints `view`, if it is on screen, at its position on a `width` x `height` pixel screen:
/// a white card saying it is a test ad, with its size and unit.
void PaintBanner(gfx::Painter2D& painter, const BannerView& view, int width, int height);

}  // namespace adsdk
