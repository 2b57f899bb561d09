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
}  // namespace

bool IsSafeOwnershipPrefix(const std::string& prefix) {
  if (prefix.empty() || std::isdigit(static_cast<unsigned char>(prefix.back()))) return false;
  for (const char* fixed : {Coins, Diamonds, FirstTimeEnter, MusicStatus, SoundStatus, AdsConsent,
                            LoadReward, canShowAppOpen})
    if (prefix == fixed || CanProduce(prefix, fixed)) return false;
  // "UnlockLevel" + digits is the progress family; the prefix must not be it.
  return prefix != "UnlockLevel";
}

}  // namespace Keys
