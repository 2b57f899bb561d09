// Where the game pays coins for videos and shows its ads, built into the scenes' panels:
// the multiplier offer of the level-complete panel, the ad break before that panel, the
// level scene's bottom banner (and the room the screen leaves for it), and the main menu's
// "double my coins" offer with its no-ad panel. The level and menu builders call these;
// where and when ads go up is ads/AdPlacement.h.
#pragma once

#include <cstdint>
#include <string>

#include "content/Theme.h"
#include "platform/ui/Build.h"

class MainMenu;
class MultiRewardSc;
class SetRewardValue;
class new_AD_Call;
class Load_Reward;

namespace content {

// --- the level-complete panel's multiplier offer ---------------------------------------------

/// The factors of the needle's zones, left to right.
inline constexpr int32_t kZoneFactors[5] = {2, 3, 5, 3, 2};
/// Zone edges from the middle, degrees of needle turn: |angle| < 15 is the middle zone.
inline constexpr float kZoneEdges[2] = {15.0f, 45.0f};
inline constexpr float kNeedleReach = 70.0f;  ///< degrees either side of upright
inline constexpr float kSweepSeconds = 2.4f;  ///< one sweep there and back
/// The factor of the zone under a needle turned `degrees` (positive = to the left).
int32_t ZoneFactorAt(float degrees);

struct MultiplierOffer {
  ui::Node root;     ///< "MultiplierOffer", 820 x 740 canvas units
  ui::Node amount;   ///< "TotalCash": the amount on offer, then the amount paid
  ui::Node claim;    ///< "ClaimBtn", its caption is the factor
  ui::Node needle;   ///< "Needle", turned by its sweep
  ui::Node overlay;  ///< "VideoWait", shown while waiting for the video
  MultiRewardSc* offer = nullptr;
  SetRewardValue* meter = nullptr;
};

/// Builds the offer in `parent` (the complete panel's body) and its waiting overlay over
/// the whole of `screen` (the panel's canvas, so the overlay covers the panel). Coins that
/// arrive fly from the offer to the level's coin counter, which then shows the balance.
MultiplierOffer AddMultiplierOffer(const ui::Node& parent, const ui::Node& screen);

// --- the ad break before the complete panel ----------------------------------------------------

struct AdBreak {
  ui::Node root;  ///< "AdBreak", hidden; activate it instead of the panel it leads to
  Load_Reward* step = nullptr;
};
/// A short ad break over the whole of `parent` that opens `next` when it ends; with `shade`
/// it dims what lies below (a panel's own shade makes that unnecessary).
AdBreak AddAdBreak(const ui::Node& parent, eng::GameObject* next, bool shade = true);
/// On a level that has one (ads::AdBreakBeforeComplete), the complete panel `panel` opens on an ad break, and its card
/// follows when the break ends (at once offline). The panel itself opens as before.
void PlaceCompleteAdBreak(const Modal& panel);

// --- the level scene's banner ------------------------------------------------------------------

/// Pixels of the bottom banner's height on a `width` x `height` screen.
float BottomBannerPixels(int width, int height);
/// The part of the screen's height (0..1) the bottom banner covers on the current screen.
float BottomBannerScreenFraction();
/// Shows the small adaptive banner at the bottom while `hud` is shown (and asks for a video
/// early, so the complete panel's offer finds one ready); hides it when `hud` goes.
new_AD_Call* PlaceLevelBanner(const ui::Node& hud);
/// Keeps `bar` (anchored at its canvas's bottom) standing on top of the bottom banner.
void KeepAboveBottomBanner(const ui::Node& bar);

// --- waiting for a video, and none to be had ------------------------------------------------------

/// A full-screen shade with a small card saying a video is on its way; hidden.
ui::Node AddVideoWait(const ui::Node& screen, const std::string& name = "VideoWait");
/// A modal saying there is no video right now, with an OK button; hidden.
ui::Node AddNoAdPanel(const ui::Node& modals, const std::string& name = "AdNotPanel");

// --- the main menu's offer -----------------------------------------------------------------------

struct DoubleCoinsOffer {
  ui::Node button;     ///< "DoubleCoinsBtn"
  ui::Node overlay;    ///< "VideoWait"
  ui::Node noAdPanel;  ///< "AdNotPanel"
  new_AD_Call* offer = nullptr;
};
/// A "x2" button just right of the coin counter whose label is `coinLabel`; the waiting
/// overlay and the no-ad panel on `modals`. The menu's coin labels follow the balance once
/// it is doubled. Also hides a bottom banner left over from a level, as nothing in the menu
/// leaves room for one.
DoubleCoinsOffer AddDoubleCoinsOffer(const ui::Node& coinLabel, const ui::Node& modals);

}  // namespace content
