#include "platform/adsdk/BannerView.h"

#include <algorithm>

#include "platform/adsdk/Sdk.h"

namespace adsdk {

BannerView::BannerView(std::string unit, AdSize size, AdPosition position)
    : unit_(std::move(unit)), size_(size), position_(position), core_(Sdk::Get().core()) {}

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize size, AdPosition position) {
  auto view = std::shared_ptr<BannerView>(new BannerView(adUnitId, size, position));
  Sdk::Get().Register(view);
  return view;
}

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
  LoadScript script = IsAdUnitId(unit_) ? core_->NextLoad(unit_)
                                        : LoadScript::Fails("Invalid ad unit identifier: " + unit_);
  if (script.answer == LoadScript::Answer::Never) return;
  const std::string message = core_->ErrorOf(unit_, script);
  auto self = shared_from_this();
  core_->Schedule(core_->LatencyOf(unit_, script), [self, script, message] {
    if (self->destroyed_) return;
    {
      std::lock_guard lock(self->mutex_);
      self->quirks_ = script;
    }
    if (script.answer == LoadScript::Answer::Fill) {
      self->loaded_ = true;
      self->impressed_ = false;
      self->core_->Record("fill", self->unit_);
      self->Raise(AdEvent::Loaded, [&] { self->OnBannerAdLoaded.Raise(); });
      self->MaybeImpression();
    } else {
      self->core_->Record("fail", self->unit_);
      const AdError error{IsAdUnitId(self->unit_) ? 3 : 1, message};
      self->Raise(AdEvent::FailedToLoad, [&] { self->OnBannerAdLoadFailed.Raise(error); });
    }
  });
}

// Runs on the worker: the first time a loaded banner is on screen it counts and pays.
void BannerView::MaybeImpression() {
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

void BannerView::Hide() {
  if (destroyed_) return;
  visible_ = false;
  core_->Record("hide", unit_);
}

void BannerView::SetPosition(AdPosition position) { position_ = position; }

void BannerView::Destroy() {
  destroyed_ = true;
  visible_ = false;
  loaded_ = false;
  core_->Record("destroy", unit_);
}

void BannerView::Tap() {
  if (!onScreen()) return;
  auto self = shared_from_this();
  core_->Schedule(0, [self] {
    self->Raise(AdEvent::Clicked, [&] { self->OnAdClicked.Raise(); });
    self->Raise(AdEvent::Opening, [&] { self->OnAdFullScreenContentOpened.Raise(); });
    self->Raise(AdEvent::Closed, [&] { self->OnAdFullScreenContentClosed.Raise(); });
  });
}

}  // namespace adsdk
