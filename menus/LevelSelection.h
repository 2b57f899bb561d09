// The level map: locks on closed levels, the furthest open level highlighted and animated,
// the path up to it, the scroll to it, and starting it.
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

  void CheckLevelLocking();
  void SetLevelPos();
  void SetLevelsData();
  void SelectLevel();
  void BackLevels();
  void UnlockAllLevels();

  /// Where SetLevelPos scrolls for a furthest open level (0 bottom, 1 top).
  static float ScrollTarget(int32_t unlockLevels);

  void OnEnable() override;
};
