// Game modes; only the number is used, to complete the progress key.
#pragma once

#include <cstdint>

enum class ModeType : int32_t { StoryMode = 0, CareerMode = 1, FightingMode = 2, CarMode = 3 };
