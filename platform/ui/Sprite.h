// A named picture for an Image: an icon, or a rounded panel, with the size it has natively.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/Icons.h"

namespace ui {

struct Sprite {
  std::string name;
  glm::vec2 size{100.0f, 100.0f};  ///< native size, canvas units
  Icon icon = Icon::None;          ///< None: a rounded panel in `color`
  glm::vec4 color{1.0f};           ///< panel fill or icon main colour (times the image colour)
  glm::vec4 detail{1.0f};          ///< icon detail colour
  float cornerRadius = 0.0f;       ///< panel only, canvas units
  float outlineWidth = 0.0f;       ///< panel only
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.25f};
  float shade = 0.0f;  ///< panel only: top lighter, bottom darker

  static std::shared_ptr<const Sprite> MakeIcon(std::string name, Icon icon, glm::vec2 size);
  static std::shared_ptr<const Sprite> MakePanel(std::string name, glm::vec2 size, glm::vec4 color, float cornerRadius);
};
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace ui
