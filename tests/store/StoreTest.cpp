// The store's own behaviour: opening, previews, purchases, tabs and the sample pieces.
#include "foundation/ProcessState.h"
#include "gameplay/PinsHandler.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/ScrollView.h"
#include "tests/store/StoreFixture.h"

namespace storetest {
namespace {

// Drives a store through tab clicks, item previews and purchases, and reads the results from the
// saved preferences, the static Selected numbers and the widgets. Previewing an owned item equips
// it; previewing another one only offers it, and buying makes it owned and equipped. A typical
// test calls Build(), sets coins or ownership, and then goes through Open() and a tab before
// choosing an item. Ownership lies in the preferences and outlives ResetProcessState(), while the
// equipped numbers go back to 0.
class StoreTest : public StoreFixture {};

// The store knows its sample pins only as SamplePin; on its stage they are the level's
// pin handlers.
std::vector<PinsHandler*> SamplePins(const Store& store) {
  std::vector<PinsHandler*> pins;
  for (const auto& pin : store.Pins) pins.push_back(dynamic_cast<PinsHandler*>(pin.get()));
  // These are EXPECTs because gtest's ASSERT macros return without a value, which a function
  // returning a vector does not allow.
  EXPECT_FALSE(pins.empty());
  for (PinsHandler* pin : pins) EXPECT_NE(pin, nullptr);
  return pins;
}

// The enum values double as tab numbers: tests cast an Item to int and pass it to OnBtnClick().
const Item kCategories[] = {Item::Rope, Item::Pin, Item::Backs};

TEST_F(StoreTest, FreshInstallOwnsItemZeroAndOpensOnTheFreeRope) {
  Build();
  Open();
  for (Item c : kCategories) {
    EXPECT_TRUE(Owned(c, 0));
    // The key must be missing altogether, not merely hold zero.
    EXPECT_FALSE(eng::Prefs::HasKey(Keys::Owned(Prefix(c), 1)));
    const auto& buttons = Buttons(c);
    ASSERT_EQ(buttons.size(), Prices(c).size());
    EXPECT_FALSE(Shown(buttons[0]->PriceShow));
    // Starts at 1 because item 0 is owned from the start and shows no price.
    for (size_t i = 1; i < buttons.size(); ++i) {
      EXPECT_TRUE(Shown(buttons[i]->PriceShow)) << i;
      EXPECT_EQ(buttons[i]->PriceTag->text, std::to_string(Prices(c)[i]));
    }
    EXPECT_EQ(Equipped(c), 0);
    // The member pointer picks the mark to look for: Selected is on the equipped item,
    // CurrentObject on the one being previewed.
    EXPECT_EQ(MarkedButton(c, &BtnsHandler::Selected), 0);
  }
  EXPECT_EQ(store().CurrentItem, Item::Rope);
  EXPECT_EQ(store().CurrentNumber, 0);
  EXPECT_EQ(store().CurrentPref, store().RopePref);
  EXPECT_FALSE(BuyShown());
  EXPECT_EQ(MarkedButton(Item::Rope, &BtnsHandler::CurrentObject), 0);
  EXPECT_TRUE(store().BtnsAnim[0]->GetBool("Up"));
  EXPECT_FALSE(store().BtnsAnim[1]->GetBool("Up"));
}

TEST_F(StoreTest, PreviewEquipsOwnedItemsAndOffersTheOthers) {
  struct Case {
    Item category;
    int owned, notOwned;
  };
  // The item not owned lies above the owned one for ropes (5 after 2) and below it for pins (1
  // after 3) and boards (2 after 4), so the order of the numbers can't decide the result.
  for (const Case& k : {Case{Item::Rope, 2, 5}, Case{Item::Pin, 3, 1}, Case{Item::Backs, 4, 2}}) {
    SCOPED_TRACE(static_cast<int>(k.category));
    // Each round starts with nothing but item 0 equipped and with a newer store; the frame after
    // Build() lets the previous round's store go.
    ResetProcessState();
    Build();
    driver_.Frame();
    Own(k.category, k.owned);
    Open();
    store().OnBtnClick(static_cast<int>(k.category));

    store().OnButtonClickItem(k.owned);
    EXPECT_EQ(Equipped(k.category), k.owned);
    EXPECT_FALSE(BuyShown());

    store().OnButtonClickItem(k.notOwned);
    // The preview moves on while the equipped item stays, so the two marks end up on different
    // buttons.
    EXPECT_EQ(Equipped(k.category), k.owned);
    EXPECT_EQ(store().CurrentNumber, k.notOwned);
    EXPECT_TRUE(BuyShown());
    EXPECT_EQ(PriceShown(), std::to_string(Prices(k.category)[k.notOwned]));
    EXPECT_EQ(MarkedButton(k.category, &BtnsHandler::CurrentObject), k.notOwned);
    EXPECT_EQ(MarkedButton(k.category, &BtnsHandler::Selected), k.owned);
    Close();
  }
}

TEST_F(StoreTest, PreviewShowsTheItemOnTheSamples) {
  Build();
  Open();
  store().OnBtnClick(1);
  store().OnButtonClickItem(3);
  for (PinsHandler* pin : SamplePins(store())) {
    for (size_t v = 0; v < pin->AllPins.size(); ++v) EXPECT_EQ(pin->AllPins[v]->activeSelf(), v == 3u);
    EXPECT_EQ(pin->PinsAnim->currentState(), "Store");
  }
  store().OnBtnClick(2);
  store().OnButtonClickItem(5);
  // The board wears the catalogue's material itself, so pointers can be compared; the ropes get
  // copies.
  EXPECT_EQ(store().Base->sharedMaterial(), store().AllBaseMaterials[5]);
}

TEST_F(StoreTest, RopeSkinKeepsEachSampleRopesColour) {
  Build();
  Open();
  std::vector<glm::vec4> colours;
  for (auto& r : store().Ropes) colours.push_back(r->sharedMaterial()->GetColor());
  ASSERT_EQ(colours.size(), 3u);
  // If all sample ropes had one colour, a skin that painted them alike would go unnoticed.
  EXPECT_NE(colours[0], colours[1]);
  // Nothing is bought here: a preview alone dresses the samples. Skin 0 is left out because it is
  // already worn when the store opens.
  for (int skin = 1; skin < static_cast<int>(store().AllRopeMat.size()); ++skin) {
    store().OnButtonClickItem(skin);
    for (size_t i = 0; i < store().Ropes.size(); ++i) {
      const gfx::MaterialPtr m = store().Ropes[i]->sharedMaterial();
      EXPECT_EQ(m->look, store().AllRopeMat[skin]->look) << skin;
      EXPECT_EQ(m->GetColor(), colours[i]) << skin;
      EXPECT_NE(m, store().AllRopeMat[skin]);  // a copy: the catalogue's material keeps its colour
    }
  }
  EXPECT_EQ(store().AllRopeMat[1]->GetColor(), glm::vec4(1.0f));
}

// One attempt to buy. The balance is the price less shortBy, so 0 is just enough and 1 must be
// refused.
struct BuyCase {
  Item category;
  int item;
  int shortBy;  // coins fewer than the price
};

// Kept apart from StoreTest so that only these tests take a parameter.
class StoreBuyTest : public StoreFixture, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(StoreBuyTest, BuysWithExactlyThePriceAndRefusesOneCoinLess) {
  const BuyCase k = GetParam();
  Build();
  Open();
  const int price = Prices(k.category)[k.item];
  // For rope 3 at 500 coins, the two cases start with 500 and 499.
  SetCoins(price - k.shortBy);
  store().OnBtnClick(static_cast<int>(k.category));
  store().OnButtonClickItem(k.item);
  // Clears what opening and previewing logged, so a "Coins 0" found later comes from the purchase.
  eng::Debug::ClearCaptured();
  store().OnBuyBtnClick();
  const auto& button = Buttons(k.category)[k.item];
  if (k.shortBy == 0) {
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Owned(k.category, k.item));
    EXPECT_EQ(Equipped(k.category), k.item);
    EXPECT_FALSE(BuyShown());
    EXPECT_FALSE(Shown(button->PriceShow));  // hidden at purchase
    EXPECT_EQ(store().CoinsText->text, "0");
    EXPECT_FALSE(Shown(store().CoinsStorePanel));
    EXPECT_EQ(MarkedButton(k.category, &BtnsHandler::Selected), k.item);
    const auto log = eng::Debug::CapturedTexts();
    const bool logged = std::find(log.begin(), log.end(), "Coins 0") != log.end();
    // The comparison works both ways: a rope purchase must log the balance, and a pin or board
    // purchase must not.
    EXPECT_EQ(logged, k.category == Item::Rope);
  } else {
    EXPECT_TRUE(Shown(store().CoinsStorePanel));
    // A refusal must leave everything as it was: the balance, the missing ownership key, the
    // equipped item and the offer.
    EXPECT_EQ(Coins(), price - k.shortBy);
    EXPECT_FALSE(eng::Prefs::HasKey(Keys::Owned(Prefix(k.category), k.item)));
    EXPECT_EQ(Equipped(k.category), 0);
    EXPECT_TRUE(BuyShown());
    EXPECT_TRUE(Shown(button->PriceShow));
    store().CoinsPanelOff();
    EXPECT_FALSE(Shown(store().CoinsStorePanel));
  }
}

// Every category gets one case that can pay and one that is a coin short. No case uses item 0,
// which is owned already.
INSTANTIATE_TEST_SUITE_P(Store, StoreBuyTest,
                         ::testing::Values(BuyCase{Item::Rope, 3, 0}, BuyCase{Item::Rope, 3, 1},
                                           BuyCase{Item::Pin, 4, 0}, BuyCase{Item::Pin, 1, 1},
                                           BuyCase{Item::Backs, 5, 0}, BuyCase{Item::Backs, 2, 1}));

TEST_F(StoreTest, BoughtItemStaysOwnedWhenTheStoreIsBuiltAgain) {
  Build();
  Open();
  SetCoins(5000);
  store().OnBtnClick(2);
  store().OnButtonClickItem(3);
  store().OnBuyBtnClick();
  ResetProcessState();  // a relaunch: the equipped items go back to 0
  Build();
  driver_.Frame();
  Open();
  EXPECT_EQ(Store::SelectedBg, 0);
  EXPECT_FALSE(Shown(store().BackBtns[3]->PriceShow));
  // Board 2 was never bought, so its price must still show; hiding every price would not pass.
  EXPECT_TRUE(Shown(store().BackBtns[2]->PriceShow));
  store().OnBtnClick(2);
  store().OnButtonClickItem(3);
  // No coins are spent this time: the item is owned, so the preview alone equips it.
  EXPECT_EQ(Store::SelectedBg, 3);
  EXPECT_FALSE(BuyShown());
}

TEST_F(StoreTest, ANewerStoreKeepsTheSkinsEquipped) {
  Build();
  // Ownership is written directly, so the test needs neither coins nor a purchase.
  Own(Item::Pin, 2);
  Own(Item::Backs, 3);
  Open();
  store().OnBtnClick(1);
  store().OnButtonClickItem(2);
  store().OnBtnClick(2);
  store().OnButtonClickItem(3);
  Close();
  // There is no ResetProcessState() here, unlike in a relaunch, so the new store has to take over
  // the equipped numbers instead of starting from 0.
  Build();  // the main menu loaded again
  driver_.Frame();
  EXPECT_EQ(Store::SelectedPin, 2);
  EXPECT_EQ(Store::SelectedBg, 3);
  Open();
  // Checked again because opening previews a tab's equipped item and could overwrite the numbers.
  EXPECT_EQ(Store::SelectedPin, 2);
  EXPECT_EQ(Store::SelectedBg, 3);
  EXPECT_EQ(store().Base->sharedMaterial(), store().AllBaseMaterials[3]);
  for (PinsHandler* pin : SamplePins(store())) EXPECT_TRUE(pin->AllPins[2]->activeSelf());
}

TEST_F(StoreTest, OpeningATabPreviewsItsEquippedItem) {
  Build();
  Own(Item::Pin, 2);
  Open();
  store().OnBtnClick(1);
  store().OnButtonClickItem(2);
  // Pin 4 is not owned, so pin 2 stays equipped. Going to the ropes and back must drop the preview
  // of 4 and return to 2.
  store().OnButtonClickItem(4);
  EXPECT_TRUE(BuyShown());
  store().OnBtnClick(0);
  store().OnBtnClick(1);
  EXPECT_EQ(store().CurrentNumber, 2);
  EXPECT_EQ(store().CurrentPin, 2);
  EXPECT_FALSE(BuyShown());
  EXPECT_EQ(MarkedButton(Item::Pin, &BtnsHandler::CurrentObject), 2);

  // A board not owned previewed, the store left and opened again: the rope tab, no offer.
  store().OnBtnClick(2);
  store().OnButtonClickItem(4);
  EXPECT_TRUE(BuyShown());
  Close();
  Open();
  EXPECT_EQ(store().CurrentItem, Item::Rope);
  EXPECT_FALSE(BuyShown());
}

TEST_F(StoreTest, TabSlidesTheListsRaisesItsButtonAndScrollsToTheTop) {
  Build();
  Open();
  // Puts every list at the bottom, so the 1.0 found later is the work of the tab click and not the
  // starting value.
  for (auto& list : store().AllRects) list->SetVerticalNormalizedPosition(0.0f);
  store().OnBtnClick(2);
  // Gives the panel time to finish its slide before its position is compared.
  driver_.Seconds(1.05);
  const glm::vec3 at = store().Panel->transform().position();
  const glm::vec3 want = store().PanelPos[2]->transform().position();
  EXPECT_NEAR(at.x, want.x, 1e-3f);
  EXPECT_NEAR(at.y, want.y, 1e-3f);
  for (auto& list : store().AllRects) EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);
  for (int tab = 0; tab < 3; ++tab) EXPECT_EQ(store().BtnsAnim[tab]->GetBool("Up"), tab == 2);
  // The "Up" flag shows what the store asked for; the state shows that the animator has followed
  // it.
  EXPECT_EQ(store().BtnsAnim[2]->currentState(), "UpOn");
  EXPECT_EQ(store().BtnsAnim[0]->currentState(), "UpOff");
}

