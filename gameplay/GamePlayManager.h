// The level scene's controller: picks and opens the layout, labels the HUD, runs the win
// sequence and serves the level scene's buttons. Other gameplay components reach it through
// `instance` for the shared sounds, the rope skins and the won level's reward.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/GameplayLaunch.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"

namespace audio {
class AudioSource;
}
namespace gfx {
class MeshRenderer;
}
namespace ui {
class Text;
}
class Loading;

class GamePlayManager : public eng::Component {
 public:
  bool isTestMode = false;  ///< play `TestLevel` whatever the player selected
  int32_t TestLevel = 0;    ///< index into `Levels` used in test mode

  /// The live controller of the level scene.
  static constinit inline eng::Ref<GamePlayManager>& instance = gameplay::launch.gamePlayManager;

  eng::Ref<eng::GameObject> CompletePanel;     ///< starts hidden
  eng::Ref<eng::GameObject> SettingPanel;      ///< starts hidden
  eng::Ref<eng::GameObject> CompletePrticles;  ///< win particles; start hidden
  /// Set once when the win sequence starts; never cleared while the scene lives.
  bool isCompleted = false;
  eng::Ref<audio::AudioSource> PickDropSound;   ///< a head's pick-up and drop
  eng::Ref<audio::AudioSource> RopeMergeSound;  ///< a rope's release
  /// The layouts, all inactive as built; exactly one is opened. At least 10.
  std::vector<eng::Ref<eng::GameObject>> Levels;
  eng::Ref<ui::Text> LevelNumber;
  eng::Ref<ui::Text> CoinsTxt;                  ///< the coin counter: the balance at the start, then as it changes
  int32_t CurrentLevel = 0;                     ///< level being played, from 1
  eng::Ref<gfx::MeshRenderer> BaseObject;       ///< the board; its material is the background skin
  std::vector<gfx::MaterialPtr> RopeMaterials;  ///< one per rope skin (Store::SelectedRope)
  std::vector<gfx::MaterialPtr> BaseMaterials;  ///< one per background skin (Store::SelectedBg)
  eng::Ref<Loading> LoadingPanel;               ///< used to leave the scene; starts hidden
  int32_t LevelRewardInt = 0;                   ///< coins paid for the won level; 0 until a win
  /// Par of each layout (the fewest moves that win it), parallel to `Levels`.
  std::vector<int32_t> LevelPars;
  int32_t MovesMade = 0;    ///< heads the player has picked up in this level
  int32_t StarsEarned = 0;  ///< 1 to 3 once won: the moves against par
  /// The complete panel's lit stars, left to right; the win shows the first StarsEarned.
  std::vector<eng::Ref<eng::GameObject>> CompleteStars;
  eng::Ref<ui::Text> MovesTxt;  ///< the complete panel's moves against par
  /// Coins paid on top of LevelRewardInt the first time this layout reached two or three
  /// stars (LevelResult::TakeStarBonus); 0 until a win, and for a win that earns none.
  int32_t StarBonus = 0;
  eng::Ref<eng::GameObject> StarBonusTag;  ///< the complete panel's bonus; shown with one
  eng::Ref<ui::Text> StarBonusTxt;         ///< "+30"
  eng::Ref<eng::GameObject> ReplayBtn;     ///< on the complete panel; shown under three stars
  /// One line per layout, parallel to `Levels` (empty: none), shown the first time it opens.
  std::vector<std::string> LevelTips;
  eng::Ref<eng::GameObject> TipNote;  ///< hidden as built
  eng::Ref<ui::Text> TipTxt;

  void Awake() override;
  void OnEnable() override;

  void BaseSetting();
  void LevelSetUp();
  void LevelComplate();
  void NextLevel();
  void Home();
  void RestartFun();
  /// A head was picked up: keeps the board for Undo, then counts the move.
  void CountMove();
  /// The HUD's Undo: the board as it was before the last move (moves made still count).
  void UndoMove();
  bool CanUndo() const;
  /// Moves that can be taken back now.
  int UndoCount() const;
  /// The complete panel's Replay: the same level again, from its start, for more stars.
  void Replay();
  void Settingbtn();
  void SettingOff();
  void StoreOn();
  void StoreInGp();
  void StoreOff();

  /// The entry of `Levels` a level index opens: its own, then the layouts repeat in order.
  int LayoutIndexFor(int32_t levelSelected) const;
  /// The layout this scene opened (-1 for none).
  int OpenLayoutIndex() const;
  /// Par of a layout, or 0 when none is known.
  int32_t ParOf(int layout) const;

 private:
  eng::Routine Completed();
  void OpenLayout(int index);
  void KeepWin();
  void RaiseProgress();
  void ShowStars();
  void ShowTipOnce(int layout);
  void SendLevelEvent(bool completed) const;
  void StopWinJingle();
};
