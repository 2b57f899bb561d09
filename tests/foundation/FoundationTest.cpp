// Saved keys, shared statics and the three rules for which instance of a manager wins.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/Challenges.h"
#include "foundation/CoinBalance.h"
#include "foundation/Constantss.h"
#include "foundation/Instance.h"
#include "foundation/Keys.h"
#include "foundation/LevelProgress.h"
#include "foundation/LevelResult.h"
#include "foundation/ProcessState.h"
#include "foundation/SaveRanges.h"
#include "foundation/SharedStatics.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "tests/support/TestDriver.h"

namespace {

// Checks how saved integers are named, bounded and changed, how process-wide statics return to
// their launch values, and how a new manager settles with one that already exists. Saved values go
// through a single process-wide store, so a test either opens it on a temporary directory and
// closes it again, or leaves that to TestDriver. Rules that are plain arithmetic, such as layouts,
// stars and progress, are checked from tables whose failure message names the case. The manager
// tests share a fixture that creates two of a kind in turn.
TEST(Keys, ComposeWithPlainDecimalDigits) {
  EXPECT_EQ(Keys::UnlockLevel(0), "UnlockLevel0");
  EXPECT_EQ(Keys::UnlockLevel(3), "UnlockLevel3");
  EXPECT_EQ(Keys::Owned("RopeOwned", 12), "RopeOwned12");
  EXPECT_NE(Keys::Owned("RopeOwned", 12), Keys::Owned("RopeOwned", 1));
  EXPECT_NE(Keys::Owned("RopeOwned", 12), Keys::Owned("RopeOwned", 2));
}

TEST(Keys, AbsentKeysReadZeroAndProgressIsPerMode) {
  test::TestDriver driver;
  EXPECT_EQ(eng::Prefs::GetInt(Keys::Coins, 0), 0);
  EXPECT_EQ(eng::Prefs::GetInt(Keys::UnlockLevel(0), 0), 0);
  eng::Prefs::SetInt(Keys::UnlockLevel(0), 4);
  // The write for mode 0 must not show up under mode 1.
  EXPECT_EQ(eng::Prefs::GetInt(Keys::UnlockLevel(1), 0), 0);
  EXPECT_EQ(eng::Prefs::GetInt(Keys::UnlockLevel(0), 0), 4);
}

// Level index n opens layout n, then the layouts repeat in order; with ten layouts this is
// the old table up to index 49, and index 50 on no longer opens an empty board.
TEST(LevelProgress, EveryIndexOpensALayoutAndTheyRepeatInOrder) {
  struct Case {
    int layouts;
    int32_t level;
    int layout;
  };
  // The layout is the level modulo the layout count: 51 with ten layouts gives 1, and 99 with
  // fifty gives 49. A negative level or an empty set of layouts gives -1, so a caller must check
  // before using the result as an index.
  for (auto c : {Case{10, 0, 0}, Case{10, 9, 9}, Case{10, 10, 0}, Case{10, 49, 9}, Case{10, 50, 0}, Case{10, 51, 1},
                 Case{10, 99, 9}, Case{50, 0, 0}, Case{50, 49, 49}, Case{50, 50, 0}, Case{50, 99, 49}, Case{10, -1, -1},
                 Case{0, 3, -1}})
    EXPECT_EQ(LevelProgress::LayoutFor(c.level, c.layouts), c.layout) << c.layouts << " layouts, level " << c.level;
}

// A win raises the progress only from the furthest open level and never past the last
// layout: "above 8" with ten layouts, "above 48" with fifty.
TEST(LevelProgress, AWinRaisesProgressUpToTheLastLayout) {
  struct Case {
    int layouts;
    int32_t progress, level;
    bool raises;
  };
  // Two conditions must both hold: the level is at or beyond the progress, and the progress is
  // still below the last layout. So level 50 raises a progress of 0, while level 60 cannot raise
  // 49 when there are fifty layouts.
  for (auto c : {Case{10, 3, 3, true}, Case{10, 5, 3, false}, Case{10, 8, 8, true}, Case{10, 9, 9, false},
                 Case{10, 0, 50, true}, Case{50, 9, 9, true}, Case{50, 48, 48, true}, Case{50, 49, 49, false},
                 Case{50, 49, 60, false}, Case{50, 20, 19, false}})
    EXPECT_EQ(LevelProgress::WinRaises(c.progress, c.level, c.layouts), c.raises)
        << c.layouts << " layouts, progress " << c.progress << ", level " << c.level;
  // Progress is an index from 0, so the highest is one less than the count.
  EXPECT_EQ(LevelProgress::Highest(10), 9);
  EXPECT_EQ(LevelProgress::Highest(50), 49);
}

TEST(Keys, OwnershipPrefixMustNotReachOtherKeys) {
  struct Case {
    const char* prefix;
    bool safe;
  };
  // An item number is appended to the prefix, so the result must not read as another kind of key.
  // "BestMoves0_" with item 2 would be the best result of layout 2, while "BestMoves_" with item 2
  // has no mode number and matches nothing. "Rope7" with item 1 would equal "Rope" with item 71,
  // so a prefix ending in a digit is refused.
  for (auto c :
       {Case{"RopeOwned", true}, Case{"PinOwned", true}, Case{"BoardOwned", true}, Case{"UnlockLevel", false},
        Case{"Coins", false}, Case{"Rope7", false}, Case{"", false}, Case{"Coin", true}, Case{"BestMoves0_", false},
        Case{"BestMoves12_", false}, Case{"BestMoves_", true}, Case{"BestMovesX_", true}, Case{"StarsPaid0_", false},
        Case{"TipSeen", false}, Case{"StarsPaid", true}})
    EXPECT_EQ(Keys::IsSafeOwnershipPrefix(c.prefix), c.safe) << c.prefix;
}

TEST(LevelResult, StarsCountMovesAgainstPar) {
  struct Case {
    int32_t moves, par;
    int stars;
  };
  // Par or fewer moves earn three stars, up to two over par earn two, and anything above earns
  // one: with par 5, 7 moves give two and 8 give one. Zero moves means no result and earns none.
  for (auto c : {Case{5, 5, 3}, Case{4, 5, 3}, Case{6, 5, 2}, Case{7, 5, 2}, Case{8, 5, 1}, Case{40, 5, 1},
                 Case{1, 1, 3}, Case{3, 1, 2}, Case{4, 1, 1}, Case{0, 5, 0}})
    EXPECT_EQ(LevelResult::StarsFor(c.moves, c.par), c.stars) << c.moves << " moves, par " << c.par;
}

TEST(LevelResult, StarBonusesArePaidOnceAtTwoAndAtThreeStars) {
  test::TempDir dir;
  eng::Prefs::Open(dir.path());
  struct Win {
    int layout, stars;
    int32_t bonus;
  };
  const int32_t two = LevelResult::kTwoStarBonus, three = LevelResult::kThreeStarBonus;
  // The rows run in order on one store, so each depends on the payments before it. Layout 0
  // collects its two bonuses in separate wins, layout 1 gets both at once by going straight to
  // three stars, and a later, lower result pays nothing.
  for (auto w : {Win{0, 1, 0}, Win{0, 2, two}, Win{0, 2, 0}, Win{0, 1, 0}, Win{0, 3, three}, Win{0, 3, 0},
                 Win{1, 3, two + three}, Win{1, 2, 0}, Win{2, 2, two}})
    EXPECT_EQ(LevelResult::TakeStarBonus(0, w.layout, w.stars), w.bonus)
        << "layout " << w.layout << ", " << w.stars << " stars";
  // The key keeps the highest star count already paid for, not the amount of coins.
  EXPECT_EQ(eng::Prefs::GetInt(LevelResult::StarsPaidKey(0, 1)), 3);
  EXPECT_EQ(LevelResult::TakeStarBonus(1, 0, 3), two + three) << "each mode pays its own";
  eng::Prefs::Close();
}

TEST(Challenges, WinsCountTowardsEachGoalAndAReachedGoalStays) {
  test::TempDir dir;
  eng::Prefs::Open(dir.path());
  // The first two fields describe the win; the other three are the progress expected for goals 0,
  // 1 and 2 once it has been recorded.
  struct Win {
    bool atPar, hint;
    int32_t atParCount, noHintRow, wins;
  };
  // The row without hints starts again after a hinted win, until it is reached; then it stays.
  for (auto w :
       {Win{true, false, 1, 1, 1}, Win{false, false, 1, 2, 2}, Win{true, true, 2, 0, 3}, Win{false, false, 2, 1, 4},
        Win{true, false, 3, 2, 5}, Win{false, false, 3, 3, 6}, Win{false, true, 3, 3, 7}, Win{true, true, 4, 3, 8},
        Win{true, false, 5, 3, 9}, Win{true, false, 5, 3, 10}, Win{true, false, 5, 3, 10}}) {
    // The third win uses a hint and drops the row from 2 to 0. Wins four to six bring it to 3, its
    // target, and the hinted wins after that no longer reset it. The other goals stop at 5 and 10,
    // so the eleventh win changes nothing.
    Challenges::RecordWin(w.atPar, w.hint);
    EXPECT_EQ(Challenges::Progress(0), w.atParCount);
    EXPECT_EQ(Challenges::Progress(1), w.noHintRow);
    EXPECT_EQ(Challenges::Progress(2), w.wins);
  }
  eng::Prefs::Close();
}

TEST(Challenges, AClaimPaysOnlyAReachedGoalAndOnlyOnce) {
  test::TestDriver driver;
  CoinBalance::Set(100);
  EXPECT_EQ(Challenges::Claim(0), 0) << "not reached";
  EXPECT_EQ(Challenges::Claim(-1), 0);
  // kCount is one past the last goal; like -1, it must pay nothing and not index the table.
  EXPECT_EQ(Challenges::Claim(Challenges::kCount), 0);
  // Writes the target straight into the save, so the claim can be tested without recording wins.
  eng::Prefs::SetInt(Challenges::ProgressKey(1), Challenges::All()[1].target);
  EXPECT_EQ(Challenges::Claim(1), Challenges::All()[1].reward);
  EXPECT_EQ(Challenges::Claim(1), 0) << "paid once";
  // Holds one reward only, so the refused second claim did not touch the balance either.
  EXPECT_EQ(CoinBalance::Balance(), 100 + Challenges::All()[1].reward);
  EXPECT_TRUE(Challenges::Claimed(1));
  EXPECT_FALSE(Challenges::Claimed(0));
}

TEST(LevelResult, BestIsKeptPerLayoutAndModeAndOnlyImproves) {
  test::TempDir dir;
  eng::Prefs::Open(dir.path());
  EXPECT_EQ(LevelResult::BestKey(0, 12), "BestMoves0_12");
  EXPECT_EQ(LevelResult::ReadBest(0, 3), 0) << "no win yet";
  // The result tells whether the stored best changed: 7 is stored as the first win, 9 and an equal
  // 7 are refused, and 5 replaces it.
  EXPECT_TRUE(LevelResult::RecordBest(0, 3, 7));
  EXPECT_FALSE(LevelResult::RecordBest(0, 3, 9)) << "a worse win keeps the best";
  EXPECT_FALSE(LevelResult::RecordBest(0, 3, 7));
  EXPECT_TRUE(LevelResult::RecordBest(0, 3, 5));
  EXPECT_EQ(LevelResult::ReadBest(0, 3), 5);
  EXPECT_EQ(LevelResult::ReadBest(0, 13), 0) << "level 13 has its own key";
  EXPECT_EQ(LevelResult::ReadBest(1, 3), 0) << "so has every mode";
  eng::Prefs::Close();
}

TEST(LevelResult, ADamagedBestReadsAsNoneWithOneLineAndIsReplacedByTheNextWin) {
  test::TempDir dir;
  eng::Prefs::Open(dir.path());
  // One value below the range, one just above the highest accepted count of 999, and the largest a
  // 32-bit integer holds.
  for (int32_t damaged : {-4, 1000, 2147483647}) {
    SCOPED_TRACE(damaged);
    eng::Prefs::SetInt("BestMoves0_2", damaged);
    // Captured lines add up across rounds, so they are cleared for the count below to cover this
    // value alone.
    eng::Debug::ClearCaptured();
    EXPECT_EQ(SaveRanges::Check({10, {}}), 1) << "as when the save is opened";
    // The check has already replaced the value with 0, so reading it must not log a second line.
    EXPECT_EQ(LevelResult::ReadBest(0, 2), 0);
    ASSERT_EQ(eng::Debug::CapturedTexts().size(), 1u);
    EXPECT_NE(eng::Debug::CapturedTexts()[0].find("BestMoves0_2"), std::string::npos);
    EXPECT_EQ(LevelResult::StarsFor(LevelResult::ReadBest(0, 2), 4), 0) << "no stars from damage";
    // With 0 standing for no result, the next win is always stored. Had -4 stayed in place, no
    // real move count could beat it.
    EXPECT_TRUE(LevelResult::RecordBest(0, 2, 6));
    EXPECT_EQ(LevelResult::ReadBest(0, 2), 6);
  }
  // The best is 6 at this point, and 0 would pass as an improvement if only the smaller number
  // counted.
  EXPECT_FALSE(LevelResult::RecordBest(0, 2, 0)) << "a count of no moves is never kept";
  eng::Prefs::Close();
}

TEST(SharedStatics, StartFromDefaultsAtEveryLaunch) {
  // Each of these is moved off its default first, since otherwise the checks after the reset would
  // pass without it.
  MainMenuStatics::ModeSelected = 3;
  MainMenuStatics::LevelSelected = 7;
  StoreStatics::SelectedRope = 4;
  StoreStatics::SelectedPin = 2;
  StoreStatics::SelectedBg = 1;
  StartUpStatics::firstcount = 1;
  Constantss::adsRemoteConfigStatus = "0";
  Constantss::isAdPlaying = true;
  ResetProcessState();
  EXPECT_EQ(MainMenuStatics::LevelSelected, 0);
  EXPECT_EQ(MainMenuStatics::ModeSelected, 0);
  EXPECT_EQ(StoreStatics::SelectedRope, 0);
  EXPECT_EQ(StoreStatics::SelectedPin, 0);
  EXPECT_EQ(StoreStatics::SelectedBg, 0);
  EXPECT_EQ(StartUpStatics::firstcount, 0);
  // This default is "1", so a reset that merely emptied the strings would fail here.
  EXPECT_EQ(Constantss::adsRemoteConfigStatus, "1");
  EXPECT_FALSE(Constantss::isAdPlaying);
  EXPECT_TRUE(Constantss::showInterstitial);
}

// A layer's launch record as its header would declare it, start values written once, and a
// game name for one of its values.
struct LayerLaunch {
  int32_t count = 5;
  std::string name = "start";
};
// Defining the record is all a layer does: ResetProcessState is never handed it, yet must restore
// it.
inline process::Launch<LayerLaunch> layerLaunch;
struct Layer {
  // Refers into the record, so the reset has to assign the value in place for this name to see it.
  // constinit makes the compiler reject a binding that would have to wait for run-time
  // initialisation, whose order between source files is not fixed.
  static constinit inline int32_t& count = layerLaunch.count;
  static inline int resets = 0;
};
inline const process::OnReset kLayerReset{[] { ++Layer::resets; }};

TEST(ProcessState, GivesEachRecordAFreshValueAndRunsEachReset) {
  EXPECT_EQ(Layer::count, 5);
  Layer::count = -1;
  layerLaunch.name = "changed";
  // Other tests in this process also call ResetProcessState, so the count is compared with its
  // value now, not with 0.
  const int before = Layer::resets;
  ResetProcessState();
  EXPECT_EQ(Layer::count, 5);
  EXPECT_EQ(layerLaunch.name, "start");
  EXPECT_EQ(Layer::resets, before + 1);
  Layer::count = 9;
  ResetProcessState();  // and again: the start values are kept, not used up
  EXPECT_EQ(Layer::count, 5);
}

// Every way the balance changes holds it inside 32 bits, and returns what it stored.
TEST(CoinBalance, EveryChangeStaysInside32Bits) {
  test::TestDriver driver;
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* what;
    int32_t start;
    // A plain function pointer is enough because the lambdas below capture nothing, which lets the
    // cases sit in a table.
    int32_t (*change)();
    int32_t expected;
  };
  for (const Case& c : {
           // The two large cases leave the 32-bit range: kMax - 5 + 24 is 19 too high, and
           // doubling kMax / 2 + 10 gives 2147483666 against a limit of 2147483647. The doubling
           // is done in 64 bits so that it reaches Set intact and is cut to the limit there.
           Case{"a reward", 100, [] { return CoinBalance::Add(24); }, 124},
           Case{"a reward over the top", kMax - 5, [] { return CoinBalance::Add(24); }, kMax},
           Case{"a doubled balance", kMax / 2 + 10, [] { return CoinBalance::Set(2 * int64_t{kMax / 2 + 10}); }, kMax},
           Case{"the first-run grant", 0, [] { return CoinBalance::Set(250); }, 250},
           Case{"a price", 300,
                [] {
                  const eng::PrefsBatch purchase;
                  return CoinBalance::Spend(120, purchase);
                },
                180},
       }) {
    // Writes the key directly, so each change must start from the stored value and not from a
    // balance remembered from the previous case.
    eng::Prefs::SetInt(Keys::Coins, c.start);
    EXPECT_EQ(c.change(), c.expected) << c.what;
    EXPECT_EQ(CoinBalance::Balance(), c.expected) << c.what;
    EXPECT_EQ(eng::Prefs::GetInt(Keys::Coins, 0), c.expected) << c.what;
  }
  EXPECT_EQ(CoinBalance::Saturate(int64_t{kMax} * 4), kMax);
  // The lower end is 0, not the smallest 32-bit integer, because a balance cannot be negative.
  EXPECT_EQ(CoinBalance::Saturate(-int64_t{kMax} * 4), 0);
}

