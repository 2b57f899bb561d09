// Scene 2, "MainMenu": the level map with its counters and footer, the settings, exit,
// challenges and store panels, the loading panel that leads to "GamePlay", and MainMenu.
#include "content/AdsObjects.h"
#include "content/LevelMap.h"
#include "content/LoadingPanel.h"
#include "content/MenuPanels.h"
#include "content/RewardPanels.h"
#include "content/Scenes.h"
#include "content/SettingsPanel.h"
#include "content/StoreAttach.h"
#include "content/Theme.h"
#include "menus/MainMenu.h"

namespace content {

namespace {

void AddFooterTo(const ui::Node& canvas, MainMenu* menu) {
  auto open = [menu](void (MainMenu::*op)(), int highlight) {
    return Call(menu, [op, highlight](MainMenu& m) {
      (m.*op)();
      if (highlight >= 0) m.SetHighLighter(highlight);
    });
  };
  const Footer footer =
      AddFooter(canvas, {
                            {"FooterStore", "Store", ui::Icon::Cart, open(&MainMenu::StoreOn, 0)},
                            {"FooterGoals", "Goals", ui::Icon::Trophy, open(&MainMenu::ChallengesOn, 1)},
                            {"FooterLevels", "Levels", ui::Icon::Home, open(&MainMenu::PlayBtn, 2)},
                            {"FooterSettings", "Settings", ui::Icon::Gear, open(&MainMenu::Setting, -1)},
                            {"FooterQuit", "Quit", ui::Icon::Exit, open(&MainMenu::Exit, -1)},
                        });
  menu->Footer = footer.bar.object();
  for (const ui::Node& b : footer.buttons) menu->FooterBtns.push_back(b.button());
  for (const ui::Node& c : footer.captions) menu->BtnDesc.push_back(c.object());
  menu->SimpleBtn = FooterSprite(false);
  menu->SelectedBtn = FooterSprite(true);
}

}  // namespace

void BuildMainMenuScene(const Content& c) {
  BuildSoundManager(c);  // the one from the splash stays; this serves a menu opened first
  BuildStore(c);
  PlaceAdsManager(c);  // on the menu's first load only: after consent, kept from then on

  eng::GameObject* controller = eng::GameObject::Create("MainMenu");
  auto* menu = controller->AddComponent<MainMenu>();
  menu->InitialCoins = c.game.InitialCoins;
  menu->InitialDiamonds = c.game.InitialDiamonds;
  menu->PrivacyURL = c.game.privacyUrl;

  ui::Node canvas = MakeScreenCanvas("MenuCanvas", 0);
  HideWhileStoreShows(AddBackdrop(canvas).object());  // the store's preview has its own sky
  menu->MMPanel = canvas.AddGroup("MMPanel").Active(false).object();
  menu->LSPanel = &AddLevelMap(canvas, LevelMapFor(c.levels))->gameObject();
  menu->ChallengePanel = AddChallengePanel(canvas).object();
  menu->StorePanel = AddStorePlaceholder(canvas).object();
  const auto [coins, diamonds] = AddCounterBar(canvas);
  menu->Coins.push_back(coins.text());
  menu->Diamonds.push_back(diamonds.text());
  AddFooterTo(canvas, menu);

  ui::Node modals = MakeScreenCanvas("MenuModals", 10);
  menu->SetPanel = BuildSettingsPanel(modals, c, Call(menu, &MainMenu::SettingSave)).modal.root.object();
  menu->ExitPanel = AddExitPanel(modals, menu).root.object();
  AddDoubleCoinsOffer(coins, modals);

  LoadingSettings loading;
  loading.nextScene = "GamePlay";
  loading.caption = "Loading level...";
  menu->LoadingPanel = &BuildLoadingPanel(loading)->gameObject();
}

}  // namespace content
