/*
 * Turns a screen size into pixel rectangles for the creative and the banners, with one scale taken
 * from the width alone.
 */
#include "platform/adsdk/Layout.h"

#include <algorithm>

namespace adsdk {

// A width of 1080 gives 3; at 90 pixels or less the scale stays at 0.25.
float DpScale(int width) { return std::max(0.25f, width / 360.0f); }

CreativeLayout CreativeLayoutFor(int width, int height) {
  const float s = DpScale(width);
  const float side = 40.0f * s, margin = 12.0f * s;
  CreativeLayout l;
  l.screen = {0, 0, float(width), float(height)};
  // On 1080 by 1920 the side is 120 and the margin 36, so the button starts at 924, 1764.
  l.close = {width - margin - side, height - margin - side, side, side};
  return l;
}

Rect BannerRect(AdSize size, AdPosition position, int width, int height) {
  const float s = DpScale(width);
  // Capped to the screen, so no offset below goes negative.
  const float w = std::min(size.width * s, float(width)), h = std::min(size.height * s, float(height));
  const float left = 0, centreX = (width - w) / 2, right = width - w;
  const float bottom = 0, centreY = (height - h) / 2, top = height - h;
  switch (position) {
    case AdPosition::Top: return {centreX, top, w, h};
    case AdPosition::Bottom: return {centreX, bottom, w, h};
    case AdPosition::TopLeft: return {left, top, w, h};
    case AdPosition::TopRight: return {right, top, w, h};
    case AdPosition::BottomLeft: return {left, bottom, w, h};
    case AdPosition::BottomRight: return {right, bottom, w, h};
    case AdPosition::Center: return {centreX, centreY, w, h};
  }
  return {centreX, bottom, w, h};  // unknown codes sit at the bottom, as the default
}

}  // namespace adsdk
