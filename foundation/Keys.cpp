#include "foundation/Keys.h"

#include <cctype>

namespace Keys {

namespace {
// prefix + digits == key for some digits?
bool CanProduce(const std::string& prefix, const std::string& key) {
  if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < key.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(key[i]))) return false;
  return true;
}

// "BestMoves" + mode + "_", the start of every best-result key (LevelResult.h)?
bool IsBestResultStem(const std::string& prefix) {
  const std::string stem = "BestMoves";
  if (prefix.size() < stem.size() + 2 || prefix.compare(0, stem.size(), stem) != 0 || prefix.back() != '_')
    return false;
  for (size_t i = stem.size(); i + 1 < prefix.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(prefix[i]))) return false;
  return true;
}
}  // namespace

bool IsSafeOwnershipPrefix(const std::string& prefix) {
  if (prefix.empty() || std::isdigit(static_cast<unsigned char>(prefix.back()))) return false;
  for (const char* fixed : {Coins, Diamonds, FirstTimeEnter, MusicStatus, SoundStatus, AdsConsent,
                            LoadReward, canShowAppOpen, RenderQuality})
    if (prefix == fixed || CanProduce(prefix, fixed)) return false;
  // "UnlockLevel" + digits is the progress family, "BestMoves<mode>_" + digits the best
  // results'; the prefix must be neither.
  return prefix != "UnlockLevel" && !IsBestResultStem(prefix);
}

}  // namespace Keys
