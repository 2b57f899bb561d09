// The soak's account of the coin balance: each frame's change must be one the game owes
// the player or the player paid for: the first-run grant, a won level's reward, a purchase
// at the item's price, or the payout of a rewarded video the player watched to its reward
// (the multiplier offer or the doubling offer), each rewarded video paying at most once
// and within a few seconds of leaving the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace soak {

/// What happened in one frame, as the soak saw it.
struct CoinFacts {
  double now = 0.0;                    ///< s, real time
  int32_t coins = 0;                   ///< "Coins" after the frame
  bool firstRun = false;               ///< the first-run grant was made this frame
  std::optional<int32_t> levelReward;  ///< a level was won this frame, paying this
  int32_t starBonus = 0;               ///< and this first-time star bonus with it
  std::vector<int32_t> purchases;      ///< prices of the items that became owned this frame
  int rewardsEarned = 0;               ///< rewarded videos that reached their reward this frame
  bool rewardedOnScreen = false;       ///< a rewarded video is still up after the frame
  /// The multiplier offer, claimed and unpaid before this frame, paid this frame this much.
  std::optional<int32_t> offerPaid;
};

struct LedgerFigures {
  int grants = 0, wins = 0, purchases = 0, multiplied = 0, doubled = 0;
  int64_t earned = 0, spent = 0;
};

class CoinLedger {
 public:
  /// `balance`: "Coins" before the first frame; `initialCoins`: the first-run grant.
  CoinLedger(int32_t balance, int32_t initialCoins, double payWindowSeconds = 3.0)
      : initial_(initialCoins), window_(payWindowSeconds), balance_(balance) {}

  /// The breaks this frame shows (none when every change is accounted for).
  std::vector<std::string> Observe(const CoinFacts& f);
  const LedgerFigures& figures() const { return figures_; }
  int32_t balance() const { return balance_; }

  static int32_t Held(int64_t v);
  static int32_t Doubled(int32_t coins);

 private:
  bool TakeReward();

  int32_t initial_;
  double window_;
  int32_t balance_;
  /// One entry per rewarded video that reached its reward: until when it may still pay.
  std::vector<double> unpaid_;
  LedgerFigures figures_;
};

}  // namespace soak
