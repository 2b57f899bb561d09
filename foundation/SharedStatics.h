// State that outlives a scene change within one launch. Each block is the static part of
// the component named in it (the component derives from it), so `MainMenu::LevelSelected`
// reads as the game talks about it while the values live in the foundation layer's launch
// record (FoundationLaunch.h), below every scene.
#pragma once

#include <cstdint>

#include "foundation/FoundationLaunch.h"

struct MainMenuStatics {
  static constinit inline int32_t& ModeSelected = foundation::launch.ModeSelected;
  static constinit inline int32_t& LevelSelected = foundation::launch.LevelSelected;  ///< level to play, from 0
};

struct StoreStatics {
  // Equipped items; not saved, so every launch starts with item 0 of each category.
  static constinit inline int32_t& SelectedRope = foundation::launch.SelectedRope;
  static constinit inline int32_t& SelectedPin = foundation::launch.SelectedPin;
  static constinit inline int32_t& SelectedBg = foundation::launch.SelectedBg;
};

struct StartUpStatics {
  /// 1 once the start scene ran in this launch
  static constinit inline int32_t& firstcount = foundation::launch.firstcount;
};
