// The test network the stand-in ads SDK answers from for a run: the game's
// content/data/ads.json, or the file given with --ads.
#pragma once

#include <string>

namespace ads {

/// Makes the current engine's ads SDK answer as the test-network file `path` says. Returns
/// an empty string, or the message naming the file, the field and what was expected; the
/// SDK is then left as it was.
std::string UseTestNetwork(const std::string& path);

}  // namespace ads
