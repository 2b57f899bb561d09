// Where and when the game puts its ads up, as plain rules the scene builders ask. During play
// only the small adaptive banner at the bottom, clear of the board and the buttons; a medium
// rectangle only on an ad break, never over the board; an interstitial only in an ad break,
// from level 4 on and then every second level.
#pragma once

#include <cstdint>

namespace ads {

/// Whether level `levelNumber` (from 1) has an ad break before its complete panel.
inline constexpr bool AdBreakBeforeComplete(int32_t levelNumber) { return levelNumber >= 4 && levelNumber % 2 == 0; }

/// s (scaled) an ad break on an ordinary panel lasts: room for the interstitial at 2 s and a
/// second of the medium rectangle after it.
inline constexpr float kAdBreakSeconds = 4.0f;

}  // namespace ads
