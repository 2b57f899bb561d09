// The main menu: the visibility rule for every panel value, the panels the settings and the
// exit confirmation return to, the buttons' clicks, the first-run balances, the footer
// highlight, the "MM_open" gate and the exit request of a window close.
#include <gtest/gtest.h>

#include <set>

#include "ads/AdmobAdsManagerStatics.h"
#include "content/Theme.h"
#include "foundation/Keys.h"
#include "menus/MainMenu.h"
#include "menus/RequestExit.h"
#include "menus/Store.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Application.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Image.h"
#include "tests/menus/MenusFixture.h"

namespace menus_test {
namespace {

// --- the visibility rule, on a controller with bare panels -------------------------------

const char* const kPanels[] = {"MMPanel",    "LSPanel",      "ExitPanel",     "SetPanel",
                               "StorePanel", "LoadingPanel", "ChallengePanel"};

// Checks the menu's panel switching at two depths. PanelRuleTest gives a lone MainMenu seven empty
// panels and calls PanelOn for a range of values, so what is shown and hidden comes from the rule
// alone. MenuSceneTest loads the real menu scene and goes mostly through the button methods, which
// switch panels and play clicks; it also covers what happens on activation and on a close request.
// The quit request and the analytics flag are static, so they carry over from one step to the next
// until reset.
class PanelRuleTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    content::Building build;
    menu = eng::GameObject::Create("MainMenu")->AddComponent<MainMenu>();
    // The slots stand in the same order as kPanels, since the loop pairs them by index; a swapped
    // pair would put one panel's name on another's slot.
    eng::Ref<eng::GameObject>* slots[] = {&menu->MMPanel,    &menu->LSPanel,      &menu->ExitPanel,     &menu->SetPanel,
                                          &menu->StorePanel, &menu->LoadingPanel, &menu->ChallengePanel};
    for (size_t i = 0; i < std::size(kPanels); ++i) *slots[i] = eng::GameObject::Create(kPanels[i]);
  }
  void SetAll(bool on) {
    for (const char* name : kPanels) launch->Find(name)->SetActive(on);
  }
  std::set<std::string> Visible() const {
    std::set<std::string> out;
    for (const char* name : kPanels)
      if (launch->Visible(name)) out.insert(name);
    return out;
  }
  MainMenu* menu = nullptr;
};

struct RuleCase {
  int value;
  std::string shown;  // empty: nothing changes
  std::set<std::string> hidden;
};

// Each value is tried from both extremes. Starting with every panel shown reveals what the rule
// hides and what it leaves alone; starting with every panel hidden reveals what it shows. Exit,
// value 4, hides two, so from the first start five stay visible: MMPanel, LSPanel, ExitPanel,
// LoadingPanel and ChallengePanel. From the second, ExitPanel alone is visible.
TEST_F(PanelRuleTest, EveryPanelValueShowsItsPanelThenHidesItsList) {
  const std::set<std::string> levelsHides = {"MMPanel", "ExitPanel", "SetPanel", "StorePanel", "ChallengePanel"};
  const RuleCase cases[] = {
      {0, "LSPanel", levelsHides},  // None
      {1, "LSPanel", levelsHides},  // MainMenu
      {2, "LSPanel", levelsHides},  // LevelSelection
      {3, "LoadingPanel", {"LSPanel", "MMPanel", "ExitPanel", "SetPanel", "StorePanel", "ChallengePanel"}},
      {4, "ExitPanel", {"SetPanel", "StorePanel"}},
      {5, "SetPanel", {"ExitPanel", "StorePanel", "ChallengePanel"}},
      {6, "StorePanel", {"MMPanel", "ExitPanel", "SetPanel", "LSPanel", "ChallengePanel"}},
      {7, "", {}},  // no such panel
      {8, "ChallengePanel", {"ExitPanel", "LSPanel", "SetPanel", "StorePanel"}},
      {9, "", {}},
      {42, "", {}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE("CurrentPanel " + std::to_string(c.value));
    // The cast also makes values with no panel, such as 7 and 42, for which PanelOn must change
    // nothing.
    menu->CurrentPanel = static_cast<PanelType>(c.value);

    SetAll(true);
    menu->PanelOn();
    std::set<std::string> expected;
    for (const char* name : kPanels)
      if (!c.hidden.count(name)) expected.insert(name);
    EXPECT_EQ(Visible(), expected) << "from every panel shown";

    SetAll(false);
    menu->PanelOn();
    expected.clear();
    if (!c.shown.empty()) expected.insert(c.shown);
    EXPECT_EQ(Visible(), expected) << "from every panel hidden";
  }
}

TEST_F(PanelRuleTest, MissingPanelsAreSkipped) {
  // Store would show StorePanel and hide ExitPanel, and both slots are empty. LSPanel, also on
  // Store's list, must still be hidden, so an empty slot may not end the work early.
  menu->ExitPanel = nullptr;
  menu->StorePanel = nullptr;
  SetAll(true);
  menu->CurrentPanel = PanelType::Store;
  menu->PanelOn();
  EXPECT_FALSE(launch->Visible("LSPanel"));
  EXPECT_TRUE(launch->Visible("StorePanel")) << "no longer the menu's, so left alone";
}

// --- the menu scene ----------------------------------------------------------------------

class MenuSceneTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    launch->engine().LoadSceneNow(2);
    launch->Frame();
    // Valid until the scene is loaded again; after that, tests must go through MainMenu::Instance.
    menu = MainMenu::Instance.get();
    ASSERT_TRUE(menu);
  }
  // Goes through the buttons instead of setting CurrentPanel, so the menu is left as a player's
  // click leaves it. Values other than Store and Challenges open the level map.
  void Open(PanelType panel) {
    switch (panel) {
      case PanelType::Store: menu->StoreOn(); break;
      case PanelType::Challenges: menu->ChallengesOn(); break;
      default: menu->PlayBtn(); break;
    }
  }
  std::string PanelName(PanelType panel) const {
    switch (panel) {
      case PanelType::Store: return menu->StorePanel->name();
      case PanelType::Challenges: return "ChallengePanel";
      default: return "LSPanel";
    }
  }
  MainMenu* menu = nullptr;
};

