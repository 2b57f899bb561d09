/*
 * Runs a simulated banner ad from load to tap and paints its test card. LoadAd settles the outcome
 * at once but schedules the answer on the core, where the flags change and the events go out
 * through Raise. Show and Tap also schedule their events, so handlers run from the core's event
 * loop and not inside the caller's call. The state flags and the position are atomic, so painting
 * can read them without a lock; the mutex guards only the quirks of the last load that answered.
 */
#include "platform/adsdk/BannerView.h"

#include <algorithm>
#include <string>

#include "platform/adsdk/Layout.h"
#include "platform/adsdk/Sdk.h"
#include "platform/render/Painter2D.h"
#include "platform/ui/Build.h"
#include "platform/ui/Text.h"

namespace adsdk {

// visible_ starts true, so a banner appears as soon as its load fills, without a call to Show.
BannerView::BannerView(std::string unit, AdSize size, AdPosition position)
    : unit_(std::move(unit)), size_(size), position_(position), core_(Sdk::Get().core()) {}

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize size, AdPosition position) {
  // The constructor is private, which std::make_shared cannot reach. The view must be owned by a
  // shared_ptr from the start, because LoadAd, Show and Tap call shared_from_this.
  auto view = std::shared_ptr<BannerView>(new BannerView(adUnitId, size, position));
  Sdk::Get().Register(view);
  return view;
}

// Drops the event once the view is destroyed. The quirks are copied under the lock and the lock is
// released before firing, so a handler may call back into the view. An event listed as duplicate
// is both recorded and fired twice.
void BannerView::Raise(AdEvent kind, const std::function<void()>& fire) {
  if (destroyed_) return;
  LoadScript q;
  {
    std::lock_guard lock(mutex_);
    q = quirks_;
  }
  const bool twice = std::find(q.duplicate.begin(), q.duplicate.end(), kind) != q.duplicate.end();
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    core_->Record(EventName(kind), unit_);
    fire();
  }
}

void BannerView::LoadAd(const AdRequest&) {
  if (destroyed_) return;
  core_->Record("load", unit_);
  // A malformed unit id never reaches NextLoad, so it uses up neither a scripted load nor a random
  // draw. It still fails through the scheduled path, after the unit's usual latency.
  LoadScript script =
      IsAdUnitId(unit_) ? core_->NextLoad(unit_) : LoadScript::Fails("Invalid ad unit identifier: " + unit_);
  const std::string message = core_->ErrorOf(unit_, script);
  auto self = shared_from_this();
  // The task holds the view by shared pointer, so it stays alive until the answer comes even if
  // the game lets go of it.
  core_->Schedule(core_->LatencyOf(unit_, script), [self, script, message] {
    // Checked again because Destroy may have been called while the load was waiting; the answer is
    // then dropped without a trace entry.
    if (self->destroyed_) return;
    {
      std::lock_guard lock(self->mutex_);
      self->quirks_ = script;
    }
    if (script.answer == LoadScript::Answer::Fill) {
      self->loaded_ = true;
      // Each fill is a new ad, so it may count and pay once more.
      self->impressed_ = false;
      self->core_->Record("fill", self->unit_);
      self->Raise(AdEvent::Loaded, [&] { self->OnBannerAdLoaded.Raise(); });
      self->MaybeImpression();
    } else {
      // loaded_ is left as it was: when a reload fails, a banner filled earlier stays on screen.
      self->core_->Record("fail", self->unit_);
      // The code is 3 when a well-formed unit got no ad and 1 when the id itself is malformed.
      const AdError error{IsAdUnitId(self->unit_) ? 3 : 1, message};
      self->Raise(AdEvent::FailedToLoad, [&] { self->OnBannerAdLoadFailed.Raise(error); });
    }
  });
}

// Runs on the worker: the first time a loaded banner is on screen it counts and pays.
void BannerView::MaybeImpression() {
  // The order matters: testing onScreen first keeps a hidden banner from using up its impression.
  // The exchange lets only one caller through per fill, so repeated Show calls do not pay again.
  if (!onScreen() || impressed_.exchange(true)) return;
  Raise(AdEvent::Impression, [this] { OnAdImpressionRecorded.Raise(); });
  Raise(AdEvent::Paid, [this] { OnAdPaid.Raise(AdValue{"USD", 200}); });
}

void BannerView::Show() {
  if (destroyed_) return;
  visible_ = true;
  core_->Record("show", unit_);
  auto self = shared_from_this();
  core_->Schedule(0, [self] { self->MaybeImpression(); });
}

// Leaves loaded_ set, so Show can bring the same ad back without another load.
void BannerView::Hide() {
  if (destroyed_) return;
  visible_ = false;
  core_->Record("hide", unit_);
}

