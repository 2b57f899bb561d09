// The inspector is an engine service: an input hook for F1, a log listener that keeps the
// ads code's lines, and a renderer overlay above the test creative.
#include "ads/AdInspector.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "ads/AdEventLog.h"
#include "ads/AdmobAdsManager.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/render/Painter2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Build.h"
#include "platform/ui/Text.h"

namespace ads {

namespace {

// Bounds the memory the ring can take, and with it what ReadAdInspector can return: asking for
// more than 64 debug lines still gives at most 64.
constexpr size_t kKeptLines = 64;
// Derived from the SDK's own overlay order, so the panel stays above the test creative if that
// order ever changes.
constexpr int kOverlayOrder = adsdk::Sdk::kOverlayOrder + 100;

// With a start position of 0, rfind can only match at the front, so this is a prefix test: "Tarn
// >> Admob:Initialized" passes, while a line with the tag further in does not.
bool IsAdsLine(const std::string& s) { return s.rfind("Tarn >>", 0) == 0 || s.rfind("E_Admob", 0) == 0; }

// Lines may be written on any thread; the listener and the panel share this under a lock.
struct LineRing {
  std::mutex mutex;
  std::deque<std::string> lines;
  void Add(const std::string& s) {
    std::lock_guard lock(mutex);
    lines.push_back(s);
    // Each call adds one line, so dropping one from the front is enough to hold the size at the
    // limit.
    if (lines.size() > kKeptLines) lines.pop_front();
  }
  // Copies out the newest n lines, oldest first. With 64 kept and n = 8 the copy starts at index
  // 56; with fewer than n kept it starts at 0, since the unsigned subtraction would otherwise wrap
  // round.
  std::vector<std::string> Last(size_t n) {
    std::lock_guard lock(mutex);
    const size_t from = lines.size() > n ? lines.size() - n : 0;
    return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
  }
};

class Inspector {
 public:
  // Lines the log already holds are added before the listener is registered, so they stand ahead
  // of the new ones.
  Inspector() : ring_(std::make_shared<LineRing>()) {
    for (const auto& l : eng::Debug::Captured())
      if (IsAdsLine(l.text)) ring_->Add(l.text);
    // The listener holds the ring weakly and never touches the Inspector itself, so a call that
    // comes once the ring is gone drops its line instead of reaching freed memory.
    std::weak_ptr<LineRing> weak = ring_;
    listener_ = eng::Debug::AddListener([weak](const eng::LogLine& l) {
      if (!IsAdsLine(l.text)) return;
      if (auto ring = weak.lock()) ring->Add(l.text);
    });
    // Besides reading F1, the hook retries the renderer connection, because the inspector may be
    // installed before a renderer exists. Once the overlay is registered the retry returns at
    // once.
    hook_ = eng::Engine::Current().AddHook(eng::Phase::Input, 1100, [this] {
      if (eng::Input::GetKeyDown("f1")) shown = !shown;
      ConnectRenderer();
    });
  }
  ~Inspector() { eng::Debug::RemoveListener(listener_); }
  Inspector(const Inspector&) = delete;
  Inspector& operator=(const Inspector&) = delete;

  static Inspector& Get() { return eng::Engine::Current().Service<Inspector>(); }
  // Unlike Get, this is for callers that must cope without an inspector: null means there is no
  // current engine or nothing is installed on it.
  static Inspector* Find() {
    return eng::Engine::HasCurrent() ? eng::Engine::Current().FindService<Inspector>() : nullptr;
  }

  std::vector<std::string> Lines(size_t n) const { return ring_->Last(n); }
  void ConnectRenderer();

  bool shown = false;

