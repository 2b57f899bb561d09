// Internal: the icons' two-channel distance-field atlas, made on the CPU on first use.
#pragma once

#include <glm/glm.hpp>

#include "platform/ui/Icons.h"

namespace gfx {
class Texture;
}

namespace ui::detail {

const gfx::Texture& IconAtlas();
glm::vec4 IconUv(Icon icon);
constexpr float kIconPixelRange = 8.0f;
/// Signed distance of an icon's main shape (channel 0) and detail (channel 1) at p in
/// [-1, 1]^2, negative inside.
glm::vec2 IconDistance(Icon icon, glm::vec2 p);

}  // namespace ui::detail
