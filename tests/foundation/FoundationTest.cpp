// Saved keys, shared statics and the three rules for which instance of a manager wins.
#include <gtest/gtest.h>

#include "foundation/Constantss.h"
#include "foundation/Instance.h"
#include "foundation/Keys.h"
#include "foundation/SharedStatics.h"
#include "platform/engine/Prefs.h"
#include "tests/support/TestDriver.h"

namespace {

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
  EXPECT_EQ(eng::Prefs::GetInt(Keys::UnlockLevel(1), 0), 0);
  EXPECT_EQ(eng::Prefs::GetInt(Keys::UnlockLevel(0), 0), 4);
}

TEST(Keys, OwnershipPrefixMustNotReachOtherKeys) {
  struct Case {
    const char* prefix;
    bool safe;
  };
  for (auto c : {Case{"RopeOwned", true}, Case{"PinOwned", true}, Case{"BoardOwned", true},
                 Case{"UnlockLevel", false}, Case{"Coins", false}, Case{"Rope7", false},
                 Case{"", false}, Case{"Coin", true}})
    EXPECT_EQ(Keys::IsSafeOwnershipPrefix(c.prefix), c.safe) << c.prefix;
}

TEST(SharedStatics, StartFromDefaultsAtEveryLaunch) {
  MainMenuStatics::LevelSelected = 7;
  StoreStatics::SelectedPin = 2;
  StartUpStatics::firstcount = 1;
  Constantss::isAdPlaying = true;
  ResetSharedStatics();
  EXPECT_EQ(MainMenuStatics::LevelSelected, 0);
  EXPECT_EQ(MainMenuStatics::ModeSelected, 0);
  EXPECT_EQ(StoreStatics::SelectedPin, 0);
  EXPECT_EQ(StartUpStatics::firstcount, 0);
  EXPECT_EQ(Constantss::adsRemoteConfigStatus, "1");
  EXPECT_FALSE(Constantss::isAdPlaying);
}

// Three kinds of manager, one per rule.
struct Menu : eng::Component {
  static inline eng::Ref<Menu> Instance;
  void Awake() override { instance::NewerReplaces(Instance, this); }
};
struct Shop : eng::Component {
  static inline eng::Ref<Shop> Instance;
  void Awake() override { instance::NewerWins(Instance, this); }
};
struct Sound : eng::Component {
  static inline eng::Ref<Sound> Instance;
  void Awake() override { instance::OlderStays(Instance, this); }
};

class InstanceRules : public ::testing::Test {
 protected:
  test::TestDriver driver;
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
  EXPECT_NE(driver.engine().Find("first"), nullptr);
}

TEST_F(InstanceRules, NewerWinsAndDestroysTheOlderObject) {
  auto [a, b] = MakeTwo<Shop>();
  EXPECT_EQ(Shop::Instance.get(), b);
  EXPECT_EQ(driver.engine().Find("first"), nullptr);
  EXPECT_TRUE(b->gameObject().dontDestroyOnLoad());
}

TEST_F(InstanceRules, OlderStaysAndTheNewerDestroysItself) {
  auto [a, b] = MakeTwo<Sound>();
  EXPECT_EQ(Sound::Instance.get(), a);
  EXPECT_EQ(driver.engine().Find("second"), nullptr);
  EXPECT_NE(driver.engine().Find("first"), nullptr);
}

}  // namespace
