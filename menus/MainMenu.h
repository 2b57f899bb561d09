// The main-menu controller: which of its panels is visible, the footer highlight, the
// first-run balances and their labels, and the menu's buttons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SharedStatics.h"
#include "menus/MenusLaunch.h"
#include "menus/PanelType.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class MainMenu : public eng::Component, public MainMenuStatics {
 public:
  /// The live controller; a newer one replaces the reference.
  static constinit inline eng::Ref<MainMenu>& Instance = menus::launch.mainMenu;

  PanelType CurrentPanel = PanelType::None;

  // Panels.
  eng::Ref<eng::GameObject> MMPanel;  ///< home panel; the rule only ever hides it
  eng::Ref<eng::GameObject> LSPanel;  ///< level map
  eng::Ref<eng::GameObject> ExitPanel;
  eng::Ref<eng::GameObject> SetPanel;
  eng::Ref<eng::GameObject> StorePanel;  ///< replaced by the store's own panel when a store exists
  eng::Ref<eng::GameObject> LoadingPanel;
  eng::Ref<eng::GameObject> ChallengePanel;
  /// Hidden while the settings panel (or the store's too-few-coins panel) is open.
  eng::Ref<eng::GameObject> Footer;

  std::vector<eng::Ref<ui::Text>> Coins;     ///< every coin-balance label
  std::vector<eng::Ref<ui::Text>> Diamonds;  ///< every diamond-balance label
  int32_t InitialCoins = 0;                  ///< written on the first run
  int32_t InitialDiamonds = 0;

  std::vector<eng::Ref<ui::Button>> FooterBtns;
  std::vector<eng::Ref<eng::GameObject>> BtnDesc;  ///< one caption per footer button
  ui::SpritePtr SimpleBtn;                         ///< normal look of a footer button
  ui::SpritePtr SelectedBtn;                       ///< highlighted look

  std::string PrivacyURL;  ///< the privacy-policy page

  void PanelOn();
  void PlayBtn();
  void Setting();
  void SettingSave();
  void Exit();
  void ExitYes();
  void ExitNo();
  void StoreOn();
  void ChallengesOn();
  void PrivacyPolicy();
  void MoreGames();
  void SetHighLighter(int num);
  void UpdateCoins();
  void UpdateDiamonds();

  PanelType prePanel() const { return PrePanel; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  PanelType PrePanel = PanelType::None;
};
