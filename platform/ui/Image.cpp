// Images: rounded rectangles with outline, shading and a soft drop shadow; icons from the
// distance-field atlas; sprites that carry either.
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/render/Painter2D.h"
#include "platform/ui/IconAtlas.h"

namespace ui {

namespace {

// Turns an Image's settings into painter calls, either a styled rectangle or a distance-field
// icon. Paint combines the image's colour with the caller's tint, then lets a sprite win over the
// image's own icon, and the icon over the plain panel. Sprites are built by the two factories and
// handed out as const, so images can share one.
void PaintPanel(gfx::Painter2D& p, const Rect& r, glm::vec4 fill, float radius, float outline, glm::vec4 outlineColor,
                float shade, float dropShadow) {
  // Drawn first so the panel covers it; its opacity follows the fill, and a clear fill casts none.
  if (dropShadow > 0.0f && fill.a > 0.0f) {
    gfx::RectStyle s;
    s.fill = glm::vec4(0.05f, 0.08f, 0.15f, 0.28f * fill.a);
    s.radius = radius;
    s.softness = dropShadow * 0.7f;
    p.Rect(r.min + glm::vec2(0.0f, -dropShadow), r.size, s);
  }
  gfx::RectStyle s;
  s.fill = fill;
  s.radius = radius;
  s.outlineWidth = outline;
  s.outlineColor = outlineColor;
  s.shade = shade;
  p.Rect(r.min, r.size, s);
}

void PaintIcon(gfx::Painter2D& p, const Rect& r, Icon icon, glm::vec4 main, glm::vec4 detail, bool square) {
  Rect box = r;
  if (square) {
    // Uses the largest centred square: a 200 by 100 rect gives a 100 by 100 icon with 50 free on
    // each side.
    const float side = std::min(r.size.x, r.size.y);
    box = {r.center() - glm::vec2(side * 0.5f), glm::vec2(side)};
  }
  gfx::SdfStyle s;
  s.color = main;
  s.accent = detail;
  s.pixelRange = detail::kIconPixelRange;
  p.Sdf(detail::IconAtlas(), box.min, box.size, detail::IconUv(icon), s);
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::MakeIcon(std::string name, Icon icon, glm::vec2 size) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->icon = icon;
  s->size = size;
  // The defaults are copied into the sprite, and Paint later multiplies both by the image's
  // colour.
  const IconColors c = DefaultIconColors(icon);
  s->color = c.main;
  s->detail = c.detail;
  return s;
}

std::shared_ptr<const Sprite> Sprite::MakePanel(std::string name, glm::vec2 size, glm::vec4 color, float radius) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->size = size;
  s->color = color;
  s->cornerRadius = radius;
  return s;
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  if (auto* rt = rectTransform()) rt->SetSize(sprite_->size);
}

void Image::Paint(gfx::Painter2D& painter, const Rect& rect, glm::vec4 tint) {
  const glm::vec4 base = color * tint;
  // A fully transparent image skips its outline and shadow as well.
  if (base.a <= 0.0f) return;
  if (sprite_) {
    const Sprite& s = *sprite_;
    if (s.icon != Icon::None)
      PaintIcon(painter, rect, s.icon, s.color * base, s.detail * base, preserveAspect);
    else
      PaintPanel(painter, rect, s.color * base, s.cornerRadius, s.outlineWidth, s.outlineColor * base, s.shade,
                 dropShadow);
    return;
  }
  if (icon != Icon::None) {
    // The detail takes the tint but not the image's `color`, so recolouring the main shape leaves
    // it alone.
    PaintIcon(painter, rect, icon, base, iconDetail * tint, preserveAspect);
    return;
  }
  // The outline keeps its own hue and takes only the opacity of the base colour, unlike a sprite's
  // outline, which is multiplied by all of it.
  PaintPanel(painter, rect, base, cornerRadius, outlineWidth, outlineColor * glm::vec4(1, 1, 1, base.a), shade,
             dropShadow);
}

}  // namespace ui
