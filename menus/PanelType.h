// The main menu's current-panel values. Values outside the list (above 8) are possible and
// make the visibility rule change nothing.
#pragma once

#include <cstdint>

enum class PanelType : int32_t {
  None = 0,
  MainMenu = 1,
  LevelSelection = 2,
  Loading = 3,
  Exit = 4,
  Setting = 5,
  Store = 6,
  Challenges = 8,
};
