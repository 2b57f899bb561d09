// The skin store's behaviour (see Store.h): opening sequence, tabs, previews, purchases.
#include "menus/Store.h"

#include "foundation/CoinBalance.h"
#include "foundation/Instance.h"
#include "foundation/Keys.h"
#include "menus/BtnsHandler.h"
#include "menus/MainMenu.h"
#include "menus/SamplePin.h"
#include "menus/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/ScrollTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace {

// Matches the three values of SelectedItem, 0 to 2, so a tab number that passes the check in
// OnBtnClick can be cast to the enum.
constexpr int kTabs = 3;

bool Owns(const std::string& prefix, int32_t item) { return eng::Prefs::GetInt(Keys::Owned(prefix, item), 0) == 1; }

template <class T>
bool InRange(const std::vector<T>& list, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < list.size();
}

}  // namespace

void Store::Awake() {
  instance::NewerWins(Instance, this);
  // A store made later (the menu loaded again) previews what is equipped: starting from
  // item 0 would make its opening sequence equip pin 0 and board 0 again.
  CurrentRope = SelectedRope;
  CurrentPin = SelectedPin;
  CurrentBgs = SelectedBg;
}

void Store::OnEnable() { OpeningSequence(); }

void Store::CallEnable() { OpeningSequence(); }

void Store::OpeningSequence() {
  // Item 0 of each category is free. The flags must be stored before OnBtnClick below, because the
  // ownership check reads them: on a first run, rope 0 would otherwise be offered for sale instead
  // of being equipped.
  eng::Prefs::SetInt(Keys::Owned(RopePref, 0), 1);
  eng::Prefs::SetInt(Keys::Owned(PinsPref, 0), 1);
  eng::Prefs::SetInt(Keys::Owned(BacksPref, 0), 1);
  // Making ropes the active tab first means the SetPin and SetBacks calls below refresh their
  // samples and marks but leave the shared buy button to the rope.
  OnBtnClick(0);
  Rope_UnClockCheck();
  Pin_UnClockCheck();
  Backs_UnClockCheck();
  SetRope();
  SetPin();
  SetBacks();
  UpdateCoins();
  if (SoundManager::Instance) SoundManager::Instance->SetBgSound(SoundManager::Instance->StP);
}

void Store::OnBtnClick(int Number) {
  if (Number < 0 || Number >= kTabs) return;  // only the three tab buttons call this
  if (Panel && InRange(PanelPos, Number) && PanelPos[Number])
    tween::DoMove(Panel->transform(), PanelPos[Number]->transform().position(), 1.0f);
  for (auto& list : AllRects)
    if (list) tween::DoVerticalNormalizedPos(*list, 1.0f, 0.5f);

  // The tab has to be set before OnButtonClickItem runs, since that call picks its category from
  // CurrentItem.
  CurrentItem = static_cast<SelectedItem>(Number);
  switch (CurrentItem) {
    case SelectedItem::Rope:
      CurrentPref = RopePref;
      CurrentNumber = CurrentRope;
      // Returning to a tab previews the equipped item, so an unbought preview is dropped: with
      // rope 2 equipped and rope 5 being looked at, CurrentRope goes from 5 back to 2.
      OnButtonClickItem(SelectedRope);
      break;
    case SelectedItem::Pin:
      CurrentPref = PinsPref;
      CurrentNumber = CurrentPin;
      OnButtonClickItem(SelectedPin);
      break;
    case SelectedItem::Backs:
      CurrentPref = BacksPref;
      CurrentNumber = CurrentBgs;
      OnButtonClickItem(SelectedBg);
      break;
  }
  for (auto& tab : BtnsAnim)
    if (tab && tab->GetBool("Up")) tab->SetBool("Up", false);
  if (InRange(BtnsAnim, Number) && BtnsAnim[Number]) BtnsAnim[Number]->SetBool("Up", true);
  PlayNormalClick();
}

// Previews the item through its category's Set method, which also equips it when it is owned. The
// price list decides which ids exist; an id outside it leaves the preview as it was, and only the
// click sounds.
void Store::OnButtonClickItem(int ClickedId) {
  switch (CurrentItem) {
    case SelectedItem::Rope:
      if (!InRange(RopePriceList, ClickedId)) break;
      CurrentNumber = CurrentRope = ClickedId;
      SetRope();
      break;
    case SelectedItem::Pin:
      if (!InRange(PinsPriceList, ClickedId)) break;
      CurrentNumber = CurrentPin = ClickedId;
      SetPin();
      break;
    case SelectedItem::Backs:
      if (!InRange(BacksPriceList, ClickedId)) break;
      CurrentNumber = CurrentBgs = ClickedId;
      SetBacks();
      break;
  }
  PlayNormalClick();
}

