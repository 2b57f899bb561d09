// Where the SDK's pictures sit on the screen, in screen pixels from the bottom-left corner
// (y up): the full-screen test creative with its close button, and banners by size and
// position code. Sizes are in density-independent pixels: one a CSS pixel where the platform
// gives its pixel ratio (the browser), elsewhere 360 of them across the screen.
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

/// Pixels per density-independent pixel on a screen `width` pixels wide.
float DpScale(int width);
/// Pixels per dp of a banner of `size`: a banner strip grows a little on wider screens.
float BannerScale(AdSize size, int width, int height);
CreativeLayout CreativeLayoutFor(int width, int height);
Rect BannerRect(AdSize size, AdPosition position, int width, int height);

}  // namespace adsdk