TEST_F(StoreTest, RapidPreviewsLeaveTheBoardWhereItWas) {
  Build();
  Open();
  driver_.Seconds(1.2);  // the opening shakes are over
  eng::Transform& board = store().Base->transform();
  // Read only now, since a position taken during a shake would be a wrong target for the checks at
  // the end.
  const glm::vec3 rest = board.localPosition(), size = board.localScale();
  for (int i = 1; i <= 4; ++i) {
    store().OnButtonClickItem(i);  // each rope preview shakes the board's position
    // Far less than the 1.2 seconds given to settle, so the next preview comes early. If a shake
    // took a displaced board for its resting place, the error would grow with each one.
    driver_.Seconds(0.23);
  }
  store().OnBtnClick(2);
  for (int i = 1; i <= 4; ++i) {
    store().OnButtonClickItem(i);  // each board preview shakes its scale
    driver_.Seconds(0.23);
  }
  driver_.Seconds(1.2);
  EXPECT_NEAR(glm::length(board.localPosition() - rest), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(board.localScale() - size), 0.0f, 1e-5f);
}

TEST_F(StoreTest, ButtonsDriveTheStore) {
  Build();
  Open();
  SetCoins(100000);
  // Goes through the Button components rather than the store's methods, so the wiring between them
  // is tested as well.
  store().BtnsAnim[1]->gameObject().GetComponent<ui::Button>()->Click();
  EXPECT_EQ(store().CurrentItem, Item::Pin);
  store().PinButtons[2]->gameObject().GetComponent<ui::Button>()->Click();
  EXPECT_EQ(store().CurrentNumber, 2);
  store().BuyBtn->Click();
  EXPECT_EQ(Store::SelectedPin, 2);
  EXPECT_EQ(Coins(), 100000 - store().PinsPriceList[2]);
}

}  // namespace
}  // namespace storetest