// `equipped` refers to the category's Selected field, so previewing an owned item equips it at
// once, with no separate step. On the pin tab with pin 1 equipped, choosing unowned pin 4 leaves
// SelectedPin at 1 and offers pin 4 at its price; choosing owned pin 3 sets it to 3 and hides the
// buy button.
void Store::ApplyOwnership(SelectedItem category, const std::string& prefix, int32_t item,
                           const std::vector<int32_t>& prices, int32_t& equipped) {
  const bool owned = Owns(prefix, item);
  if (owned) equipped = item;
  // One buy button and price tag serve the three tabs, so a category that isn't active may update
  // its equipped item but must not touch them.
  if (category != CurrentItem || !BuyBtn) return;
  BuyBtn->gameObject().SetActive(!owned);
  if (!owned && PriceTag && InRange(prices, item)) PriceTag->text = std::to_string(prices[item]);
}

void Store::SetRope() {
  ApplyOwnership(SelectedItem::Rope, RopePref, CurrentRope, RopePriceList, SelectedRope);
  if (InRange(AllRopeMat, CurrentRope) && AllRopeMat[CurrentRope]) {
    for (auto& rope : Ropes) {
      if (!rope) continue;
      const gfx::MaterialPtr old = rope->sharedMaterial();
      const glm::vec4 colour = old ? old->GetColor() : glm::vec4(1.0f);
      // Each sample rope gets its own copy of the skin, because the ropes keep their own colours:
      // setting the colour on the list's material would tint every rope sharing it. The colour is
      // read from the old material before that is replaced, and is white if there was none.
      gfx::MaterialPtr skin = AllRopeMat[CurrentRope]->Copy();
      skin->SetColor(colour);
      rope->SetSharedMaterial(skin);
    }
  }
  RopeHighLighter();
  if (Base) {
    // A shake started mid-shake would take the displaced spot as its rest: end the old one.
    basePositionShake_.Kill(true);
    basePositionShake_ = tween::DoShakePosition(Base->transform(), 1.0f, 0.1f, 5, 90.0f, false, true);
  }
}

void Store::SetPin() {
  ApplyOwnership(SelectedItem::Pin, PinsPref, CurrentPin, PinsPriceList, SelectedPin);
  for (auto& pin : Pins)
    if (pin) pin->SetAllPinsInStore(CurrentPin);
  PinsHighLighter();
}

void Store::SetBacks() {
  ApplyOwnership(SelectedItem::Backs, BacksPref, CurrentBgs, BacksPriceList, SelectedBg);
  if (Base) {
    if (InRange(AllBaseMaterials, CurrentBgs)) Base->SetSharedMaterial(AllBaseMaterials[CurrentBgs]);
    baseScaleShake_.Kill(true);
    baseScaleShake_ = tween::DoShakeScale(Base->transform(), 1.0f, 0.3f, 5, 90.0f, true);
  }
  BacksHighLighter();
}

// Clears both marks on every button before setting them, so nothing stays lit from an earlier
// choice. When the previewed and equipped items are the same, that button carries both marks.
void Store::HighLight(const std::vector<eng::Ref<BtnsHandler>>& buttons, int32_t previewed, int32_t equipped) {
  for (auto& b : buttons) {
    if (!b) continue;
    eng::SetShown(b->CurrentObject, false);
    eng::SetShown(b->Selected, false);
  }
  if (InRange(buttons, previewed) && buttons[previewed]) eng::SetShown(buttons[previewed]->CurrentObject, true);
  if (InRange(buttons, equipped) && buttons[equipped]) eng::SetShown(buttons[equipped]->Selected, true);
}

void Store::RopeHighLighter() { HighLight(RopeBtns, CurrentRope, SelectedRope); }
void Store::PinsHighLighter() { HighLight(PinButtons, CurrentPin, SelectedPin); }
void Store::BacksHighLighter() { HighLight(BackBtns, CurrentBgs, SelectedBg); }

