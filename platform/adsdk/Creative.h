// The full-screen test creative: what it says and how it is painted over the game. It
// covers the whole screen, names itself a test ad, its format and its ad unit, and has a
// close button in the top right corner (CreativeLayout). A rewarded ad also counts down to
// its reward. The Sdk paints it above the game's UI while a full-screen ad is up.
#pragma once

#include <string>

#include "platform/adsdk/Core.h"
#include "platform/adsdk/Layout.h"

namespace gfx {
class Painter2D;
}

namespace adsdk {

struct CreativeText {
  std::string title = "Test Ad";
  std::string format;  ///< FormatName of the ad
  std::string unit;    ///< the ad unit identifier
  std::string status;  ///< the countdown of a rewarded ad, or how to leave
};

/// The texts for `p`, `rewardSecondsLeft` seconds before a rewarded ad pays.
CreativeText CreativeTextFor(const Presentation& p, double rewardSecondsLeft);

/// Paints the creative in screen pixels (the painter's transform is reset).
void PaintCreative(gfx::Painter2D& painter, const CreativeLayout& layout, const CreativeText& text);

}  // namespace adsdk
