// The names of everything the game keeps between launches. Values are plain integers in
// the save (eng::Prefs); callers read and write them directly with these names.
#pragma once

#include <cstdint>
#include <string>

namespace Keys {

inline constexpr const char* Coins = "Coins";
inline constexpr const char* Diamonds = "Diamonds";
inline constexpr const char* FirstTimeEnter = "FirstTimeEnter";
inline constexpr const char* MusicStatus = "MusicStatus";
inline constexpr const char* SoundStatus = "SoundStatus";
inline constexpr const char* AdsConsent = "AdsConsent";
inline constexpr const char* LoadReward = "LoadReward";
inline constexpr const char* canShowAppOpen = "canShowAppOpen";
/// The drawing quality the player pinned: 0 auto (adapts to the frame time), 1 low, 2 medium, 3 high.
inline constexpr const char* RenderQuality = "RenderQuality";

/// "UnlockLevel" followed by the mode number: progress in one game mode.
inline std::string UnlockLevel(int32_t mode) { return "UnlockLevel" + std::to_string(mode); }

/// "TipSeen" followed by the layout index: 1 once that layout's tip has been shown.
inline std::string TipSeen(int32_t layout) { return "TipSeen" + std::to_string(layout); }

/// A store category's prefix followed by the item index: 1 when the item is owned.
inline std::string Owned(const std::string& prefix, int32_t item) { return prefix + std::to_string(item); }

/// True when `prefix` can never make an ownership key equal to one of the fixed keys above
/// or to a progress key (checked when the catalogue loads).
bool IsSafeOwnershipPrefix(const std::string& prefix);

}  // namespace Keys