TEST_F(MenuSceneTest, OpensOnTheLevelMapWithTheLevelsButtonHighlighted) {
  EXPECT_EQ(menu->CurrentPanel, PanelType::LevelSelection);
  EXPECT_TRUE(launch->Visible("LSPanel"));
  for (const char* name : {"ExitPanel", "SettingPanel", "ChallengePanel", "LoadingPanel"})
    EXPECT_FALSE(launch->Visible(name)) << name;
  EXPECT_TRUE(launch->Visible("Footer"));

  ASSERT_GE(menu->FooterBtns.size(), 3u);
  for (size_t i = 0; i < menu->FooterBtns.size(); ++i) {
    auto* image = menu->FooterBtns[i]->gameObject().GetComponent<ui::Image>();
    // Index 2 is the levels button, the one the menu must highlight on opening.
    const ui::SpritePtr& want = i == 2 ? menu->SelectedBtn : menu->SimpleBtn;
    EXPECT_EQ(image->sprite(), want) << "footer button " << i;
    EXPECT_EQ(image->gameObject().GetComponent<ui::RectTransform>()->sizeDelta, want->size)
        << "footer button " << i << " takes its picture's size";
    EXPECT_EQ(menu->BtnDesc[i]->activeSelf(), i == 2) << "caption " << i;
  }
  ASSERT_FALSE(launch->ClipsPlayedOn("BgSource").empty());
  EXPECT_EQ(launch->ClipsPlayedOn("BgSource").back(), "MusicMenu");
}

TEST_F(MenuSceneTest, SettingsAndExitReturnToThePanelTheyWereOpenedFrom) {
  // One menu runs through all three starts, so a return panel left over from the previous round
  // would show up as a wrong CurrentPanel.
  for (PanelType from : {PanelType::LevelSelection, PanelType::Store, PanelType::Challenges}) {
    SCOPED_TRACE(PanelName(from));
    Open(from);
    menu->Setting();
    EXPECT_EQ(menu->CurrentPanel, PanelType::Setting);
    EXPECT_TRUE(launch->Visible("SettingPanel"));
    EXPECT_FALSE(launch->Visible("Footer"));
    menu->SettingSave();
    EXPECT_EQ(menu->CurrentPanel, from);
    EXPECT_TRUE(launch->Visible(PanelName(from)));
    EXPECT_FALSE(launch->Visible("SettingPanel"));
    EXPECT_TRUE(launch->Visible("Footer"));

    // SettingSave has put the menu back on the starting panel, so Exit is opened from there too.
    menu->Exit();
    EXPECT_TRUE(launch->Visible("ExitPanel"));
    menu->ExitNo();
    EXPECT_EQ(menu->CurrentPanel, from);
    EXPECT_TRUE(launch->Visible(PanelName(from)));
    EXPECT_FALSE(launch->Visible("ExitPanel"));
    EXPECT_FALSE(eng::Application::quitRequested());
  }
}

