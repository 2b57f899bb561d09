/*
 * Keeps coins in the preferences, where both adding and spending go through one clamped write.
 */
#include "foundation/CoinBalance.h"

#include <algorithm>

#include "foundation/Keys.h"
#include "platform/engine/Prefs.h"

int32_t CoinBalance::Balance() { return eng::Prefs::GetInt(Keys::Coins, 0); }

int32_t CoinBalance::Set(int64_t balance) {
  const int32_t kept = Saturate(balance);
  eng::Prefs::SetInt(Keys::Coins, kept);
  return kept;
}

// The sum is taken in 64 bits, so 2147483647 + 100 clamps to 2147483647 instead of overflowing.
int32_t CoinBalance::Add(int64_t reward) { return Set(int64_t{Balance()} + reward); }

int32_t CoinBalance::Spend(int32_t price, const eng::PrefsBatch&) { return Add(-int64_t{price}); }

int32_t CoinBalance::Saturate(int64_t amount) {
  return static_cast<int32_t>(std::clamp<int64_t>(amount, kLeast, kMost));
}
