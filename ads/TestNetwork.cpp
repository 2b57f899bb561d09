/*
 * Loads the file into a result first, so the SDK is configured only from a complete config.
 */
#include "ads/TestNetwork.h"

#include "platform/adsdk/Sdk.h"

namespace ads {

std::string UseTestNetwork(const std::string& path) {
  const adsdk::ConfigResult r = adsdk::LoadNetworkConfig(path);
  if (!r.config) return r.error;
  adsdk::Sdk::Get().Configure(*r.config);
  return "";
}

}  // namespace ads
