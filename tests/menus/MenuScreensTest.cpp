// Every menu screen drawn headless through the real renderer and written as a PNG next to
// the test program (or into $LE_SHOTS), so a person can look at them; each must hold more
// than a backdrop. The game runs undrawn up to each picture, as drawing is the slow part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "foundation/Keys.h"
#include "menus/MainMenu.h"
#include "platform/engine/Prefs.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UISystem.h"
#include "tests/menus/MenusFixture.h"
#include "platform/render/Window.h"

namespace menus_test {
namespace {

// Kept open until the process ends: closing it unloads the GL driver, whose few remaining
// blocks the leak checker would then report from an unknown module.
gfx::Window* SharedWindow() {
  static gfx::Window* window = [] {
    gfx::WindowSettings s;
    s.headless = true;
    std::string error;
    auto w = gfx::Window::Open(s, &error);
    if (!w) std::fprintf(stderr, "no GL context: %s\n", error.c_str());
    return w.release();
  }();
  return window;
}

class MenuScreensTest : public GameTest {
 protected:
  void SetUp() override {
    if (!SharedWindow()) GTEST_SKIP() << "no GL context on this machine";
    StartGame();
  }
  /// Draws a frame, writes it as `name`.png and returns how many distinct colours it holds.
  size_t Shoot(const std::string& name) {
    if (!gfx::Renderer::Find()) {
      gfx::Renderer::Install();
      ui::UISystem::Get();  // hands the UI's painting to the new renderer
    }
    launch->Frame();
    const char* dir = std::getenv("LE_SHOTS");
    const std::string path = std::string(dir ? dir : ".") + "/menu_" + name + ".png";
    std::string error;
    EXPECT_TRUE(gfx::Renderer::Find()->Screenshot(path, &error)) << error;
    const gfx::Picture p = gfx::Renderer::Find()->Capture();
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4 * 7)
      colours.insert(p.rgba[i] << 16 | p.rgba[i + 1] << 8 | p.rgba[i + 2]);
    return colours.size();
  }
  /// The main menu on the level map with `progress` stored, after its scroll.
  MainMenu& MenuAt(int progress) {
    eng::Prefs::SetInt(Keys::UnlockLevel(0), progress);
    launch->engine().LoadSceneNow(2);
    launch->Seconds(2.2);
    return *MainMenu::Instance;
  }
};

TEST_F(MenuScreensTest, Splash) {
  launch->engine().LoadSceneNow(0);
  launch->Seconds(2.2);
  EXPECT_GT(Shoot("splash"), 50u);
}

TEST_F(MenuScreensTest, Consent) {
  launch->engine().LoadSceneNow(1);
  EXPECT_GT(Shoot("consent"), 50u);
}

TEST_F(MenuScreensTest, LoadingBarAfterConsent) {
  launch->engine().LoadSceneNow(1);
  launch->Frame();
  launch->Tap("AgreeBtn");
  launch->Frames(40);
  EXPECT_GT(Shoot("loading"), 50u);
}

TEST_F(MenuScreensTest, LevelMapAndItsPanels) {
  MainMenu& menu = MenuAt(4);
  EXPECT_GT(Shoot("level_map"), 50u);
  eng::Prefs::SetInt(Keys::MusicStatus, 1);
  menu.Setting();
  EXPECT_GT(Shoot("settings"), 50u);
  menu.SettingSave();
  menu.Exit();
  EXPECT_GT(Shoot("exit"), 50u);
  menu.ExitNo();
  menu.ChallengesOn();
  EXPECT_GT(Shoot("challenges"), 50u);
}

TEST_F(MenuScreensTest, LevelMapInTheSecondChapter) {
  MenuAt(12);
  EXPECT_GT(Shoot("level_map_chapter2"), 50u);
}

}  // namespace
}  // namespace menus_test
