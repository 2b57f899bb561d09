// The game's own analytics events and their gate: sent only once the analytics service is
// ready (AdmobAdsManager::Check_Firebase) and while the network is reachable; otherwise
// dropped, never queued.
#pragma once

#include <string>

namespace ads {

inline constexpr const char* kMainMenuOpenEvent = "MM_open";
/// "Level_" + level + "_Started".
std::string LevelStartedEvent(int level);
/// "Level_" + level + "_Completed".
std::string LevelCompletedEvent(int level);

/// Sends `name` when the gate is open; returns whether it was sent.
bool SendGameEvent(const std::string& name);

}  // namespace ads
