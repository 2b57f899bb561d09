// The soak's coin account, frame by frame.
#include "tests/soak/CoinLedger.h"

#include <algorithm>
#include <limits>

#include "foundation/LevelResult.h"

namespace soak {

namespace {
// No time is later than infinity, so an entry with this value cannot expire while its video is up.
constexpr double kOnScreen = std::numeric_limits<double>::infinity();
constexpr int32_t kLeastReward = 10, kMostReward = 24;
}  // namespace

// Sums are made in 64 bits and clamped here: 20 coins on top of the 32-bit maximum less 5 give the
// maximum, not a wrapped negative.
int32_t CoinLedger::Held(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t CoinLedger::Doubled(int32_t coins) { return coins == 0 ? 100 : Held(2 * static_cast<int64_t>(coins)); }

// Uses up the oldest entry, as new ones are added at the end. False means no watched video is left
// to justify a payout.
bool CoinLedger::TakeReward() {
  if (unpaid_.empty()) return false;
  unpaid_.erase(unpaid_.begin());
  return true;
}

// Builds the balance owed step by step, then compares it with the real one. Rewards earned this
// frame are entered first so that a payout in the same frame finds its video.
std::vector<std::string> CoinLedger::Observe(const CoinFacts& f) {
  std::vector<std::string> breaks;
  unpaid_.insert(unpaid_.end(), static_cast<size_t>(std::max(0, f.rewardsEarned)), kOnScreen);
  const int32_t before = balance_;
  int32_t expected = before;
  if (f.firstRun) {
    expected = initial_;
    ++figures_.grants;
  }
  if (f.levelReward) {
    const int32_t r = *f.levelReward;
    if (r < kLeastReward || r > kMostReward) breaks.push_back("a won level paid " + std::to_string(r) + " coins");
    const int32_t b = f.starBonus;
    if (b != 0 && b != LevelResult::kTwoStarBonus && b != LevelResult::kThreeStarBonus &&
        b != LevelResult::kTwoStarBonus + LevelResult::kThreeStarBonus)
      breaks.push_back("a won level paid a star bonus of " + std::to_string(b) + " coins");
    expected = Held(static_cast<int64_t>(expected) + r + b);
    ++figures_.wins;
    figures_.earned += r;
  }
  for (int32_t price : f.purchases) {
    // The price is held against the running sum, so a win in the same frame can pay for the item.
    if (expected < price)
      breaks.push_back("an item of " + std::to_string(price) + " coins was bought with " + std::to_string(expected));
    expected -= price;
    ++figures_.purchases;
    figures_.spent += price;
  }
  if (f.offerPaid) {
    if (!TakeReward()) breaks.push_back("the multiplier offer paid with no rewarded video watched to its reward");
    expected = Held(static_cast<int64_t>(expected) + *f.offerPaid);
    ++figures_.multiplied;
    figures_.earned += *f.offerPaid;
  }
  if (f.coins != expected) {
    // No fact announces a doubling; it is told by the amount, as 300 where 150 was owed. The
    // amount is tested first, so a wrong balance does not use up a video.
    if (f.coins == Doubled(expected) && TakeReward()) {
      ++figures_.doubled;
      figures_.earned += f.coins - expected;
    } else {
      breaks.push_back("coins went from " + std::to_string(before) + " to " + std::to_string(f.coins) + " where " +
                       std::to_string(expected) + " was owed");
    }
  }
  // The pay window opens in the first frame with no rewarded video up, and a deadline once set
  // stays.
  if (!f.rewardedOnScreen)
    for (double& until : unpaid_)
      if (until == kOnScreen) until = f.now + window_;
  // Runs after the payouts, so one made in the frame that passes the deadline still counts.
  const auto late = std::remove_if(unpaid_.begin(), unpaid_.end(), [&](double until) { return f.now > until; });
  for (auto it = late; it != unpaid_.end(); ++it)
    breaks.push_back("a rewarded video reached its reward and paid nothing");
  unpaid_.erase(late, unpaid_.end());
  // Takes the real balance even after a break, so one stray change is reported once and not in
  // every later frame.
  balance_ = f.coins;
  return breaks;
}

}  // namespace soak
