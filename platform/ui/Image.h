// A UI picture: a solid or rounded rectangle with an optional outline, an icon drawn in code,
// or a Sprite. SetNativeSize gives the rect the sprite's own size.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Sprite.h"

namespace ui {

class Image : public Graphic {
 public:
  float cornerRadius = 0.0f;  ///< canvas units; half the height makes a pill
  float outlineWidth = 0.0f;  ///< canvas units
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.25f};
  float shade = 0.0f;          ///< top lighter, bottom darker by this fraction
  float dropShadow = 0.0f;     ///< soft shadow below, canvas units of offset
  Icon icon = Icon::None;      ///< drawn instead of the rectangle when set (and no sprite)
  glm::vec4 iconDetail{1.0f};  ///< detail colour of the icon
  bool preserveAspect = true;  ///< icons keep square proportions inside the rect

  SpritePtr sprite() const { return sprite_; }
  void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
  /// Resizes the rect to the sprite's native size (nothing without a sprite).
  void SetNativeSize();

  void Paint(gfx::Painter2D& painter, const Rect& rect, glm::vec4 tint) override;

 private:
  SpritePtr sprite_;
};

}  // namespace ui
