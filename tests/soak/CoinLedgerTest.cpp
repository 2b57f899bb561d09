// The soak's coin account must tell a lawful balance change from a lost or stray coin, or
// the soak would pass over the faults it is there to find.
#include <gtest/gtest.h>

#include <limits>

#include "tests/soak/CoinLedger.h"

namespace soak {
namespace {

// One scripted run: the balance before it, its frames in order, and the number of breaks expected
// over all of them together.
struct Case {
  const char* name;
  int32_t start;
  std::vector<CoinFacts> frames;
  size_t breaks;
};

// A frame in which nothing happened but time passing; the helpers below add one event to it.
CoinFacts At(double now, int32_t coins) {
  CoinFacts f;
  f.now = now;
  f.coins = coins;
  return f;
}
CoinFacts Grant(double now, int32_t coins) {
  CoinFacts f = At(now, coins);
  f.firstRun = true;
  return f;
}
CoinFacts Won(double now, int32_t coins, int32_t reward) {
  CoinFacts f = At(now, coins);
  f.levelReward = reward;
  return f;
}
CoinFacts Bought(double now, int32_t coins, int32_t price) {
  CoinFacts f = At(now, coins);
  f.purchases = {price};
  return f;
}
// With stillUp the pay window does not start in this frame but in the next one built without a
// video on screen.
CoinFacts Watched(double now, int32_t coins, bool stillUp = true) {
  CoinFacts f = At(now, coins);
  f.rewardsEarned = 1;
  f.rewardedOnScreen = stillUp;
  return f;
}
// Here coins is the balance seen after the payout and paid the amount announced, so a case can
// make the two disagree.
CoinFacts OfferPaid(double now, int32_t coins, int32_t paid) {
  CoinFacts f = At(now, coins);
  f.offerPaid = paid;
  return f;
}

class Ledger : public ::testing::TestWithParam<Case> {};

// Only the number of breaks is compared, not their texts. The ledger has a first-run grant of 100
// and the default pay window of 3 s.
TEST_P(Ledger, CountsTheBreaks) {
  const Case& c = GetParam();
  CoinLedger ledger(c.start, 100);
  size_t breaks = 0;
  for (const CoinFacts& f : c.frames) breaks += ledger.Observe(f).size();
  EXPECT_EQ(breaks, c.breaks);
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Most failing cases isolate one check. PurchaseBeyondTheBalance ends at 100 - 250 = -150 as owed,
// so only the price test breaks; WinPaysTooMuch adds up to 130, so only the reward range does.
// PurchaseChargedTwice owes 600 - 250 = 350 but shows 100. In OneVideoDoublesTwice the step to 300
// uses the video up, leaving none for 600. In WatchedVideoNeverPays the video is off screen at 10
// s, so the deadline is 13 s: 12 s passes and 14 s breaks once. MultiplierPaysTheWrongAmount owes
// 180, and 240 is neither that nor its double.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ledger,
    ::testing::Values(Case{"FirstRunGrant", 0, {Grant(0, 100), At(1, 100)}, 0},
                      Case{"CoinsFromNowhere", 100, {At(0, 101)}, 1}, Case{"CoinsVanish", 100, {At(0, 90)}, 1},
                      Case{"WinPaysItsReward", 100, {Won(0, 117, 17)}, 0},
                      Case{"WinPaysTooMuch", 100, {Won(0, 130, 30)}, 1},
                      Case{"WinLabelledButNotPaid", 100, {Won(0, 100, 17)}, 1},
                      Case{"WinHeldAtTheTop", kMax - 5, {Won(0, kMax, 20)}, 0},
                      Case{"PurchaseAtItsPrice", 300, {Bought(0, 50, 250)}, 0},
                      Case{"PurchaseChargedTwice", 600, {Bought(0, 100, 250)}, 1},
                      Case{"PurchaseBeyondTheBalance", 100, {Bought(0, -150, 250)}, 1},
                      Case{"DoublingAfterAWatchedVideo", 150, {Watched(0, 150), At(0.1, 300), At(1, 300)}, 0},
                      Case{"DoublingFromZeroGivesAHundred", 0, {Watched(0, 0), At(0.1, 100)}, 0},
                      Case{"DoublingWithoutAVideo", 150, {At(0, 300)}, 1},
                      Case{"OneVideoDoublesTwice", 150, {Watched(0, 150), At(0.1, 300), At(0.2, 600)}, 1},
                      Case{"DoublingHeldAtTheTop", kMax - 10, {Watched(0, kMax - 10), At(0.1, kMax)}, 0},
                      Case{"WatchedVideoPaysLateAfterTheClose", 150, {Watched(0, 150, false), At(2.5, 300)}, 0},
                      Case{"WatchedVideoNeverPays", 150, {Watched(0, 150), At(10, 150), At(12, 150), At(14, 150)}, 1},
                      Case{"MultiplierAfterAWatchedVideo", 120, {Watched(0, 120), OfferPaid(0.1, 180, 60)}, 0},
                      Case{"MultiplierWithoutAVideo", 120, {OfferPaid(0, 180, 60)}, 1},
                      Case{"MultiplierPaysTheWrongAmount", 120, {Watched(0, 120), OfferPaid(0.1, 240, 60)}, 1}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace soak
