/*
 * Connects the ad core to the engine's frame, input and screen. The constructor installs hooks
 * that advance the core's clock, handle the pointer and drain the main-thread queue, and the first
 * of them also adds the painting overlay once there is a renderer. Painting and pointer handling
 * work from the same state, the core's presentation and the banner list, and the same layout
 * functions, so a press is tested against what is drawn. Banners are held weakly throughout, so
 * their owners decide how long they live.
 */
#include "platform/adsdk/Sdk.h"

#include <algorithm>
#include <mutex>

#include "platform/adsdk/Creative.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/render/Renderer.h"

namespace adsdk {

namespace {
// The executor is reachable from any thread; this names the SDK whose queue it feeds.
std::mutex g_currentMutex;
std::weak_ptr<detail::Core> g_current;

// Returns a shared pointer, so the core stays alive while the caller uses it, even if the Sdk is
// destroyed meanwhile.
std::shared_ptr<detail::Core> CurrentCore() {
  std::lock_guard lock(g_currentMutex);
  return g_current.lock();
}

InitializationStatus StatusFrom(const NetworkConfig& config) {
  InitializationStatus status;
  bool ownListed = false;
  // A config that lists the SDK's own adapter suppresses the built-in entry, so the name appears
  // once. With no adapters configured the status holds just that entry, with state 1.
  for (auto& a : config.adapters) ownListed |= a.name == kOwnAdapterName;
  if (!ownListed) status.adapters.push_back({kOwnAdapterName, {1, "Ready"}});
  for (auto& a : config.adapters) status.adapters.push_back({a.name, {a.state, a.description}});
  return status;
}
}  // namespace

Sdk::Sdk() : core_(std::make_shared<detail::Core>()) {
  {
    std::lock_guard lock(g_currentMutex);
    g_current = core_;
  }
  auto& engine = eng::Engine::Current();
  auto core = core_;
  // Late in the input phase: the frame's clock is set, nothing of the game has run yet.
  hooks_[0] = engine.AddHook(eng::Phase::Input, 1000, [this, core] {
    ConnectRenderer();
    core->Advance(eng::Engine::Current().unscaledTime());
  });
  // Before the UI, so nothing under a full-screen ad sees a press.
  hooks_[1] = engine.AddHook(eng::Phase::Pointer, -1000, [this] { HandlePointer(); });
  hooks_[2] = engine.AddHook(eng::Phase::MainThread, -100, [core] { core->Drain(); });
}

Sdk::~Sdk() {
  core_->Stop();
  {
    std::lock_guard lock(g_currentMutex);
    // An Sdk constructed before this one ended has already put its own core here, and that one
    // must stay.
    if (g_current.lock() == core_) g_current.reset();
  }
  // Hooks that capture `this` must be gone before the object is; with no current engine there is
  // nothing to remove them from.
  if (eng::Engine::HasCurrent())
    for (int id : hooks_) eng::Engine::Current().RemoveHook(id);
}

// The overlay holds the core weakly: an SDK gone before its renderer paints nothing.
void Sdk::ConnectRenderer() {
  // Tried every frame until a renderer turns up, as it may be created after the Sdk; from then on
  // overlay_ stops a second overlay from being added.
  if (overlay_ >= 0) return;
  gfx::Renderer* renderer = gfx::Renderer::Find();
  if (!renderer) return;
  std::weak_ptr<detail::Core> weak = core_;
  std::weak_ptr<BannerList> weakBanners = banners_;
  overlay_ = renderer->AddOverlay(kOverlayOrder, [weak, weakBanners](gfx::Painter2D& painter) {
    auto core = weak.lock();
    if (!core) return;
    // Banners sit above the game's UI and below a full-screen ad.
    if (auto banners = weakBanners.lock())
      for (auto& w : *banners)
        if (auto b = w.lock()) PaintBanner(painter, *b, eng::Screen::width(), eng::Screen::height());
    const auto p = core->presentation();
    if (!p) return;
    // 0 stands for no reward as well as for one already earned; CreativeTextFor tells them apart
    // by rewardAt. The max covers the moment when the time has run out but the worker has not yet
    // marked the reward as earned.
    const double left = p->rewardAt < 0 || p->rewardEarned ? 0.0 : std::max(0.0, p->rewardAt - core->now());
    PaintCreative(painter, CreativeLayoutFor(eng::Screen::width(), eng::Screen::height()), CreativeTextFor(*p, left));
  });
}

Sdk& Sdk::Get() { return eng::Engine::Current().Service<Sdk>(); }

void Sdk::Configure(NetworkConfig config, SdkSettings settings) { core_->Configure(std::move(config), settings); }

void Sdk::ScriptNextLoad(const std::string& unit, LoadScript script) { core_->ScriptNextLoad(unit, std::move(script)); }

void Sdk::ScriptInitializeError(std::string message) { initError_ = std::move(message); }

std::string Sdk::TakeInitializeError() {
  std::string e = std::move(initError_);
  // A moved-from string has no specified value, and a leftover would make the next Initialize fail
  // as well.
  initError_.clear();
  return e;
}

// A unit appears once for each load started, repeats included and whatever the outcome, since
// "load" is recorded before the answer is known.
std::vector<std::string> Sdk::Loads() const {
  std::vector<std::string> out;
  for (auto& t : core_->Trace())
    if (t.what == "load") out.push_back(t.unit);
  return out;
}

double Sdk::rewardSecondsLeft() const {
  auto p = core_->presentation();
  if (!p || p->rewardAt < 0 || p->rewardEarned) return 0.0;
  const double left = p->rewardAt - core_->now();
  return left > 0 ? left : 0.0;
}

CreativeLayout Sdk::creativeLayout() const { return CreativeLayoutFor(eng::Screen::width(), eng::Screen::height()); }

std::vector<std::shared_ptr<BannerView>> Sdk::Banners() const {
  std::vector<std::shared_ptr<BannerView>> out;
  for (auto& w : *banners_)
    if (auto b = w.lock(); b && !b->destroyed()) out.push_back(b);
  return out;
}

void Sdk::Register(const std::shared_ptr<BannerView>& view) {
  // Dropping dead and destroyed banners at each registration keeps the list from growing as
  // banners come and go.
  std::erase_if(*banners_, [](const std::weak_ptr<BannerView>& w) {
    auto b = w.lock();
    return !b || b->destroyed();
  });
  banners_->push_back(view);
}

void Sdk::HandlePointer() {
  const bool pressed = eng::Input::pointerPressedThisFrame();
  const glm::vec2 at = eng::Input::pointerPosition();
  if (core_->presentation()) {
    // The frame of the release is captured as well, so the game does not see the end of a press
    // that belonged to the ad.
    if (!eng::Input::pointerHeld() && !eng::Input::pointerReleasedThisFrame()) return;
    eng::Input::CapturePointer();
    // Needs a press that starts in this frame, so a finger already down when the ad opened does
    // not close it.
    if (pressed && creativeLayout().close.Contains(at)) CloseFullScreenAd();
    return;
  }
  if (!pressed) return;
  const int w = eng::Screen::width(), h = eng::Screen::height();
  auto banners = Banners();
  // Runs backwards because the overlay paints in list order: where banners overlap, the one
  // painted last lies on top and gets the press.
  for (auto it = banners.rbegin(); it != banners.rend(); ++it) {
    if (!(*it)->onScreen() || !BannerRect((*it)->size(), (*it)->position(), w, h).Contains(at)) continue;
    eng::Input::CapturePointer();
    (*it)->Tap();
    return;
  }
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  auto& sdk = Sdk::Get();
  // Thrown before anything is recorded or scheduled, so a scripted failure leaves no "init" in the
  // trace and onComplete is not called.
  if (std::string e = sdk.TakeInitializeError(); !e.empty()) throw SdkError(e);
  auto core = sdk.core();
  core->Record("init", "");
  // Milliseconds to seconds: the default 200 gives 0.2.
  const double delay = core->config().initLatencyMs / 1000.0;
  core->Schedule(delay, [core, onComplete = std::move(onComplete)] {
    // The config is read again here, so a Configure call made during the delay shows in the
    // status, though the delay itself was fixed at the start.
    const InitializationStatus status = StatusFrom(core->config());
    core->Record("initialized", "");
    if (onComplete) onComplete(status);
  });
}

// With no live Sdk the action is dropped, not kept for a later one.
void MainThreadExecutor::Post(std::function<void()> action) {
  if (auto core = CurrentCore()) core->Post(std::move(action));
}

size_t MainThreadExecutor::pending() {
  auto core = CurrentCore();
  return core ? core->pending() : 0;
}

}  // namespace adsdk
