// What the foundation layer keeps for one launch: the global ad flags (Constantss) and the
// values the menu, the store and the start scene share across scene changes
// (SharedStatics.h). The member initialisers are the start values; a fresh launch assigns
// a fresh record (ProcessState.h). The game's names are references into it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/ModeType.h"
#include "foundation/ProcessState.h"

struct FoundationLaunch {
  // Constantss
  std::string adsRemoteConfigStatus = "1";
  bool isAdPlaying = false;
  bool isGamePaused = false;
  bool showInterstitial = true;
  // MainMenuStatics
  int32_t ModeSelected = static_cast<int32_t>(ModeType::StoryMode);
  int32_t LevelSelected = 0;
  // StoreStatics: the equipped items are not saved, so every launch starts with item 0.
  int32_t SelectedRope = 0;
  int32_t SelectedPin = 0;
  int32_t SelectedBg = 0;
  // StartUpStatics
  int32_t firstcount = 0;
};

namespace foundation {
inline process::Launch<FoundationLaunch> launch;
}  // namespace foundation
