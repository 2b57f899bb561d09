// Rect layout: anchors span part of the parent's rect, sizeDelta adds to that span, the pivot
// sits at the anchor point plus the anchored position (the transform's local x, y).
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"

namespace ui {

namespace detail {

// A canvas ignores its own anchors and pivot: its rect starts at the origin and only the scale
// factor leads to pixels.
Placed PlaceCanvas(const Canvas& canvas) {
  const float s = canvas.scaleFactor();
  return {Scale2D({s, s}), {{0.0f, 0.0f}, canvas.size()}};
}

// Own space has its origin at the pivot. In a 200 by 100 parent starting at (0, 0), full-stretch
// anchors, sizeDelta (-20, -20), a centred pivot and no offset give size (180, 80), pivotAt (100,
// 50) and rect.min (-90, -40).
Placed PlaceChild(const Placed& parent, const RectTransform& rt, float extraScale) {
  const Rect& p = parent.rect;
  const glm::vec2 a0 = p.min + rt.anchorMin * p.size, a1 = p.min + rt.anchorMax * p.size;
  const glm::vec2 size = (a1 - a0) + rt.sizeDelta;
  const glm::vec2 pivotAt = a0 + (a1 - a0) * rt.pivot + rt.anchoredPosition();
  const eng::Transform& t = rt.gameObject().transform();
  const glm::vec3 x = t.localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  // Only the turn in the screen plane is kept, read from where the rotation sends the x axis.
  const float angle = std::atan2(x.y, x.x);
  const glm::vec2 scale = glm::vec2(t.localScale()) * extraScale;
  Placed out;
  out.rect = {-rt.pivot * size, size};
  // Applied right to left: scale and rotation act about the pivot while it is still the origin,
  // then it moves into place.
  out.toScreen = parent.toScreen * Translate2D(pivotAt) * Rotate2D(angle) * Scale2D(scale);
  return out;
}

Placed PlaceOf(const RectTransform& rt) {
  // Checked before the parent, so a canvas ends the walk even when nested.
  if (auto* c = rt.gameObject().GetComponent<Canvas>()) return PlaceCanvas(*c);
  if (RectTransform* parent = rt.parentRect()) return PlaceChild(PlaceOf(*parent), rt);
  // Not under a canvas: place it on the screen in pixels.
  const Placed screen{glm::mat3(1.0f), {{0.0f, 0.0f}, {float(eng::Screen::width()), float(eng::Screen::height())}}};
  return PlaceChild(screen, rt);
}

}  // namespace detail

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(gameObject().transform().localPosition()); }

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
  eng::Transform& t = gameObject().transform();
  t.SetLocalPosition({p, t.localPosition().z});
}

// Follows the same order of cases as PlaceOf, so sizes and placements agree.
glm::vec2 RectTransform::parentSize() const {
  if (auto* c = gameObject().GetComponent<Canvas>()) return c->size();
  if (RectTransform* parent = parentRect()) return parent->rect().size;
  return {float(eng::Screen::width()), float(eng::Screen::height())};
}

// Solves size = anchor span + sizeDelta. With anchors 0.25 to 0.75 in a 400-wide parent, a width
// of 300 stores 100; stretched anchors still follow later parent resizes.
void RectTransform::SetSize(glm::vec2 size) { sizeDelta = size - (anchorMax - anchorMin) * parentSize(); }

// omin is measured from the lower-left anchor and omax from the upper-right one. sizeDelta must be
// set first because the position is derived from it.
void RectTransform::SetOffsets(glm::vec2 omin, glm::vec2 omax) {
  sizeDelta = omax - omin;
  SetAnchoredPosition(omin + pivot * sizeDelta);
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - pivot * sizeDelta; }
glm::vec2 RectTransform::offsetMax() const { return offsetMin() + sizeDelta; }

// Nothing is cached: each call walks up the parents again.
Rect RectTransform::rect() const { return detail::PlaceOf(*this).rect; }
glm::mat3 RectTransform::localToScreen() const { return detail::PlaceOf(*this).toScreen; }

Rect RectTransform::screenRect() const {
  const detail::Placed p = detail::PlaceOf(*this);
  // Starts inverted so the first corner sets both bounds; all four are needed because rotation can
  // make any of them extreme.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (glm::vec2 c :
       {p.rect.min, p.rect.max(), glm::vec2(p.rect.min.x, p.rect.max().y), glm::vec2(p.rect.max().x, p.rect.min.y)}) {
    const glm::vec2 s = glm::vec2(p.toScreen * glm::vec3(c, 1.0f));
    lo = glm::min(lo, s);
    hi = glm::max(hi, s);
  }
  return {lo, hi - lo};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 point) const {
  const detail::Placed p = detail::PlaceOf(*this);
  // Testing in own space handles rotated rects exactly, but the matrix must be invertible, so no
  // scale may be zero.
  const glm::vec2 local = glm::vec2(glm::inverse(p.toScreen) * glm::vec3(point, 1.0f));
  return p.rect.Contains(local);
}

// Looks only at the immediate parent, whereas canvas() searches all ancestors, starting with this
// object.
RectTransform* RectTransform::parentRect() const {
  eng::Transform* parent = gameObject().transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  for (eng::Transform* t = &gameObject().transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) return c;
  return nullptr;
}

glm::vec2 RectTransform::pivotInParent() const {
  const RectTransform* parent = parentRect();
  const Rect p = parent ? parent->rect() : Rect{{0.0f, 0.0f}, parentSize()};
  // Same anchor arithmetic as PlaceChild; keep the two in step.
  const glm::vec2 a0 = p.min + anchorMin * p.size, a1 = p.min + anchorMax * p.size;
  return a0 + (a1 - a0) * pivot + anchoredPosition();
}

}  // namespace ui
