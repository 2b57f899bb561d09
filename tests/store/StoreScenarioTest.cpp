// The store through the game's own scenes: bought in the main menu, carried into a level,
// used there, and replaced by the menu's next store, with the equipped skins applied on
// the board, the ropes and the heads of the shipped levels.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "foundation/Keys.h"
#include "foundation/ProcessState.h"
#include "foundation/SharedStatics.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelController.h"
#include "gameplay/PinsHandler.h"
#include "menus/MainMenu.h"
#include "menus/Store.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "tests/support/TestDriver.h"

namespace {

const content::Content& Shipped() {
  static const content::Content c = content::LoadContent(LE_CONTENT_DIR_FOR_TESTS);
  return c;
}

class StoreScenario : public ::testing::Test {
 protected:
  StoreScenario() {
    ResetProcessState();
    eng::Screen::SetSize(540, 960);
    eng::Input::Reset();
    driver.engine().SetBuildList(content::BuildList(Shipped()));
  }
  void Load(const std::string& scene) {
    driver.engine().LoadScene(scene);
    driver.Frames(3);
  }
  static void Buy(int tab, int item) {
    Store& s = *Store::Instance;
    s.OnBtnClick(tab);
    s.OnButtonClickItem(item);
    s.BuyBtn->Click();
  }
  static gfx::Look RopeLook() {
    for (const auto& r : LevelController::instance->Ropes)
      if (r) return r->sharedMaterial()->look;
    return gfx::Look::Plain;
  }
  static void ExpectHeadsShow(int variant) {
    for (const auto& head : LevelController::instance->AllPins) {
      if (!head || head->PinLocked) continue;
      for (size_t v = 0; v < head->AllPins.size(); ++v)
        EXPECT_EQ(head->AllPins[v]->activeSelf(), static_cast<int>(v) == variant) << "variant " << v;
    }
  }

  test::TestDriver driver;
};

TEST_F(StoreScenario, SkinsBoughtInTheMenuAndInALevelDressTheLevel) {
  const content::Content& c = Shipped();
  Load("MainMenu");
  eng::Prefs::SetInt(Keys::Coins, 5000);
  const eng::Ref<Store> menuStore = Store::Instance;
  ASSERT_TRUE(menuStore);
  MainMenu::Instance->StoreOn();
  driver.Frame();
  Buy(0, 3);
  EXPECT_EQ(Store::SelectedRope, 3);
  EXPECT_EQ(MainMenu::Instance->Coins[0]->text, std::to_string(5000 - c.store.ropes.prices[3]));
  MainMenu::Instance->PlayBtn();  // back to the level map: the store's panel hides
  driver.Frame();
  EXPECT_FALSE(menuStore->StorePanel->activeSelf());

  MainMenu::LevelSelected = 0;
  Load("GamePlay");
  ASSERT_EQ(Store::Instance, menuStore);  // it came along
  EXPECT_FALSE(menuStore->isMainMenu);
  ASSERT_TRUE(LevelController::instance);
  EXPECT_EQ(RopeLook(), c.store.ropes.looks[3].look);

  GamePlayManager::instance->StoreInGp();
  driver.Frame();
  Buy(1, 1);
  Buy(2, 2);
  menuStore->StoreBackBtn->GetComponent<ui::Button>()->Click();
  driver.Frame();
  EXPECT_FALSE(menuStore->StorePanel->activeSelf());
  EXPECT_EQ(GamePlayManager::instance->BaseObject->sharedMaterial()->look, c.store.boards.looks[2].look);
  EXPECT_EQ(RopeLook(), c.store.ropes.looks[3].look);
  ExpectHeadsShow(1);
  const int left = 5000 - c.store.ropes.prices[3] - c.store.pins.prices[1] - c.store.boards.prices[2];
  EXPECT_EQ(eng::Prefs::GetInt(Keys::Coins, 0), left);

  // Home: the menu builds its store again, the newer one wins and the skins stay equipped.
  Load("MainMenu");
  EXPECT_FALSE(menuStore);
  ASSERT_TRUE(Store::Instance);
  EXPECT_TRUE(Store::Instance->isMainMenu);
  EXPECT_EQ(MainMenu::Instance->StorePanel, Store::Instance->StorePanel);
  EXPECT_EQ(Store::SelectedRope, 3);
  EXPECT_EQ(Store::SelectedPin, 1);
  EXPECT_EQ(Store::SelectedBg, 2);
}

// The player browses the store (a refused purchase's panel up) when the last rope goes: the
// store's coins show the win's reward at once, the complete panel closes the store and is on
// top, and Next opens the next level with no store over it. The store was made by the menu,
// so it lies beneath the level's screens only by their order, not by which came first.
TEST_F(StoreScenario, AWinWhileTheStoreIsOpenClosesItForTheCompletePanel) {
  Load("MainMenu");
  eng::Prefs::SetInt(Keys::Coins, 20);
  MainMenu::LevelSelected = 0;
  Load("GamePlay");
  GamePlayManager& gpm = *GamePlayManager::instance;
  Store& store = *Store::Instance;
  gpm.StoreInGp();
  driver.Frame();
  Buy(0, 3);  // too few coins
  ASSERT_TRUE(store.CoinsStorePanel->activeSelf());

  const int before = eng::Prefs::GetInt(Keys::Coins, 0);
  gpm.LevelComplate();
  driver.Frame();
  const int after = eng::Prefs::GetInt(Keys::Coins, 0);
  ASSERT_GE(after, before + gpm.LevelRewardInt);
  EXPECT_EQ(store.CoinsText->text, std::to_string(after)) << "the store's coins miss the win";
  driver.Seconds(2.2);
  ASSERT_TRUE(gpm.CompletePanel->activeInHierarchy());
  EXPECT_FALSE(store.StorePanel->activeSelf());
  EXPECT_FALSE(store.CoinsStorePanel->activeSelf());
  eng::GameObject* next = nullptr;
  for (eng::GameObject* o : driver.engine().AllObjects())
    if (o->name() == "NextBtn" && o->activeInHierarchy()) next = o;
  ASSERT_TRUE(next);
  const ui::Graphic* hit = ui::UISystem::Get().HitTest(next->GetComponent<ui::RectTransform>()->screenRect().center());
  bool onNext = false;
  for (const eng::Transform* t = hit ? &hit->gameObject().transform() : nullptr; t; t = t->parent())
    onNext = onNext || &t->gameObject() == next;
  EXPECT_TRUE(onNext) << "Next lies under " << (hit ? hit->gameObject().name() : "nothing");

  gpm.NextLevel();
  for (int i = 0; i < 600 && GamePlayManager::instance.get() == &gpm; ++i) driver.Frame();
  ASSERT_TRUE(GamePlayManager::instance);
  ASSERT_NE(GamePlayManager::instance.get(), &gpm);
  driver.Frames(3);
  EXPECT_FALSE(Store::Instance->StorePanel->activeSelf()) << "the next level starts under the store";
}

}  // namespace
