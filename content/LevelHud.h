// The level scene's screens: the HUD over the board (level label, coin counter, restart,
// hint, settings and store buttons), the level-complete panel, the level's settings panel and
// the loading panel, each bound to the level-scene controller.
#pragma once

#include <vector>

#include "content/Content.h"
#include "platform/engine/Component.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class GamePlayManager;
class LevelHint;

namespace content {

/// The level's coin counter: it reads the balance each frame, so a win, a purchase in the
/// level's store or an offer's payment shows at once. While an offer's panel is up, its coin
/// flight claims the counter and writes the new figure where the coins land.
class BalanceCounter : public eng::Component {
 public:
  eng::Ref<ui::Text> label;
  int claims = 0;  ///< flights under way; the counter keeps its figure while any is

  void LateUpdate() override;
};

/// The level's move counter: the moves made against the level's par ("3 / 4"), the same
/// count the complete panel shows; it turns to the warning colour once over par.
class MovesCounter : public eng::Component {
 public:
  eng::Ref<ui::Text> label;
  const GamePlayManager* gpm = nullptr;

  void LateUpdate() override;
};

/// The Undo button's state: usable only while a move can be taken back, with the number of
/// moves that can be on its badge.
class UndoButtonState : public eng::Component {
 public:
  eng::Ref<ui::Button> button;
  eng::Ref<eng::GameObject> badge;
  eng::Ref<ui::Text> count;
  const GamePlayManager* gpm = nullptr;

  void LateUpdate() override;
};

/// Buttons side by side in one row, centred, `gap` apart: only the shown ones, so a button
/// hidden for a result (Replay at three stars) leaves no hole between its neighbours.
class ButtonRow : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> buttons;  ///< left to right
  float gap = 25.0f;                               ///< canvas units

  void OnEnable() override { Layout(); }  // a panel shown mid-frame is laid out before it is drawn
  void LateUpdate() override { Layout(); }

 private:
  void Layout();
};

struct LevelHud {
  ui::Node canvas;   ///< the HUD's canvas
  ui::Node restart;  ///< buttons, for tests and tools
  ui::Node settings;
  ui::Node store;
  ui::Node hint;  ///< the hint button
  ui::Node undo;  ///< takes the last move back
  LevelHint* hinter = nullptr;
  ui::Node next;          ///< on the complete panel
  ui::Node home;          ///< on the complete panel
  ui::Node replay;        ///< on the complete panel, under three stars
  ui::Node moves;         ///< the move counter's label
  ui::Node rewardLabel;   ///< the level's reward on the complete panel, then what the offer paid
  ui::Node settingsHome;  ///< on the settings panel
};

/// Builds every screen of the level scene and fills the controller's fields for them
/// (LevelNumber, CoinsTxt, CompletePanel, SettingPanel, LoadingPanel).
LevelHud BuildLevelHud(GamePlayManager& gpm, const Content& c);

}  // namespace content
