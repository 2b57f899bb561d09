// A purchase writes the item and then the balance. A game killed right after the item
// reached the disk must find the item paid for after the restart (or not bought at all),
// never owned for free.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/Scenes.h"
#include "foundation/Keys.h"
#include "foundation/ProcessState.h"
#include "menus/Store.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "tests/support/Env.h"
#include "tests/support/TestDriver.h"

namespace {

constexpr int32_t kCoins = 1000;

// In a child process: opens the store on `dir`, buys item 1 of category `tab`, and dies the
// moment the item's ownership is reported on disk, as a kill at that instant would leave it.
[[noreturn]] void BuyAndDie(const std::string& dir, int tab, const std::string& itemKey) {
  ResetProcessState();
  eng::Debug::SetLogEnabled(false);
  content::Content c;
  c.store = content::LoadStoreCatalogue(test::ContentDir());
  eng::Prefs::Open(dir);
  eng::Prefs::SetInt(Keys::Coins, kCoins);
  {
    eng::Engine engine;
    content::BuildStore(c);
    Store& store = *Store::Instance;
    store.StorePanel->SetActive(true);
    engine.Step(1.0 / 60.0);
    eng::Prefs::SetSavedListener([itemKey](const eng::Prefs::SavedValues& saved) {
      for (const auto& [key, value] : saved)
        if (key == itemKey) _exit(0);
    });
    store.OnBtnClick(tab);
    store.OnButtonClickItem(1);
    store.OnBuyBtnClick();
  }
  _exit(3);  // the purchase never reported its item
}

struct Category {
  const char* name;
  int tab;
};

void PrintTo(const Category& c, std::ostream* os) { *os << c.name; }

class PurchaseKill : public ::testing::TestWithParam<Category> {};

TEST_P(PurchaseKill, AnItemOnDiskIsPaidFor) {
  const content::StoreCatalogue catalogue = content::LoadStoreCatalogue(test::ContentDir());
  const auto& [prefix, price] = GetParam().tab == 0   ? std::pair{catalogue.ropes.prefix, catalogue.ropes.prices[1]}
                                : GetParam().tab == 1 ? std::pair{catalogue.pins.prefix, catalogue.pins.prices[1]}
                                                      : std::pair{catalogue.boards.prefix, catalogue.boards.prices[1]};
  ASSERT_LE(price, kCoins);
  const std::string itemKey = Keys::Owned(prefix, 1);
  test::TempDir dir;
  const pid_t pid = fork();
  if (pid == 0) BuyAndDie(dir.path() + "/save", GetParam().tab, itemKey);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child never saved " << itemKey;

  eng::PrefsStore save(dir.path() + "/save");
  ASSERT_EQ(save.GetInt(itemKey, 0), 1);
  EXPECT_EQ(save.GetInt(Keys::Coins, 0), kCoins - price) << "the item is owned, so its price is paid";
}

INSTANTIATE_TEST_SUITE_P(Store, PurchaseKill,
                         ::testing::Values(Category{"Rope", 0}, Category{"Pin", 1}, Category{"Board", 2}),
                         [](const ::testing::TestParamInfo<Category>& i) { return std::string(i.param.name); });

// The batch itself: a kill inside one loses all its writes, nested batches commit with the
// outermost, and the listener hears of the writes only once they are on disk.
TEST(PrefsBatchKill, AKillInsideABatchLosesAllOfItsWrites) {
  test::TempDir dir;
  const pid_t pid = fork();
  if (pid == 0) {
    eng::Prefs::Open(dir.path());
    eng::Prefs::SetInt("Before", 1);
    const eng::PrefsBatch outer;
    eng::Prefs::SetInt("A", 1);
    {
      const eng::PrefsBatch inner;
      eng::Prefs::SetInt("B", 2);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  eng::PrefsStore save(dir.path());
  EXPECT_EQ(save.GetInt("Before", 0), 1);
  EXPECT_FALSE(save.HasKey("A"));
  EXPECT_FALSE(save.HasKey("B"));
}

TEST(PrefsBatchKill, TheListenerHearsEachWriteOnceTheBatchIsOnDisk) {
  test::TempDir dir;
  eng::Prefs::Open(dir.path());
  std::vector<std::string> heard;
  std::vector<size_t> commits;
  eng::Prefs::SetSavedListener([&](const eng::Prefs::SavedValues& saved) {
    for (const auto& [key, value] : saved) heard.push_back(key);
    commits.push_back(saved.size());
  });
  {
    const eng::PrefsBatch batch;
    eng::Prefs::SetInt("A", 1);
    eng::Prefs::SetInt("B", 2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(eng::Prefs::GetInt("B", 0), 2) << "reads see the batch's writes at once";
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"A", "B"}));
  eng::Prefs::SetInt("C", 3);
  EXPECT_EQ(heard.back(), "C");
  EXPECT_EQ(commits, (std::vector<size_t>{2, 1})) << "a batch is heard in one call, as it reached the disk";
  eng::Prefs::SetSavedListener(nullptr);
  eng::Prefs::Close();
  eng::PrefsStore save(dir.path());
  EXPECT_EQ(save.GetInt("A", 0) + save.GetInt("B", 0) + save.GetInt("C", 0), 6);
}

}  // namespace