// A price reaches the disk with the item it paid for, never before it.
TEST(CoinBalance, ASpendCommitsWithItsPurchase) {
  test::TestDriver driver;
  // Set before the listener is attached, so the list below holds only what the purchase saves.
  eng::Prefs::SetInt(Keys::Coins, 500);
  std::vector<std::string> saved;
  eng::Prefs::SetSavedListener([&](const eng::Prefs::SavedValues& values) {
    for (const auto& [key, value] : values) saved.push_back(key);
  });
  {
    // The batch holds back both writes until it is destroyed at the closing brace, so item and
    // price are saved together. Spend is handed the batch that its price belongs to.
    const eng::PrefsBatch purchase;
    eng::Prefs::SetInt("RopeOwned3", 1);
    CoinBalance::Spend(200, purchase);
    EXPECT_TRUE(saved.empty()) << "nothing is on disk before the purchase ends";
  }
  // The listener holds a reference to a local vector and must be removed before that goes out of
  // scope.
  eng::Prefs::SetSavedListener(nullptr);
  EXPECT_EQ(saved, (std::vector<std::string>{"RopeOwned3", Keys::Coins}));
  EXPECT_EQ(CoinBalance::Balance(), 300);
}

// Three kinds of manager, one per rule.
struct Menu : eng::Component {
  // The static outlives the objects it points to. A Ref tests false once its object is destroyed,
  // so it can be checked where a raw pointer would dangle.
  static inline eng::Ref<Menu> Instance;
  // Only moves the reference; the older object goes on living.
  void Awake() override { instance::NewerReplaces(Instance, this); }
};
struct Shop : eng::Component {
  static inline eng::Ref<Shop> Instance;
  // Moves the reference, destroys the older object and marks the new one to be kept across scene
  // loads.
  void Awake() override { instance::NewerWins(Instance, this); }
};
struct Sound : eng::Component {
  static inline eng::Ref<Sound> Instance;
  // Leaves the reference alone and destroys the newcomer's own object.
  void Awake() override { instance::OlderStays(Instance, this); }
};

