// Screens whose shape is not the layout's 9:16: a tall phone (9:20, as most phones now are)
// and a squarer tablet. Every button a screen offers must lie whole on the screen; a
// layout scaled for the reference height on a narrower screen lost the store's right
// column and the footer's outer buttons off the sides.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/Challenges.h"
#include "foundation/Keys.h"
#include "gameplay/GamePlayManager.h"
#include "menus/MainMenu.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "tests/menus/MenusFixture.h"
#include "tests/menus/ScreenOpeners.h"

namespace menus_test {
namespace {

struct Shape {
  int width, height;
};
constexpr Shape kShapes[] = {{1080, 2400}, {1200, 1600}};

struct ScreenCase {
  const char* screen;
  std::function<void(Launch&)> open;
  std::vector<std::string> buttons;
};

const std::vector<std::string> kFooter = {"FooterStore", "FooterGoals", "FooterLevels", "FooterSettings", "FooterQuit"};
const std::vector<std::string> kStoreSheet = {"TabRopes", "TabPins", "TabBoards", "Item0", "Item1",
                                              "Item2",    "Item3",   "Item4",     "Item5"};

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const ScreenCase kScreens[] = {
    {"consent",
     [](Launch& l) {
       l.engine().LoadSceneNow(1);
       l.Frame();
     },
     {"PrivacyBtn", "AgreeBtn"}},
    {"level map", OpenMenu, With({"PlayBtn", "DoubleCoinsBtn"}, kFooter)},
    {"store from the map",
     [](Launch& l) {
       OpenMenu(l);
       MainMenu::Instance->StoreOn();
       l.Seconds(1.5);
     },
     With(kStoreSheet, kFooter)},
    {"level", OpenLevel, {"SettingsBtn", "RestartBtn", "UndoBtn", "HintBtn", "StoreBtn"}},
    {"complete panel under three stars",
     [](Launch& l) {
       OpenLevel(l);
       GamePlayManager::instance->MovesMade = 40;
       GamePlayManager::instance->LevelComplate();
       l.Seconds(2.5);
     },
     {"HomeBtn", "ReplayBtn", "NextBtn", "ClaimBtn"}},
    {"challenges with one to claim",
     [](Launch& l) {
       eng::Prefs::SetInt(Challenges::ProgressKey(0), Challenges::All()[0].target);
       OpenMenu(l);
       MainMenu::Instance->ChallengesOn();
       l.Frame();
     },
     With({"ClaimBtn0"}, kFooter)},
    {"store from a level",
     [](Launch& l) {
       OpenLevel(l);
       l.Tap("StoreBtn");
       l.Seconds(1.5);
     },
     With(kStoreSheet, {"StoreBackBtn"})},
};

class ScreenShape : public GameTest {
 protected:
  void TearDown() override { eng::Screen::SetSize(540, 960); }
};

TEST_F(ScreenShape, EveryButtonOfEveryScreenIsWholeOnTallAndSquareScreens) {
  for (const Shape shape : kShapes) {
    for (const ScreenCase& c : kScreens) {
      SCOPED_TRACE(std::string(c.screen) + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height));
      Relaunch();
      eng::Screen::SetSize(shape.width, shape.height);
      c.open(*launch);
      for (const std::string& name : c.buttons) {
        ASSERT_TRUE(launch->Visible(name)) << name << " is not shown";
        const ui::Rect r = launch->Find(name)->GetComponent<ui::RectTransform>()->screenRect();
        EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max().x <= shape.width + 0.5f &&
                    r.max().y <= shape.height + 0.5f)
            << name << " spans x " << r.min.x << ".." << r.max().x << ", y " << r.min.y << ".." << r.max().y;
      }
    }
  }
}

// On a tall phone the store's preview window spans the whole band from the top bar to the
// item sheet, so the stage centred in it does not hang under the bar above an empty band.
TEST_F(ScreenShape, TheStoresPreviewFillsTheBandBetweenTheBarAndTheSheetOnATallScreen) {
  Relaunch();
  eng::Screen::SetSize(1080, 2400);
  OpenMenu(*launch);
  MainMenu::Instance->StoreOn();
  launch->Seconds(1.5);
  auto rect = [&](const char* name) { return launch->Find(name)->GetComponent<ui::RectTransform>()->screenRect(); };
  const ui::Rect window = rect("Window"), bar = rect("TopBar"), sheet = rect("Sheet");
  auto touch = [](const ui::Rect& a, const ui::Rect& b) {
    return a.min.y <= b.max().y + 1.0f && b.min.y <= a.max().y + 1.0f;
  };
  EXPECT_TRUE(touch(window, bar)) << "window y " << window.min.y << ".." << window.max().y;
  EXPECT_TRUE(touch(window, sheet)) << "window y " << window.min.y << ".." << window.max().y << ", sheet y "
                                    << sheet.min.y << ".." << sheet.max().y;
}

}  // namespace
}  // namespace menus_test
