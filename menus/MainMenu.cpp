// MainMenu: the visibility rule, the buttons, the footer highlight and the balances.
#include "menus/MainMenu.h"

#include <initializer_list>

#include "ads/GameAnalytics.h"
#include "foundation/CoinBalance.h"
#include "foundation/Instance.h"
#include "foundation/Keys.h"
#include "menus/SoundManager.h"
#include "menus/Store.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Image.h"

namespace {
using Panel = eng::Ref<eng::GameObject>;

// A panel named in neither argument keeps its state, so a dialog can open over the panel already
// showing.
void ShowThenHide(const Panel& shown, std::initializer_list<const Panel*> hidden) {
  eng::SetShown(shown, true);
  for (const Panel* p : hidden) eng::SetShown(*p, false);
}

// Does nothing when there is no SoundManager, so the buttons work without sound.
template <class Fn>
void WithSound(Fn fn) {
  if (SoundManager::Instance) fn(*SoundManager::Instance);
}
void Normal() {
  WithSound([](SoundManager& s) { s.NormalBtn(); });
}
}  // namespace

void MainMenu::PanelOn() {
  switch (CurrentPanel) {
    // None and MainMenu give the same view as LevelSelection: LSPanel is shown and MMPanel hidden.
    case PanelType::None:
    case PanelType::MainMenu:
    case PanelType::LevelSelection:
      ShowThenHide(LSPanel, {&MMPanel, &ExitPanel, &SetPanel, &StorePanel, &ChallengePanel});
      break;
    case PanelType::Loading:
      ShowThenHide(LoadingPanel, {&LSPanel, &MMPanel, &ExitPanel, &SetPanel, &StorePanel, &ChallengePanel});
      break;
    // The menu, level and challenge panels are not listed, so whichever was open stays open behind
    // the exit dialog.
    case PanelType::Exit: ShowThenHide(ExitPanel, {&SetPanel, &StorePanel}); break;
    case PanelType::Setting: ShowThenHide(SetPanel, {&ExitPanel, &StorePanel, &ChallengePanel}); break;
    case PanelType::Store:
      ShowThenHide(StorePanel, {&MMPanel, &ExitPanel, &SetPanel, &LSPanel, &ChallengePanel});
      break;
    case PanelType::Challenges: ShowThenHide(ChallengePanel, {&ExitPanel, &LSPanel, &SetPanel, &StorePanel}); break;
    default: break;  // 7 and anything above 8 change nothing
  }
}

void MainMenu::PlayBtn() {
  CurrentPanel = PanelType::LevelSelection;
  PanelOn();
  WithSound([](SoundManager& s) { s.BtnClick(s.PlayS); });
}

void MainMenu::Setting() {
  // Saved before CurrentPanel is overwritten, since SettingSave returns to this value. Exit and
  // ExitNo use the same field in the same way.
  PrePanel = CurrentPanel;
  CurrentPanel = PanelType::Setting;
  PanelOn();
  eng::SetShown(Footer, false);
  Normal();
}

void MainMenu::SettingSave() {
  // Showing the earlier panel again is also what hides the settings: from LevelSelection, PanelOn
  // shows LSPanel and hides SetPanel.
  CurrentPanel = PrePanel;
  PanelOn();
  eng::SetShown(Footer, true);
  WithSound([](SoundManager& s) { s.CloseBtn(); });
}

void MainMenu::Exit() {
  PrePanel = CurrentPanel;
  CurrentPanel = PanelType::Exit;
  PanelOn();
  Normal();
}

void MainMenu::ExitYes() {
  eng::Application::Quit();
  Normal();
}

void MainMenu::ExitNo() {
  CurrentPanel = PrePanel;
  PanelOn();
  Normal();
}

void MainMenu::StoreOn() {
  CurrentPanel = PanelType::Store;
  PanelOn();
  Normal();
}

void MainMenu::ChallengesOn() {
  CurrentPanel = PanelType::Challenges;
  PanelOn();
  Normal();
}

void MainMenu::PrivacyPolicy() {
  eng::Application::OpenURL(PrivacyURL);
  Normal();
}

void MainMenu::MoreGames() {}

// Resets every footer button and its description, then marks button `num`, so at most one is
// marked. An index out of range, such as -1, leaves them all plain.
void MainMenu::SetHighLighter(int num) {
  auto look = [](const eng::Ref<ui::Button>& btn, const ui::SpritePtr& sprite) {
    if (!btn) return;
    if (auto* image = btn->gameObject().GetComponent<ui::Image>()) {
      image->SetSprite(sprite);
      // The image takes the size of the sprite just set; without this it would keep the size used
      // for the previous one.
      image->SetNativeSize();
    }
  };
  for (size_t i = 0; i < FooterBtns.size(); ++i) {
    look(FooterBtns[i], SimpleBtn);
    if (i < BtnDesc.size()) eng::SetShown(BtnDesc[i], false);
  }
  if (num < 0 || static_cast<size_t>(num) >= FooterBtns.size()) return;
  look(FooterBtns[num], SelectedBtn);
  if (static_cast<size_t>(num) < BtnDesc.size()) eng::SetShown(BtnDesc[num], true);
}

void MainMenu::UpdateCoins() {
  const std::string text = std::to_string(CoinBalance::Balance());
  for (auto& label : Coins)
    if (label) label->text = text;
}

void MainMenu::UpdateDiamonds() {
  const std::string text = std::to_string(eng::Prefs::GetInt(Keys::Diamonds, 0));
  for (auto& label : Diamonds)
    if (label) label->text = text;
}

void MainMenu::Awake() {
  instance::NewerReplaces(Instance, this);
  // Only an unset panel gets the default; a value set beforehand survives until OnEnable, which
  // picks the background sound by it.
  if (CurrentPanel == PanelType::None) CurrentPanel = PanelType::MainMenu;
}

void MainMenu::OnEnable() {
  // Must come before CurrentPanel is overwritten below, because the sound is chosen by the panel
  // that was current on entry.
  WithSound([this](SoundManager& s) { s.SetBgSound(static_cast<int>(CurrentPanel)); });
  // Taken over before PanelOn, which hides the store through this reference. Without a Store the
  // field keeps what it had.
  if (Store::Instance && Store::Instance->StorePanel) StorePanel = Store::Instance->StorePanel;
  if (Store::Instance) Store::Instance->InMainMenu();
  CurrentPanel = PanelType::LevelSelection;
  PanelOn();
  SetHighLighter(2);
  // The gate (analytics ready, network reachable) is inside SendGameEvent.
  ads::SendGameEvent(ads::kMainMenuOpenEvent);
}

void MainMenu::Start() {
  // On the first start the balances get their starting amounts and the key is set to 1, so later
  // starts keep what the player has.
  if (eng::Prefs::GetInt(Keys::FirstTimeEnter, 0) != 1) {
    CoinBalance::Set(InitialCoins);
    eng::Prefs::SetInt(Keys::Diamonds, InitialDiamonds);
    eng::Prefs::SetInt(Keys::FirstTimeEnter, 1);
  }
  // Comes after the starting amounts are written, so the labels show them on the first start too.
  UpdateCoins();
  UpdateDiamonds();
}
