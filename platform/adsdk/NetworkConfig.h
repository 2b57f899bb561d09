// What the local test network answers: per ad unit a fill rate, a latency and the error
// text of a failed load, plus the mediation adapters reported at initialisation. Read from
// a JSON file (content/data/ads.json):
//   {"default": {"fill": 1.0, "latency_ms": 400, "error": "No fill.", "timeout_ms": 30000},
//    "units": {"<unit id>": {"fill": 0.0}},
//    "adapters": [{"name": "...", "state": 1, "description": "..."}],
//    "init_latency_ms": 200, "reward_seconds": 5}
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace adsdk {

struct UnitBehaviour {
  double fill = 1.0;               ///< chance in 0..1 that a load fills
  int latencyMs = 400;             ///< ms from a load to its answer
  std::string error = "No fill.";  ///< message of a failed load
  /// ms a load may take: one that would answer later, or never, fails with "Timeout" then,
  /// as real SDKs end a load that hangs
  int timeoutMs = 30000;
};

/// The message of a load that ran into its unit's time-out.
inline constexpr const char* kTimeoutError = "Timeout";

struct AdapterEntry {
  std::string name;  ///< the adapter's class name
  int state = 1;     ///< 0 = not ready, 1 = ready; other values are reported as given
  std::string description;
};

struct NetworkConfig {
  UnitBehaviour defaults;
  std::map<std::string, UnitBehaviour> units;  ///< by ad unit identifier
  /// Reported after the SDK's own adapter, unless one of them carries its name, which then
  /// takes its place and its state.
  std::vector<AdapterEntry> adapters;
  int initLatencyMs = 200;     ///< ms from Initialize to its answer
  double rewardSeconds = 5.0;  ///< s a rewarded ad plays before it pays

  const UnitBehaviour& For(const std::string& unit) const;
};

/// The class name of the SDK's own adapter.
inline constexpr const char* kOwnAdapterName = "adsdk.MobileAds";

struct ConfigResult {
  std::optional<NetworkConfig> config;
  std::string error;  ///< "<file>: <field>: expected …, got …" when config is empty
};

/// Parses `text`, naming `file` in any message.
ConfigResult ParseNetworkConfig(const std::string& text, const std::string& file);
ConfigResult LoadNetworkConfig(const std::string& path);

}  // namespace adsdk