void Store::UnlockCheck(const std::vector<eng::Ref<BtnsHandler>>& buttons, const std::string& prefix,
                        const std::vector<int32_t>& prices) {
  // Starts at 1 because the opening sequence has already made item 0 owned.
  for (int32_t i = 1; i < static_cast<int32_t>(buttons.size()); ++i) {
    if (!buttons[i] || Owns(prefix, i)) continue;
    eng::SetShown(buttons[i]->PriceShow, true);
    if (buttons[i]->PriceTag && InRange(prices, i)) buttons[i]->PriceTag->text = std::to_string(prices[i]);
  }
}

void Store::Rope_UnClockCheck() { UnlockCheck(RopeBtns, RopePref, RopePriceList); }
void Store::Pin_UnClockCheck() { UnlockCheck(PinButtons, PinsPref, PinsPriceList); }
void Store::Backs_UnClockCheck() { UnlockCheck(BackBtns, BacksPref, BacksPriceList); }

void Store::OnBuyBtnClick() {
  const std::vector<int32_t>* prices = nullptr;
  const std::vector<eng::Ref<BtnsHandler>>* buttons = nullptr;
  switch (CurrentItem) {
    case SelectedItem::Rope:
      prices = &RopePriceList;
      buttons = &RopeBtns;
      break;
    case SelectedItem::Pin:
      prices = &PinsPriceList;
      buttons = &PinButtons;
      break;
    case SelectedItem::Backs:
      prices = &BacksPriceList;
      buttons = &BackBtns;
      break;
  }
  if (!prices || !InRange(*prices, CurrentNumber)) {
    PlayNormalClick();
    return;
  }
  const int32_t price = (*prices)[CurrentNumber];
  // A balance equal to the price is enough: 100 coins buy an item costing 100 and leave 0.
  if (CoinBalance::Balance() >= price) {
    const eng::PrefsBatch purchase;  // the item and its price reach the disk together
    // Ownership is written before the Set call below, which reads it back to equip the item and
    // hide the buy button.
    eng::Prefs::SetInt(Keys::Owned(CurrentPref, CurrentNumber), 1);
    switch (CurrentItem) {
      case SelectedItem::Rope:
        SetRope();
        Rope_UnClockCheck();
        break;
      case SelectedItem::Pin:
        SetPin();
        Pin_UnClockCheck();
        break;
      case SelectedItem::Backs:
        SetBacks();
        Backs_UnClockCheck();
        break;
    }
    // The badge check only ever shows badges; the bought item's badge must go now.
    if (InRange(*buttons, CurrentNumber) && (*buttons)[CurrentNumber])
      eng::SetShown((*buttons)[CurrentNumber]->PriceShow, false);
    const int32_t left = CoinBalance::Spend(price, purchase);
    if (CoinsText) CoinsText->text = std::to_string(left);
    if (CurrentItem == SelectedItem::Rope) eng::Debug::Log("Coins " + std::to_string(left));
    if (isMainMenu && MainMenu::Instance) MainMenu::Instance->UpdateCoins();
  } else {
    // Nothing is stored or spent on this path. CoinsPanelOff later closes the panel and brings the
    // menu's footer back.
    eng::SetShown(CoinsStorePanel, true);
    if (isMainMenu && MainMenu::Instance) eng::SetShown(MainMenu::Instance->Footer, false);
  }
  PlayNormalClick();
}

void Store::CoinsPanelOff() {
  eng::SetShown(CoinsStorePanel, false);
  if (isMainMenu && MainMenu::Instance) eng::SetShown(MainMenu::Instance->Footer, true);
  if (SoundManager::Instance) SoundManager::Instance->CloseBtn();
}

void Store::UpdateCoins() {
  if (CoinsText) CoinsText->text = std::to_string(CoinBalance::Balance());
}

void Store::InMainMenu() {
  isMainMenu = true;
  eng::SetShown(StoreFooter, false);
  eng::SetShown(StoreBackBtn, false);
}

void Store::InGamePlay() {
  isMainMenu = false;
  eng::SetShown(StoreFooter, true);
  eng::SetShown(StoreBackBtn, true);
}

void Store::StoreOnGP() { eng::SetShown(StorePanel, true); }

// An owned skin is equipped as soon as it is clicked, so the level is re-dressed on closing
// whether or not anything was bought. RedressLevel is tested first because calling an empty
// std::function throws.
void Store::StoreOff() {
  eng::SetShown(StorePanel, false);
  if (RedressLevel) RedressLevel();
}

void Store::PlayNormalClick() {
  if (SoundManager::Instance) SoundManager::Instance->NormalBtn();
}
