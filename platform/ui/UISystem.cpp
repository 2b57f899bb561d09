// UI traversal: canvases in sorting order, each tree parent first, children in order. The
// last raycast target under the pointer in that order is on top and takes the press.
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/render/Painter2D.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollView.h"

namespace ui {

namespace {

using detail::Placed;

// Painting and hit-testing walk the same canvases() order and derive each child's placement from
// its parent's, so a hit agrees with what was painted on top. The renderer's overlay calls Paint;
// the pointer hook calls OnPointer, which splits a frame into press, hold and release. OnPress
// picks one button and one scroll view, and the later steps work on those two even when the
// pointer has left them. Release and capture both end in DropPress, which clears this state.
Rect ScreenBounds(const Placed& p) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  const Rect& r = p.rect;
  // A rotated rect can have its extreme at any corner, so all four are mapped.
  for (glm::vec2 c : {r.min, r.max(), glm::vec2(r.min.x, r.max().y), glm::vec2(r.max().x, r.min.y)}) {
    const glm::vec2 s = glm::vec2(p.toScreen * glm::vec3(c, 1.0f));
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return {lo, hi - lo};
}

bool Inside(const Placed& p, glm::vec2 screen) {
  return p.rect.Contains(glm::vec2(glm::inverse(p.toScreen) * glm::vec3(screen, 1.0f)));
}

Button* ButtonOn(const eng::GameObject& o) {
  auto* b = o.GetComponent<Button>();
  return b && b->enabled() ? b : nullptr;
}

// Disabled wins over pressed. PaintNode passes the result down, so labels and icons under a button
// take its tint too.
glm::vec4 TintFor(const eng::GameObject& o, glm::vec4 inherited) {
  if (Button* b = ButtonOn(o)) {
    if (!b->interactable) return inherited * b->disabledTint;
    if (b->isPressed()) return inherited * b->pressedTint;
  }
  return inherited;
}

float PressScale(const eng::GameObject& o) {
  Button* b = ButtonOn(o);
  return b && b->interactable && b->isPressed() ? b->pressedScale : 1.0f;
}

// A skipped child takes its whole subtree with it, for painting and hit-testing alike.
template <class Fn>
void ForEachChild(const eng::GameObject& o, Fn&& fn) {
  for (eng::Transform* child : o.transform().children()) {
    eng::GameObject& c = child->gameObject();
    if (!c.activeSelf() || c.IsDestroyed()) continue;
    if (auto* rt = c.GetComponent<RectTransform>()) fn(c, *rt);
  }
}

void PaintNode(gfx::Painter2D& painter, const eng::GameObject& o, const Placed& placed, glm::vec4 tint) {
  tint = TintFor(o, tint);
  for (auto& comp : o.components()) {
    auto* g = dynamic_cast<Graphic*>(comp.get());
    if (!g || !g->enabled() || g->IsDestroyed()) continue;
    painter.SetTransform(placed.toScreen);
    g->Paint(painter, placed.rect, tint);
  }
  auto* scroll = o.GetComponent<ScrollView>();
  if (scroll && scroll->enabled()) {
    // Must come before the children are placed, since it moves the content. The view's own
    // graphics are already painted by now and stay outside the clip.
    scroll->ApplyPosition();
    const Rect clip = ScreenBounds(placed);
    painter.PushClip({clip.min, clip.size});
  }
  ForEachChild(o, [&](const eng::GameObject& c, const RectTransform& rt) {
    PaintNode(painter, c, detail::PlaceChild(placed, rt, PressScale(c)), tint);
  });
  if (scroll && scroll->enabled()) painter.PopClip();
}

// Overwrites best with each later match, so the walk does not stop at the first hit. Unlike
// PaintNode it leaves out the press scale, so the shrinking of a pressed button does not alter
// what is hit.
void HitNode(const eng::GameObject& o, const Placed& placed, glm::vec2 point, Graphic*& best) {
  for (auto& comp : o.components()) {
    auto* g = dynamic_cast<Graphic*>(comp.get());
    if (g && g->enabled() && !g->IsDestroyed() && g->raycastTarget && Inside(placed, point)) best = g;
  }
  auto* scroll = o.GetComponent<ScrollView>();
  if (scroll && scroll->enabled() && !Inside(placed, point)) return;  // clipped away
  ForEachChild(o, [&](const eng::GameObject& c, const RectTransform& rt) {
    HitNode(c, detail::PlaceChild(placed, rt), point, best);
  });
}

// Column 1 is the image of one unit along y, so its length is pixels per unit: 0.5 gives 2 units
// per pixel. A collapsed scale falls back to 1.
float CanvasUnitsPerPixel(const RectTransform& rt) {
  const float s = glm::length(glm::vec2(rt.localToScreen()[1]));
  return s > 1e-6f ? 1.0f / s : 1.0f;
}

}  // namespace

UISystem::UISystem() = default;
UISystem::~UISystem() = default;

UISystem& UISystem::Get() {
  eng::Engine& e = eng::Engine::Current();
  UISystem& s = e.Service<UISystem>();
  if (!s.hook_) s.hook_ = e.AddHook(eng::Phase::Pointer, kPointerOrder, [&s] { s.OnPointer(); });
  s.ConnectRenderer();
  return s;
}

// Called again on each Get and pointer pass, as a renderer may appear later; overlay_ stays
// negative until one is connected.
void UISystem::ConnectRenderer() {
  if (overlay_ >= 0) return;
  if (gfx::Renderer* r = gfx::Renderer::Find())
    overlay_ = r->AddOverlay(kOverlayOrder, [this](gfx::Painter2D& p) { Paint(p); });
}

std::vector<Canvas*> UISystem::canvases() const {
  std::vector<Canvas*> out;
  for (eng::GameObject* o : eng::Engine::Current().activeObjects()) {
    if (o->IsDestroyed()) continue;
    auto* c = o->GetComponent<Canvas>();
    if (!c || !c->enabled() || !o->GetComponent<RectTransform>()) continue;
    eng::Transform* up = o->transform().parent();
    bool nested = false;
    // A canvas below another is painted within the outer one's tree; listing it too would paint it
    // twice.
    for (; up && !nested; up = up->parent()) nested = up->gameObject().GetComponent<Canvas>() != nullptr;
    if (!nested) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

void UISystem::Paint(gfx::Painter2D& painter) const {
  for (Canvas* c : canvases()) PaintNode(painter, c->gameObject(), detail::PlaceCanvas(*c), glm::vec4(1.0f));
  painter.SetTransform(glm::mat3(1.0f));
}

Graphic* UISystem::HitTest(glm::vec2 point) const {
  Graphic* best = nullptr;
  for (Canvas* c : canvases()) HitNode(c->gameObject(), detail::PlaceCanvas(*c), point, best);
  return best;
}

void UISystem::OnPointer() {
  ConnectRenderer();
  if (eng::Input::pointerCaptured()) {
    DropPress();
    return;
  }
  const glm::vec2 p = eng::Input::pointerPosition();
  if (eng::Input::pointerPressedThisFrame())
    OnPress(p);
  else if (eng::Input::pointerHeld())
    OnHeld(p);
  // Not an else: a press and release in one frame must still click.
  if (eng::Input::pointerReleasedThisFrame()) OnRelease(p);
}

void UISystem::OnPress(glm::vec2 p) {
  pressedButton_ = nullptr;
  pressedScroll_ = nullptr;
  scrolling_ = false;
  Graphic* hit = HitTest(p);
  if (!hit) return;
  eng::Input::ClaimPointer();
  // The press goes to the nearest button above the graphic, the drag to the nearest scroll view.
  Button* button = nullptr;
  for (eng::Transform* t = &hit->gameObject().transform(); t; t = t->parent()) {
    eng::GameObject& o = t->gameObject();
    // Buttons above the first scroll view are not considered. A button that is not interactable
    // still ends the search, so the press does not pass to one further up.
    if (!button && !pressedScroll_) button = ButtonOn(o);
    if (auto* s = o.GetComponent<ScrollView>(); s && s->enabled() && !pressedScroll_) pressedScroll_ = s;
    if (o.GetComponent<Canvas>()) break;
  }
  if (button && button->interactable) {
    pressedButton_ = button;
    button->pressed_ = true;
    button->inside_ = true;
  }
  pressStart_ = lastPoint_ = p;
  lastTime_ = eng::Time::unscaledTime();
  dragVelocity_ = 0.0f;
}

// A press taken above the UI clicks nothing and ends a scroll where it stands.
void UISystem::DropPress() {
  if (Button* b = pressedButton_.get()) b->pressed_ = b->inside_ = false;
  if (ScrollView* s = pressedScroll_.get(); s && scrolling_) s->EndDrag(0.0f);
  pressedButton_ = nullptr;
  pressedScroll_ = nullptr;
  scrolling_ = false;
}

void UISystem::OnHeld(glm::vec2 p) {
  if (ScrollView* s = pressedScroll_.get()) {
    auto* rt = s->gameObject().GetComponent<RectTransform>();
    const float unitsPerPixel = rt ? CanvasUnitsPerPixel(*rt) : 1.0f;
    if (!scrolling_ && glm::length(p - pressStart_) * unitsPerPixel > s->dragThreshold) {
      scrolling_ = true;
      s->dragging_ = true;
      s->velocity_ = 0.0f;
      if (Button* b = pressedButton_.get()) b->pressed_ = false;  // a scroll is not a click
      pressedButton_ = nullptr;
      // Counts the distance moved before the threshold, so the content catches up with the
      // pointer: at 2 units per pixel, 7 pixels up make 14 units, over the default 12, and all 14
      // are scrolled.
      lastPoint_ = pressStart_;
    }
    if (scrolling_) {
      const float dy = (p.y - lastPoint_.y) * unitsPerPixel;
      s->DragBy(dy);
      const double now = eng::Time::unscaledTime();
      const double dt = now - lastTime_;
      // Smooths jitter by blending: 20 units in 0.02 s is 1000, and with 500 before gives 600 +
      // 200 = 800. The guard avoids dividing by zero when two calls share a time, as when a
      // release follows a hold in the same frame.
      if (dt > 1e-6) dragVelocity_ = 0.6f * static_cast<float>(dy / dt) + 0.4f * dragVelocity_;
      lastTime_ = now;
    }
  }
  lastPoint_ = p;
  if (Button* b = pressedButton_.get())
    if (auto* rt = b->gameObject().GetComponent<RectTransform>()) b->inside_ = rt->ContainsScreenPoint(p);
}

void UISystem::OnRelease(glm::vec2 p) {
  // Takes in the last movement before deciding on click or fling.
  OnHeld(p);
  if (Button* b = pressedButton_.get()) {
    const bool click = b->pressed_ && b->inside_ && b->interactable;
    // Cleared first, so code run by Click finds the button released.
    b->pressed_ = b->inside_ = false;
    if (click) b->Click();
  }
  if (ScrollView* s = pressedScroll_.get(); s && scrolling_) s->EndDrag(dragVelocity_);
  // Without this DropPress would call EndDrag(0) and stop the fling just started.
  scrolling_ = false;
  DropPress();
}

}  // namespace ui