TEST_F(MenuSceneTest, EachButtonPlaysItsClick) {
  struct ClickCase {
    const char* what;
    std::function<void()> press;
    std::vector<std::string> clicks;
  };
  // The cases run in order on one menu, so each starts from the panel the previous one left:
  // SettingSave closes what Setting opened, and ExitNo what Exit opened. An empty list means the
  // method must be silent.
  const ClickCase cases[] = {
      {"PlayBtn", [&] { menu->PlayBtn(); }, {"ClickPlay"}},
      {"Setting", [&] { menu->Setting(); }, {"ClickNormal"}},
      {"SettingSave", [&] { menu->SettingSave(); }, {"ClickClose"}},
      {"Exit", [&] { menu->Exit(); }, {"ClickNormal"}},
      {"ExitNo", [&] { menu->ExitNo(); }, {"ClickNormal"}},
      {"ChallengesOn", [&] { menu->ChallengesOn(); }, {"ClickNormal"}},
      {"PrivacyPolicy", [&] { menu->PrivacyPolicy(); }, {"ClickNormal"}},
      {"MoreGames", [&] { menu->MoreGames(); }, {}},
      {"PanelOn", [&] { menu->PanelOn(); }, {}},
  };
  for (const ClickCase& c : cases) {
    launch->audio().ClearPlayed();
    c.press();
    EXPECT_EQ(launch->ClipsPlayedOn("BtnSorce"), c.clicks) << c.what;
  }
  // The store's own panel may click as it opens; the menu's click comes last.
  launch->audio().ClearPlayed();
  menu->StoreOn();
  ASSERT_FALSE(launch->ClipsPlayedOn("BtnSorce").empty());
  EXPECT_EQ(launch->ClipsPlayedOn("BtnSorce").back(), "ClickNormal");
}

TEST_F(MenuSceneTest, PrivacyOpensThePolicyPage) {
  std::vector<std::string> opened;
  eng::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  menu->PrivacyPolicy();
  // MoreGames must open nothing, so the list still holds just the policy page.
  menu->MoreGames();
  EXPECT_EQ(opened, std::vector<std::string>{GameContent().game.privacyUrl});
}

TEST_F(MenuSceneTest, ExitYesQuitsTheGame) {
  menu->Exit();
  // Cleared after Exit, which plays a click of its own.
  launch->audio().ClearPlayed();
  launch->Tap("YesBtn");
  EXPECT_TRUE(eng::Application::quitRequested());
  EXPECT_EQ(launch->ClipsPlayedOn("BtnSorce"), std::vector<std::string>{"ClickNormal"});
}

TEST_F(MenuSceneTest, FirstStartWritesTheBalancesOnceAndEveryLabelShowsThem) {
  const auto& game = GameContent().game;
  EXPECT_EQ(eng::Prefs::GetInt(Keys::Coins), game.InitialCoins);
  EXPECT_EQ(eng::Prefs::GetInt(Keys::Diamonds), game.InitialDiamonds);
  EXPECT_EQ(eng::Prefs::GetInt(Keys::FirstTimeEnter), 1);
  for (auto& label : menu->Coins) EXPECT_EQ(label->text, std::to_string(game.InitialCoins));
  for (auto& label : menu->Diamonds) EXPECT_EQ(label->text, std::to_string(game.InitialDiamonds));

  eng::Prefs::SetInt(Keys::Coins, 3);
  // Zero is a real balance: a later start must not take it for a missing value and write
  // InitialDiamonds again.
  eng::Prefs::SetInt(Keys::Diamonds, 0);
  launch->engine().LoadSceneNow(2);
  launch->Frame();
  EXPECT_EQ(eng::Prefs::GetInt(Keys::Coins), 3) << "a later start leaves the balances alone";
  // The reload replaced the menu, so the labels are read from the new Instance and not from the
  // fixture's pointer.
  EXPECT_EQ(MainMenu::Instance->Coins.front()->text, "3");
  EXPECT_EQ(MainMenu::Instance->Diamonds.front()->text, "0");
}

TEST_F(MenuSceneTest, TheStoreButtonShowsTheStoresOwnPanel) {
  ASSERT_TRUE(Store::Instance) << "the menu scene brings a store";
  // Both must point at the same object; with two separate panels the button could show one while
  // Store works on the other.
  EXPECT_EQ(menu->StorePanel.get(), Store::Instance->StorePanel.get());
  EXPECT_TRUE(Store::Instance->isMainMenu);
  menu->StoreOn();
  EXPECT_TRUE(menu->StorePanel->activeInHierarchy());
  EXPECT_FALSE(launch->Visible("LSPanel"));
}

