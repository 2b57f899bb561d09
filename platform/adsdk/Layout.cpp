#include "platform/adsdk/Layout.h"

#include <algorithm>

#include "platform/engine/Input.h"

namespace adsdk {

namespace {
// A phone's screen is about 360 dp across. A banner strip grows with a wider screen as an
// adaptive banner does, but never past a tablet banner's 90 dp or 15 % of the screen's height;
// a medium rectangle keeps its size.
constexpr float kPhoneWidthDp = 360.0f, kTallestStripDp = 90.0f, kMostOfHeight = 0.15f;
}  // namespace

float DpScale(int width) {
  const float ratio = eng::Screen::pixelRatio();
  return ratio > 0 ? ratio : std::max(0.25f, width / kPhoneWidthDp);
}

float BannerScale(AdSize size, int width, int height) {
  const float ratio = eng::Screen::pixelRatio();
  if (ratio <= 0 || size.height <= 0 || size.height > kTallestStripDp) return DpScale(width);
  const float grow = std::min(
      {width / ratio / kPhoneWidthDp, kTallestStripDp / size.height, kMostOfHeight * height / ratio / size.height});
  return ratio * std::max(0.25f, grow);
}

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
  const float s = BannerScale(size, width, height);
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
