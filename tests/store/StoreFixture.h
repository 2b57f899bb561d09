// A headless engine with a fresh save and the store built from the shipped catalogue.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "content/Scenes.h"
#include "foundation/Keys.h"
#include "foundation/ProcessState.h"
#include "foundation/SharedStatics.h"
#include "menus/BtnsHandler.h"
#include "menus/Store.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/support/TestDriver.h"

namespace storetest {

using Item = Store::SelectedItem;

// A reference that was never set counts as not shown.
inline bool Shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }

class StoreFixture : public ::testing::Test {
 protected:
  // Does not build the store, so a test can put coins into the save first. Until Build has run
  // there is no Store for the helpers that go through store().
  StoreFixture() {
    ResetProcessState();
    eng::Screen::SetSize(540, 960);
    content_.store = content::LoadStoreCatalogue(LE_CONTENT_DIR_FOR_TESTS);
  }

  Store& Build() {
    content::BuildStore(content_);
    return *Store::Instance;
  }
  Store& store() { return *Store::Instance; }
  // The frame after the switch lets the components run once with the panel on before the test
  // looks.
  void Open() {
    store().StorePanel->SetActive(true);
    driver_.Frame();
  }
  void Close() {
    store().StorePanel->SetActive(false);
    driver_.Frame();
  }

  static int Coins() { return eng::Prefs::GetInt(Keys::Coins, 0); }
  static void SetCoins(int c) { eng::Prefs::SetInt(Keys::Coins, c); }
  bool BuyShown() { return store().BuyBtn && store().BuyBtn->gameObject().activeSelf(); }
  // Empty both for a store without a price tag and for a tag with no text.
  std::string PriceShown() { return store().PriceTag ? store().PriceTag->text : ""; }

  const std::vector<int32_t>& Prices(Item c) {
    switch (c) {
      case Item::Rope: return store().RopePriceList;
      case Item::Pin: return store().PinsPriceList;
      case Item::Backs: return store().BacksPriceList;
    }
    // Reached by no named category; it is here because an enum can hold other values, and a
    // function returning a reference must return one.
    return store().RopePriceList;
  }
  const std::vector<eng::Ref<BtnsHandler>>& Buttons(Item c) {
    switch (c) {
      case Item::Rope: return store().RopeBtns;
      case Item::Pin: return store().PinButtons;
      case Item::Backs: return store().BackBtns;
    }
    return store().RopeBtns;
  }
  const std::string& Prefix(Item c) {
    switch (c) {
      case Item::Rope: return store().RopePref;
      case Item::Pin: return store().PinsPref;
      case Item::Backs: return store().BacksPref;
    }
    return store().RopePref;
  }
  // Reads the statics of Store, so unlike the helpers around it this works without a built store.
  static int32_t Equipped(Item c) {
    switch (c) {
      case Item::Rope: return Store::SelectedRope;
      case Item::Pin: return Store::SelectedPin;
      case Item::Backs: return Store::SelectedBg;
    }
    return -1;
  }
  // Writes ownership straight into the save, with no purchase and no coins spent. The key uses the
  // store's prefix, so call Build first.
  void Own(Item c, int item) { eng::Prefs::SetInt(Keys::Owned(Prefix(c), item), 1); }
  bool Owned(Item c, int item) { return eng::Prefs::GetInt(Keys::Owned(Prefix(c), item), 0) == 1; }
  /// The one button of a category whose mark `which` shows, or -1 (and -2 for several).
  int MarkedButton(Item c, eng::Ref<eng::GameObject> BtnsHandler::*which) {
    // Goes from -1 to the index of the first mark, then to -2 at the second and stays there: marks
    // on buttons 1 and 3 give -1, 1, -2.
    int found = -1;
    const auto& buttons = Buttons(c);
    for (size_t i = 0; i < buttons.size(); ++i)
      if (Shown((*buttons[i]).*which)) found = found == -1 ? static_cast<int>(i) : -2;
    return found;
  }

  test::TestDriver driver_;
  content::Content content_;
};

}  // namespace storetest