class InstanceRules : public ::testing::Test {
 protected:
  test::TestDriver driver;
  // The frame after the first lets it settle before the second is made, and the frame after the
  // second carries out the destruction its Awake may have asked for. One of the returned pointers
  // may therefore be dangling: compare it, but do not dereference it unless the rule keeps that
  // object.
  template <class T>
  std::pair<T*, T*> MakeTwo() {
    auto* a = eng::GameObject::Create("first")->AddComponent<T>();
    driver.Frame();
    auto* b = eng::GameObject::Create("second")->AddComponent<T>();
    driver.Frame();
    return {a, b};
  }
};

TEST_F(InstanceRules, NewerReplacesTheReferenceAndBothLive) {
  auto [a, b] = MakeTwo<Menu>();
  EXPECT_EQ(Menu::Instance.get(), b);
  // Looks the object up by name, which works whether or not it still exists.
  EXPECT_NE(driver.engine().Find("first"), nullptr);
}

TEST_F(InstanceRules, NewerWinsAndDestroysTheOlderObject) {
  auto [a, b] = MakeTwo<Shop>();
  EXPECT_EQ(Shop::Instance.get(), b);
  EXPECT_EQ(driver.engine().Find("first"), nullptr);
  // Here b is the survivor, so it can be dereferenced.
  EXPECT_TRUE(b->gameObject().dontDestroyOnLoad());
}

TEST_F(InstanceRules, OlderStaysAndTheNewerDestroysItself) {
  auto [a, b] = MakeTwo<Sound>();
  EXPECT_EQ(Sound::Instance.get(), a);
  EXPECT_EQ(driver.engine().Find("second"), nullptr);
  EXPECT_NE(driver.engine().Find("first"), nullptr);
}

}  // namespace