void BannerView::SetPosition(AdPosition position) { position_ = position; }

void BannerView::Destroy() {
  // Nothing sets this back to false. Tasks still waiting hold the view but raise nothing, since
  // Raise tests this flag.
  destroyed_ = true;
  visible_ = false;
  loaded_ = false;
  core_->Record("destroy", unit_);
}

void BannerView::Tap() {
  if (!onScreen()) return;
  auto self = shared_from_this();
  // A tap plays the whole visit in one task: clicked, opening, closed. If a handler destroys the
  // view on the way, Raise drops the events that remain.
  core_->Schedule(0, [self] {
    self->Raise(AdEvent::Clicked, [&] { self->OnAdClicked.Raise(); });
    self->Raise(AdEvent::Opening, [&] { self->OnAdFullScreenContentOpened.Raise(); });
    self->Raise(AdEvent::Closed, [&] { self->OnAdFullScreenContentClosed.Raise(); });
  });
}

// --- drawing ---------------------------------------------------------------------------

// A card the size of the banner: an "Ad" badge at the left, then what it is and its unit.
// The medium rectangle has room to stack them.
void PaintBanner(gfx::Painter2D& painter, const BannerView& view, int width, int height) {
  if (!view.onScreen()) return;
  // The rectangle is in screen pixels, so a transform left by earlier drawing must not apply.
  painter.SetTransform(glm::mat3(1.0f));
  const Rect r = BannerRect(view.size(), view.position(), width, height);
  const float u = BannerScale(view.size(), width, height);
  gfx::RectStyle card;
  card.fill = ui::Hex(0xFFFFFF);
  card.outlineWidth = 1.5f * u;
  card.outlineColor = ui::Hex(0x3E9BF2);
  painter.Rect({r.x, r.y}, {r.w, r.h}, card);

  const AdSize size = view.size();
  const std::string what = "Test Ad - banner " + std::to_string(size.width) + "x" + std::to_string(size.height);
  const glm::vec4 ink = ui::Hex(0x3A3F55), faint = ui::Hex(0x6A7088);
  gfx::RectStyle badge;
  badge.fill = ui::Hex(0xFFC83D);
  badge.radius = 3 * u;
  // The badge shrinks to keep its padding on a low card: at u = 1 a card 50 high gets min(22, 38)
  // = 22, one 30 high gets min(22, 18) = 18.
  const float pad = 6 * u, badgeSide = std::min(22 * u, r.h - 2 * pad);
  // Chosen by the nominal ad size, not by pixels: 300x250 is stacked, 320x50 takes the single row
  // below.
  if (size.height >= 200) {
    painter.Rect({r.x + pad, r.y + r.h - pad - badgeSide}, {badgeSide, badgeSide}, badge);
    ui::Text::PaintLabel(painter, "Ad", {{r.x + pad, r.y + r.h - pad - badgeSide}, {badgeSide, badgeSide}}, 12 * u, ink,
                         true, ui::HAlign::Center);
    const float x = r.x + pad, w = r.w - 2 * pad;
    ui::Text::PaintLabel(painter, "Test Ad", {{x, r.y + r.h * 0.52f}, {w, 44 * u}}, 34 * u, ink, true,
                         ui::HAlign::Center);
    ui::Text::PaintLabel(painter, "Medium rectangle " + std::to_string(size.width) + "x" + std::to_string(size.height),
                         {{x, r.y + r.h * 0.40f}, {w, 24 * u}}, 15 * u, ui::Hex(0x3E9BF2), true, ui::HAlign::Center);
    ui::Text::PaintLabel(painter, view.adUnitId(), {{x, r.y + pad}, {w, 20 * u}}, 10 * u, faint, false,
                         ui::HAlign::Center);
    return;
  }
  const float by = r.y + (r.h - badgeSide) / 2;
  painter.Rect({r.x + pad, by}, {badgeSide, badgeSide}, badge);
  ui::Text::PaintLabel(painter, "Ad", {{r.x + pad, by}, {badgeSide, badgeSide}}, 12 * u, ink, true, ui::HAlign::Center);
  // With u = 1 and a badge of 22, the text starts 34 from the left edge and is r.w - 40 wide,
  // which leaves one pad of 6 at the right.
  const float x = r.x + 2 * pad + badgeSide, w = r.w - 3 * pad - badgeSide;
  ui::Text::PaintLabel(painter, what, {{x, r.y + r.h * 0.5f}, {w, r.h * 0.4f}}, 15 * u, ink, true, ui::HAlign::Left);
  ui::Text::PaintLabel(painter, view.adUnitId(), {{x, r.y + r.h * 0.12f}, {w, r.h * 0.34f}}, 10 * u, faint, false,
                       ui::HAlign::Left);
}

}  // namespace adsdk
