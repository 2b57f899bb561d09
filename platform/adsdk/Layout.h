// Where the SDK's pictures sit on the screen, in screen pixels from the bottom-left corner
// (y up): the full-screen test creative with its close button, and banners by size and
// position code. Sizes are in density-independent pixels, 360 of them across the screen.
#pragma once

#include <glm/glm.hpp>

#include "platform/adsdk/Types.h"

namespace adsdk {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

struct CreativeLayout {
  Rect screen;  ///< the whole creative
  Rect close;   ///< the close button, top right
};

/// Pixels per density-independent pixel for a screen `width` pixels wide.
float DpScale(int width);
CreativeLayout CreativeLayoutFor(int width, int height);
Rect BannerRect(AdSize size, AdPosition position, int width, int height);

}  // namespace adsdk
