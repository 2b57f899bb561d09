#include "foundation/Keys.h"

#include <cctype>

#include "foundation/Challenges.h"

namespace Keys {

namespace {
// prefix + digits == key for some digits?
bool CanProduce(const std::string& prefix, const std::string& key) {
  if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < key.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(key[i]))) return false;
  return true;
}

// `stem` + mode + "_", the start of every key of a per-layout family (LevelResult.h)?
bool IsLayoutFamilyStem(const std::string& prefix, const std::string& stem) {
  if (prefix.size() < stem.size() + 2 || prefix.compare(0, stem.size(), stem) != 0 || prefix.back() != '_')
    return false;
  for (size_t i = stem.size(); i + 1 < prefix.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(prefix[i]))) return false;
  return true;
}
}  // namespace

bool IsSafeOwnershipPrefix(const std::string& prefix) {
  if (prefix.empty() || std::isdigit(static_cast<unsigned char>(prefix.back()))) return false;
  for (const char* fixed : {Coins, Diamonds, FirstTimeEnter, MusicStatus, SoundStatus, AdsConsent, LoadReward,
                            canShowAppOpen, RenderQuality})
    if (prefix == fixed || CanProduce(prefix, fixed)) return false;
  // "UnlockLevel" and "TipSeen" + digits are whole families, "BestMoves<mode>_" and
  // "StarsPaid<mode>_" + digits the per-layout ones; the prefix must be none of them.
  for (int i = 0; i < Challenges::kCount; ++i)
    for (const std::string& key : {Challenges::ProgressKey(i), Challenges::ClaimedKey(i)})
      if (prefix == key || CanProduce(prefix, key)) return false;
  return prefix != "UnlockLevel" && prefix != "TipSeen" && !IsLayoutFamilyStem(prefix, "BestMoves") &&
         !IsLayoutFamilyStem(prefix, "StarsPaid");
}

}  // namespace Keys