TEST_F(MenuSceneTest, MenuOpenEventOnlyWithAnalyticsReadyAndANetwork) {
  struct GateCase {
    bool ready;
    eng::NetworkReachability net;
    bool sent;
  };
  const GateCase cases[] = {
      {true, eng::NetworkReachability::ReachableViaLocalAreaNetwork, true},
      {true, eng::NetworkReachability::ReachableViaCarrierDataNetwork, true},
      {true, eng::NetworkReachability::NotReachable, false},
      {false, eng::NetworkReachability::ReachableViaLocalAreaNetwork, false},
  };
  auto& service = analytics::Analytics::Get();
  service.Start(data.path());
  service.SetAnalyticsCollectionEnabled(true);
  // Events add up in the data directory, so each case is compared with the count before it: a case
  // that sends adds exactly one, the others none.
  size_t before = analytics::Analytics::ReadEvents(data.path()).size();
  for (const GateCase& c : cases) {
    AdmobAdsManagerStatics::Check_Firebase = c.ready;
    eng::Application::SetInternetReachability(c.net);
    // MM_open goes out on activation, so each case switches the menu off and on after setting its
    // flag and network.
    menu->gameObject().SetActive(false);
    menu->gameObject().SetActive(true);
    const auto events = analytics::Analytics::ReadEvents(data.path());
    EXPECT_EQ(events.size(), before + (c.sent ? 1 : 0)) << "ready " << c.ready << ", network " << int(c.net);
    if (c.sent && !events.empty()) {
      EXPECT_EQ(events.back().name, "MM_open");
    }
    before = events.size();
  }
  AdmobAdsManagerStatics::Check_Firebase = false;
}

TEST_F(MenuSceneTest, EveryActivationReturnsToTheLevelMap) {
  menu->ChallengesOn();
  // Moves the highlight off the levels button, so that finding it on index 2 afterwards shows the
  // activation reset it.
  menu->SetHighLighter(1);
  menu->gameObject().SetActive(false);
  menu->gameObject().SetActive(true);
  EXPECT_EQ(menu->CurrentPanel, PanelType::LevelSelection);
  EXPECT_TRUE(launch->Visible("LSPanel"));
  EXPECT_FALSE(launch->Visible("ChallengePanel"));
  EXPECT_TRUE(menu->BtnDesc[2]->activeSelf());
  EXPECT_FALSE(menu->BtnDesc[1]->activeSelf());
}

// --- closing the window ----------------------------------------------------------------

TEST_F(MenuSceneTest, ACloseRequestAsksFirstAndComesBackToWhereThePlayerWas) {
  // With settingsOpen the settings are opened from the starting panel; ExitNo must then return to
  // that panel, not to the settings.
  struct CloseCase {
    PanelType from;
    bool settingsOpen;
  };
  for (CloseCase c : {CloseCase{PanelType::LevelSelection, false}, CloseCase{PanelType::Store, false},
                      CloseCase{PanelType::Store, true}, CloseCase{PanelType::Challenges, true}}) {
    SCOPED_TRACE(PanelName(c.from) + (c.settingsOpen ? " with the settings open" : ""));
    Open(c.from);
    if (c.settingsOpen) menu->Setting();
    EXPECT_TRUE(menus::RequestExit());
    EXPECT_TRUE(launch->Visible("ExitPanel"));
    EXPECT_FALSE(launch->Visible("SettingPanel"));
    // If this call stored the current panel again, ExitNo would return to the exit panel rather
    // than to the start.
    EXPECT_TRUE(menus::RequestExit()) << "a second close while asking changes nothing";
    EXPECT_FALSE(eng::Application::quitRequested());
    menu->ExitNo();
    EXPECT_EQ(menu->CurrentPanel, c.from);
    EXPECT_TRUE(launch->Visible(PanelName(c.from)));
    EXPECT_TRUE(launch->Visible("Footer"));
  }
}

TEST_F(MenuSceneTest, ACloseRequestQuitsAtOnceWhereNoConfirmationCanShow) {
  menu->PlayBtn();
  // Sets the loading state by hand, without choosing a level. RequestExit returning false means no
  // confirmation came up and the quit was requested right away.
  menu->CurrentPanel = PanelType::Loading;
  menu->PanelOn();
  EXPECT_FALSE(menus::RequestExit()) << "the menu is already leaving for a level";
  EXPECT_TRUE(eng::Application::quitRequested());

  // The quit flag from the first half must be cleared, or the last check would pass without a new
  // request.
  eng::Application::ResetQuit();
  launch->engine().LoadSceneNow(0);
  EXPECT_FALSE(menus::RequestExit()) << "the splash has no exit confirmation";
  EXPECT_TRUE(eng::Application::quitRequested());
}

}  // namespace
}  // namespace menus_test
