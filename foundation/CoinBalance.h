// The player's coin balance, "Coins" in the save, and the one writer of that key. Every
// change passes through one write that holds the balance in [kLeast, kMost], so a doubled or
// multiplied reward stops at the largest balance instead of wrapping round; a purchase's
// spend takes the purchase's batch, so the item and its price reach the disk together.
#pragma once

#include <cstdint>

namespace eng {
class PrefsBatch;
}

class CoinBalance {
 public:
  /// The balance's range, also the save's range check for "Coins": a balance is never in debt.
  static constexpr int32_t kLeast = 0;
  static constexpr int32_t kMost = INT32_MAX;

  static int32_t Balance();
  /// Replaces the balance (the first run's grant, the doubling offer); returns what was kept.
  static int32_t Set(int64_t balance);
  /// Adds a reward; returns the new balance.
  static int32_t Add(int64_t reward);
  /// Takes `price` as part of `purchase`, whose other writes commit with it; the caller has
  /// checked that the balance covers it. Returns the balance left.
  static int32_t Spend(int32_t price, const eng::PrefsBatch& purchase);

  /// `amount` held in the balance's range; also for an amount on its way to the balance (a
  /// multiplied reward shown before it is added).
  static int32_t Saturate(int64_t amount);
};
