// The stand-in ads SDK as the engine sees it: one per engine (an engine service). It
// advances the SDK clock at the start of each frame, drains the main-thread executor in the
// MainThread phase, and while a full-screen ad is up takes every press (its close button
// closes it) and paints the test creative over the game once a renderer is installed.
// Tests configure the network, script loads and read the trace here.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/adsdk/BannerView.h"
#include "platform/adsdk/Core.h"
#include "platform/adsdk/Layout.h"
#include "platform/adsdk/NetworkConfig.h"

namespace adsdk {

/// Raised by Initialize when a test scripted a start-up failure.
struct SdkError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Sdk {
 public:
  Sdk();
  ~Sdk();
  Sdk(const Sdk&) = delete;
  Sdk& operator=(const Sdk&) = delete;

  /// The SDK of the current engine (main thread).
  static Sdk& Get();

  void Configure(NetworkConfig config, SdkSettings settings = {});
  NetworkConfig config() const { return core_->config(); }

  /// The next load of `unit` goes as scripted (FIFO per unit); later loads follow the
  /// unit's fill rate again.
  void ScriptNextLoad(const std::string& unit, LoadScript script);
  /// The next Initialize throws SdkError with `message`.
  void ScriptInitializeError(std::string message);
  std::string TakeInitializeError();

  std::vector<TraceEntry> Trace() const { return core_->Trace(); }
  void ClearTrace() { core_->ClearTrace(); }
  /// Units asked to load, in order (from the trace).
  std::vector<std::string> Loads() const;

  /// The full-screen ad on screen, if any, and what is left of a rewarded countdown.
  std::optional<Presentation> presentation() const { return core_->presentation(); }
  double rewardSecondsLeft() const;
  /// What the close button does; false when nothing is up.
  bool CloseFullScreenAd() { return core_->Close(); }
  CreativeLayout creativeLayout() const;

  /// Live banner views (destroyed ones dropped), in creation order.
  std::vector<std::shared_ptr<BannerView>> Banners() const;
  void Register(const std::shared_ptr<BannerView>& view);

  const std::shared_ptr<detail::Core>& core() const { return core_; }

  /// Renderer overlay order of the creative: above the game's UI (ui::UISystem's 100).
  static constexpr int kOverlayOrder = 1000;

 private:
  void HandlePointer();
  /// Adds the creative's overlay once a renderer is there (it may come after the SDK).
  void ConnectRenderer();

  std::shared_ptr<detail::Core> core_;
  /// Shared with the renderer's overlay, which holds it weakly.
  using BannerList = std::vector<std::weak_ptr<BannerView>>;
  std::shared_ptr<BannerList> banners_ = std::make_shared<BannerList>();
  std::string initError_;
  int hooks_[3] = {0, 0, 0};
  int overlay_ = -1;
};

/// The SDK's entry point, as phone SDKs have it.
class MobileAds {
 public:
  /// Starts the SDK; `onComplete` is called once, on the SDK's worker thread, with the
  /// adapter status map. Throws SdkError only when a test scripted it.
  static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
};

/// Queues work for the main thread: it runs during the next MainThread phase, in the order
/// queued. Safe from any thread; dropped once the SDK has stopped.
class MainThreadExecutor {
 public:
  static void Post(std::function<void()> action);
  static size_t pending();
};

}  // namespace adsdk
