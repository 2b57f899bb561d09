// The level scene's screens: the HUD over the board (level label, coin counter, restart,
// settings and store buttons), the level-complete panel, the level's settings panel and
// the loading panel, each bound to the level-scene controller.
#pragma once

#include "content/Content.h"
#include "platform/ui/Build.h"

class GamePlayManager;

namespace content {

struct LevelHud {
  ui::Node canvas;        ///< the HUD's canvas
  ui::Node restart;       ///< buttons, for tests and tools
  ui::Node settings;
  ui::Node store;
  ui::Node next;          ///< on the complete panel
  ui::Node home;          ///< on the complete panel
  ui::Node rewardLabel;   ///< the level's reward on the complete panel, then what the offer paid
  ui::Node settingsHome;  ///< on the settings panel
};

/// Builds every screen of the level scene and fills the controller's fields for them
/// (LevelNumber, CoinsTxt, CompletePanel, SettingPanel, LoadingPanel).
LevelHud BuildLevelHud(GamePlayManager& gpm, const Content& c);

}  // namespace content