 private:
  std::shared_ptr<LineRing> ring_;
  int listener_ = 0;
  int hook_ = 0;
  // Negative until the overlay is registered; ConnectRenderer relies on this to register it only
  // once.
  int overlay_ = -1;
};

// --- reading ------------------------------------------------------------------------------

struct SlotSource {
  const char* name;
  // These point at the manager's static switches and status, so tier and status can be read before
  // a manager exists; only `ready` needs an instance.
  bool *high, *medium, *low;
  AdLoadingStatus* status;
  std::function<bool(AdmobAdsManager&)> ready;
};

const std::vector<SlotSource>& Slots() {
  using M = AdmobAdsManager;
  static const std::vector<SlotSource> slots = {
      {"Interstitial", &M::Interstitial_High, &M::Interstitial_Medium, &M::Interstitial_Low, &M::iAdStatus,
       [](M& m) { return m.IsInterstitialAdReady(); }},
      {"Video", &M::Video_High_Ecpm, &M::Video_Medium_Ecpm, &M::Video_Low_Ecpm, &M::vAdStatus,
       [](M& m) { return m.IsVideoAdReady(); }},
      {"Rewarded video", &M::RewardVideo_High_ECPM, &M::RewardVideo_Medium_Ecpm, &M::RewardVideo_Low_Ecpm,
       &M::rAdStatus, [](M& m) { return m.IsRewardedAdReady(); }},
      {"Rewarded interstitial", &M::RewardInterstitial_High_ECPM, &M::RewardInterstitial_Medium_Ecpm,
       &M::RewardInterstitial_Low_Ecpm, &M::riAdStatus, [](M& m) { return m.IsRewardedInterstitialAdReady(); }},
      {"App open", &M::appOpen_High, &M::appOpen_Medium, &M::appOpen_Low, &M::aoAdStatus,
       [](M& m) {
         // Follows the switches from high to low and falls back to the low flag, so with no switch
         // on the row shows tier "-" beside the low tier's ready flag.
         return M::appOpen_High     ? m.appopenHighECPMLoaded
                : M::appOpen_Medium ? m.appopenMediumECPMLoaded
                                    : m.appopenLowECPMLoaded;
       }},
      {"Small banner", &M::SmallBanner_High_Ecpm, &M::SmallBanner_Medium_Ecpm, &M::SmallBanner_LowEcpm,
       &M::smallBannerStatus, [](M& m) { return m.IsSmallBannerReady(); }},
      {"Small adaptive banner", &M::smallAdaptiveBanner_High_Ecpm, &M::SmallAdaptiveBanner_Medium_Ecpm,
       &M::SmallAdaptiveBanner_Low_Ecpm, &M::smallAdaptiveBannerStatus,
       [](M& m) { return m.IsSmallAdaptiveBannerReady(); }},
      {"Small smart banner", &M::SmallSmartBanner_High_Ecpm, &M::SmallSmartBanner_Medium_Ecpm,
       &M::SmallSmartBanner_Low_Ecpm, &M::smallSmartBannerStatus, [](M& m) { return m.IsSmallSmartBannerReady(); }},
      {"Medium banner", &M::MediumBanner_High_Ecpm, &M::MediumBanner_Medium_Ecpm, &M::MediumBanner_Low_Ecpm,
       &M::mediumBannerStatus, [](M& m) { return m.IsMediumBannerReady(); }},
  };
  return slots;
}

std::string TierOf(const SlotSource& s) {
  const auto t = TierSwitches(*s.high, *s.medium, *s.low).Current();
  return t ? ToString(*t) : "-";
}

// Gives an empty string with no engine, no SDK service or no ad up; Paint turns that into
// "nothing".
std::string OnScreen() {
  if (!eng::Engine::HasCurrent()) return "";
  auto* sdk = eng::Engine::Current().FindService<adsdk::Sdk>();
  if (!sdk) return "";
  const auto p = sdk->presentation();
  return p ? std::string(adsdk::FormatName(p->format)) + "  " + p->unit : "";
}

// --- painting -------------------------------------------------------------------------------

struct Pen {
  gfx::Painter2D& painter;
  float x, y, size;  ///< y: top of the next row, pixels
  // `at` is an offset from the pen's left edge. The y axis points up, so the label's box starts
  // 1.25 sizes below the row's top.
  void Cell(const std::string& s, float at, float width, glm::vec4 color, bool bold = false) const {
    ui::Text::PaintLabel(painter, s, {{x + at, y - size * 1.25f}, {width, size * 1.25f}}, size, color, bold,
                         ui::HAlign::Left);
  }
  // A step of 1.3 sizes against a box of 1.25 leaves a small gap: at size 10, boxes of 12.5 every
  // 13 pixels.
  void Next(float rows = 1.0f) { y -= size * 1.3f * rows; }
  /// A bold heading, then one row per text.
  void List(const std::string& heading, const std::vector<std::string>& texts, float width, glm::vec4 headColor,
            glm::vec4 color) {
    Cell(heading, 0, width, headColor, true);
    Next();
    for (const auto& t : texts) {
      Cell(t, 0, width, color);
      Next();
    }
  }
};

void Paint(gfx::Painter2D& painter, const InspectorState& s) {
  painter.SetTransform(glm::mat3(1.0f));
  const glm::vec2 screen = painter.size();
  // Text scales with the screen's width within limits: 540 pixels give 15, 1080 would give 30 and
  // is held to 18, 320 is raised to 10.
  const float size = std::clamp(screen.x / 36.0f, 10.0f, 18.0f), margin = size * 0.6f;
  // Six rows are reserved beyond the lists. The title, column heads, on-screen row and two
  // headings with their extra spacing use 5.4, so a new fixed row needs this count raised.
  const size_t rows = 4 + s.slots.size() + s.events.size() + s.lines.size() + 2;
  const float height = std::min(screen.y - 2 * margin, rows * size * 1.3f + 2 * margin);
  const float width = screen.x - 2 * margin;
  gfx::RectStyle back;
  back.fill = ui::Hex(0x0B0F1A, 0.82f);
  back.radius = size * 0.5f;
  painter.Rect({margin, margin}, {width, height}, back);

  const glm::vec4 white = ui::Hex(0xFFFFFF), muted = ui::Hex(0xB8BFCC), good = ui::Hex(0x7EE08F);
  const glm::vec4 head = ui::Hex(0xFFD27A);
  // The doubled margin is the panel's outer margin plus its inner one; y starts one inner margin
  // below the panel's top edge, at margin + height.
  Pen pen{painter, margin * 2, margin + height - margin, size};
  const float w = width - 2 * margin;
  pen.Cell("Ad inspector (F1)   ads manager: " + s.manager, 0, w, head, true);
  pen.Next();
  // The column widths 0.45, 0.17, 0.25 and 0.13 add up to the full width, and each offset is the
  // sum of the widths before it. The slot rows below repeat these fractions, so change both
  // together.
  pen.Cell("Slot", 0, w * 0.45f, muted);
  pen.Cell("Tier", w * 0.45f, w * 0.17f, muted);
  pen.Cell("Status", w * 0.62f, w * 0.25f, muted);
  pen.Cell("Ready", w * 0.87f, w * 0.13f, muted);
  pen.Next();
  for (const auto& slot : s.slots) {
    pen.Cell(slot.name, 0, w * 0.45f, white);
    pen.Cell(slot.tier, w * 0.45f, w * 0.17f, white);
    pen.Cell(slot.status, w * 0.62f, w * 0.25f, white);
    pen.Cell(slot.ready ? "yes" : "no", w * 0.87f, w * 0.13f, slot.ready ? good : muted);
    pen.Next();
  }
  pen.Cell("On screen: " + (s.onScreen.empty() ? std::string("nothing") : s.onScreen), 0, w, white);
  pen.Next(1.2f);
  pen.List("Last ad events", s.events, w, head, white);
  pen.Next(0.2f);
  pen.List("Last debug lines", s.lines, w, head, white);
}

void Inspector::ConnectRenderer() {
  if (overlay_ >= 0) return;
  gfx::Renderer* renderer = gfx::Renderer::Find();
  if (!renderer) return;
  // The callback captures nothing and looks the inspector up at each paint, so it holds no pointer
  // that could dangle. The state is gathered only while the panel is shown.
  overlay_ = renderer->AddOverlay(kOverlayOrder, [](gfx::Painter2D& painter) {
    const Inspector* self = Find();
    if (self && self->shown) Paint(painter, ReadAdInspector());
  });
}

}  // namespace

// Installs the inspector even when `shown` is false, so F1 can open the panel later.
void ShowAdInspector(bool shown) {
  Inspector& inspector = Inspector::Get();
  inspector.shown = shown;
  inspector.ConnectRenderer();
}

bool AdInspectorShown() {
  const Inspector* inspector = Inspector::Find();
  return inspector && inspector->shown;
}

// Needs neither a manager nor an installed inspector; what is absent comes back as "not created",
// false or an empty list.
InspectorState ReadAdInspector(size_t lastEvents, size_t lastLines) {
  InspectorState s;
  AdmobAdsManager* manager = AdmobAdsManager::Instance.get();
  s.manager = !manager ? "not created" : manager->isAdmobInitialized ? "ready" : "starting";
  for (const auto& src : Slots()) {
    // The null test comes first, so the slot's check never runs without a manager.
    const bool ready = manager && src.ready(*manager);
    s.slots.push_back({src.name, TierOf(src), ToString(*src.status), ready});
  }
  s.onScreen = OnScreen();
  const auto events = AdEventLog::Recent();
  // Skips the older events: 20 recorded and 8 asked for start at index 12, while fewer than 8
  // start at 0.
  const size_t from = events.size() > lastEvents ? events.size() - lastEvents : 0;
  for (size_t i = from; i < events.size(); ++i) s.events.push_back(ToString(events[i].value));
  if (const Inspector* inspector = Inspector::Find()) s.lines = inspector->Lines(lastLines);
  return s;
}

}  // namespace ads
