// State that outlives a scene change within one launch. Each block is the static part of
// the component named in it (the component derives from it), so `MainMenu::LevelSelected`
// reads as the game talks about it while the values live here, below every scene.
#pragma once

#include <cstdint>

#include "foundation/ModeType.h"
#include "foundation/ProcessState.h"

struct MainMenuStatics {
  static inline int32_t ModeSelected = static_cast<int32_t>(ModeType::StoryMode);
  static inline int32_t LevelSelected = 0;  ///< level to play, from 0
  static inline const process::StartValues kStartValues{ModeSelected, LevelSelected};
};

struct StoreStatics {
  // Equipped items; not saved, so every launch starts with item 0 of each category.
  static inline int32_t SelectedRope = 0;
  static inline int32_t SelectedPin = 0;
  static inline int32_t SelectedBg = 0;
  static inline const process::StartValues kStartValues{SelectedRope, SelectedPin, SelectedBg};
};

struct StartUpStatics {
  static inline int32_t firstcount = 0;  ///< 1 once the start scene ran in this launch
  static inline const process::StartValues kStartValues{firstcount};
};
