#include "foundation/SaveRanges.h"

#include <algorithm>
#include <limits>

#include "foundation/Keys.h"

namespace SaveRanges {

namespace {
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

// A flag whose other values all mean "no": out of range it goes to 0, which keeps that meaning.
eng::ValueRange Flag(std::string key, bool family = false) { return {std::move(key), family, 0, 1, 0}; }
// A count: out of range it goes to the nearer end.
eng::ValueRange Count(std::string key, int32_t max, bool family = false) {
  return {std::move(key), family, 0, max, std::nullopt};
}
}  // namespace

std::vector<eng::ValueRange> Table(const Limits& limits) {
  std::vector<eng::ValueRange> t = {
      Count(Keys::Coins, kMost),
      Count(Keys::Diamonds, kMost),
      Flag(Keys::FirstTimeEnter),  // any value but 1: the first run has not happened
      Flag(Keys::MusicStatus),     // any value but 1: on
      Flag(Keys::SoundStatus),
      Flag(Keys::AdsConsent),
      Flag(Keys::LoadReward),
      {Keys::canShowAppOpen, false, 0, 0, 0},  // never written
      // Play raises progress to the last layout at most (one past the cap of the raise).
      Count("UnlockLevel", std::max(0, limits.layouts - 1), true),
  };
  for (const std::string& prefix : limits.ownershipPrefixes) t.push_back(Flag(prefix, true));
  return t;
}

int Check(const Limits& limits) { return eng::Prefs::store().Enforce(Table(limits)); }

}  // namespace SaveRanges
