// The gate in front of the analytics service's log-event operation.
#include "ads/GameAnalytics.h"

#include "ads/AdmobAdsManagerStatics.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Application.h"

namespace ads {

std::string LevelStartedEvent(int level) { return "Level_" + std::to_string(level) + "_Started"; }
std::string LevelCompletedEvent(int level) { return "Level_" + std::to_string(level) + "_Completed"; }

bool SendGameEvent(const std::string& name) {
  if (!AdmobAdsManagerStatics::Check_Firebase || !eng::Application::isReachable()) return false;
  return analytics::Analytics::Get().LogEvent(name);
}

}  // namespace ads
