// The skin store: rope, pin and board skins for coins, with tabs, item lists, a preview on
// sample ropes, pins and a board, and a buy button. One store serves the main menu and the
// level scene; its object survives scene loads and a newer store replaces an older one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/SharedStatics.h"
#include "menus/MenusLaunch.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"

namespace anim {
class Animator;
}
namespace gfx {
class MeshRenderer;
}
namespace ui {
class Button;
class ScrollView;
class Text;
}  // namespace ui
class BtnsHandler;
class SamplePin;

class Store : public eng::Component, public StoreStatics {
 public:
  /// Store category, also the tab index.
  enum class SelectedItem : int32_t { Rope = 0, Pin = 1, Backs = 2 };

  /// The live store; empty when none exists.
  static constinit inline eng::Ref<Store>& Instance = menus::launch.store;

  bool isMainMenu = true;  ///< serving the main menu (true) or the level scene (false)
  eng::Ref<eng::GameObject> StorePanel;
  /// Slides to the anchor of the chosen tab (local position of PanelPos[tab]).
  eng::Ref<eng::GameObject> Panel;
  std::vector<eng::Ref<eng::GameObject>> PanelPos;  ///< one anchor per tab
  std::vector<eng::Ref<anim::Animator>> BtnsAnim;   ///< one per tab; bool "Up" raises it
  std::vector<eng::Ref<ui::ScrollView>> AllRects;   ///< item lists, scrolled to the top on a tab
  eng::Ref<ui::Text> CoinsText;
  eng::Ref<eng::GameObject> StoreFooter;   ///< shown only in the level scene
  eng::Ref<eng::GameObject> StoreBackBtn;  ///< shown only in the level scene

  SelectedItem CurrentItem = SelectedItem::Rope;  ///< active tab
  std::string CurrentPref;                        ///< key prefix of the active tab
  int32_t CurrentNumber = 0;                      ///< previewed item of the active tab

  eng::Ref<eng::GameObject> CoinsStorePanel;  ///< "too few coins"
  eng::Ref<ui::Button> BuyBtn;
  eng::Ref<ui::Text> PriceTag;

  // Ropes. Item i is index i of every list here and of the level scene's RopeMaterials.
  std::vector<int32_t> RopePriceList;
  std::vector<eng::Ref<BtnsHandler>> RopeBtns;
  std::string RopePref;
  std::vector<eng::Ref<gfx::MeshRenderer>> Ropes;  ///< sample ropes
  std::vector<gfx::MaterialPtr> AllRopeMat;
  int32_t CurrentRope = 0;

  // Pins.
  std::vector<int32_t> PinsPriceList;
  std::vector<eng::Ref<BtnsHandler>> PinButtons;
  std::vector<eng::Ref<SamplePin>> Pins;  ///< sample pins
  std::string PinsPref;
  int32_t CurrentPin = 0;

  // Backgrounds (the board).
  std::vector<int32_t> BacksPriceList;
  std::vector<eng::Ref<BtnsHandler>> BackBtns;
  eng::Ref<gfx::MeshRenderer> Base;  ///< sample board
  std::vector<gfx::MaterialPtr> AllBaseMaterials;
  std::string BacksPref;
  int32_t CurrentBgs = 0;

  // Operations bound to buttons.
  void OnBtnClick(int Number);            ///< opens tab Number (0 ropes, 1 pins, 2 boards)
  void OnButtonClickItem(int ClickedId);  ///< previews an item of the active tab
  void OnBuyBtnClick();
  void CoinsPanelOff();

  void SetRope();
  void SetPin();
  void SetBacks();
  void RopeHighLighter();
  void PinsHighLighter();
  void BacksHighLighter();
  void Rope_UnClockCheck();
  void Pin_UnClockCheck();
  void Backs_UnClockCheck();
  void UpdateCoins();
  /// Runs the opening sequence again.
  void CallEnable();

  void InMainMenu();  ///< called by the main menu when it becomes active
  void InGamePlay();  ///< called by the level scene when it starts
  void StoreOnGP();   ///< level scene: shows the store
  void StoreOff();    ///< level scene: hides it and re-dresses the level

  /// Re-applies the board, pins and ropes of the level this store serves; handed over by
  /// content when it builds a level scene, and left empty elsewhere.
  std::function<void()> RedressLevel;

  void Awake() override;
  void OnEnable() override;

 private:
  void OpeningSequence();
  /// Ownership check shared by SetRope, SetPin and SetBacks.
  void ApplyOwnership(SelectedItem category, const std::string& prefix, int32_t item,
                      const std::vector<int32_t>& prices, int32_t& equipped);
  void HighLight(const std::vector<eng::Ref<BtnsHandler>>& buttons, int32_t previewed, int32_t equipped);
  void UnlockCheck(const std::vector<eng::Ref<BtnsHandler>>& buttons, const std::string& prefix,
                   const std::vector<int32_t>& prices);
  void PlayNormalClick();

  tween::Handle basePositionShake_, baseScaleShake_;
};
