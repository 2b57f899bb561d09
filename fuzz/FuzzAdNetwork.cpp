// The test network's configuration either reads or is refused with a message.
#include <string>

#include "platform/adsdk/NetworkConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto result = adsdk::ParseNetworkConfig(text, "ads.json");
  if (!result.config && result.error.empty()) __builtin_trap();  // refused without a reason
  return 0;
}
