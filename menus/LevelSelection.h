// The level map: locks on closed levels, the furthest open level highlighted and animated,
// the path up to it, the scroll to it, each open level's best result in stars, and
// starting the furthest level.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

class LevelSelection : public eng::Component {
 public:
  bool isTestingMode = false;  ///< show `LevelNum` as the furthest open level
  int32_t LevelNum = 0;
  // Lists by level number from 0.
  std::vector<eng::Ref<ui::Button>> LevelBtns;  ///< one per level; each carries an animator
  std::vector<eng::Ref<eng::GameObject>> LockImages;
  std::vector<eng::Ref<eng::GameObject>> HighLighter;
  std::vector<eng::Ref<eng::GameObject>> WhileLines;  ///< segment i shows once level i + 1 is open
  std::vector<eng::Ref<anim::Animator>> Anims;        ///< parallel to HighLighter
  int32_t UnlockLevels = 0;                           ///< the furthest open level as last read
  eng::Ref<ui::ScrollView> FillerParent;
  std::vector<int32_t> Pars;                                     ///< par of each level's layout
  std::vector<eng::Ref<eng::GameObject>> StarRows;               ///< the stars under each button; open levels only
  std::vector<std::vector<eng::Ref<eng::GameObject>>> LitStars;  ///< per level, its best result's stars

  void CheckLevelLocking();
  void SetLevelPos();
  void SetLevelsData();
  void SelectLevel();
  /// Starts open level `level` (a replay when it is below the furthest); a closed one does nothing.
  void SelectLevelAt(int32_t level);
  void BackLevels();
  void UnlockAllLevels();
  /// Each open level's best result from the save, as stars against its par.
  void ShowBestResults();

  /// Where SetLevelPos scrolls for a furthest open level on a map of `levelCount` buttons
  /// (0 bottom, 1 top): Along, never past 1.
  static float ScrollTarget(int32_t unlockLevels, int32_t levelCount);
  /// How far up the map a level lies, as a share of its scroll range: the level over the
  /// count, and a step more past the tenth (0.05; on a map of more than fifty levels the
  /// same length of path as on one of fifty, so the last levels stay within reach).
  static float Along(int32_t level, int32_t levelCount);

  void OnEnable() override;
};
