// Fixed screens (levels 1, 5 and 9, the level map, the store) drawn at 270×480 with a fixed
// seed and compared with the pictures in reference/, which the renderer of 2026-12-25 drew
// (before frames were drawn on demand, shaders split per look and quality made adaptive;
// the level map and the store were drawn again with their finger-sized layout of 2027-01-03).
// Each must stay within SSIM 0.95 of its reference. The pictures drawn are written next to
// the test program (or into $LE_SHOTS) for a person to look at; with
// LE_LOOK_WRITE_REFERENCE=1 they replace the references instead.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "foundation/Keys.h"
#include "menus/MainMenu.h"
#include "menus/Store.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"
#include "tests/look/DrawnGame.h"
#include "tests/menus/MenusFixture.h"
#include "tests/support/Ssim.h"
#include "tools/LevelChecker.h"

namespace {

constexpr int kWidth = 270, kHeight = 480;
constexpr double kLeast = 0.95;

struct Screen {
  const char* name;
  std::function<void(menus_test::Launch&)> open;  // leaves the screen settled, undrawn
};

void OpenLevel(menus_test::Launch& l, int index) {
  ASSERT_TRUE(tools::OpenLevel(l.engine(), index));
  l.Seconds(3.0);
}

const Screen kScreens[] = {
    {"level1", [](menus_test::Launch& l) { OpenLevel(l, 0); }},
    {"level5", [](menus_test::Launch& l) { OpenLevel(l, 4); }},
    {"level9", [](menus_test::Launch& l) { OpenLevel(l, 8); }},
    {"level_map",
     [](menus_test::Launch& l) {
       eng::Prefs::SetInt(Keys::UnlockLevel(0), 4);
       l.engine().LoadSceneNow(2);
       l.Seconds(2.5);
     }},
    {"store",
     [](menus_test::Launch& l) {
       eng::Prefs::SetInt(Keys::Coins, 1234);
       l.engine().LoadSceneNow(2);
       l.Seconds(1.0);
       MainMenu::Instance->StoreOn();
       l.Seconds(2.5);
     }},
};

class ScreenLook : public look_test::DrawnGame, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    StartDrawn({}, {kWidth, kHeight});
    if (IsSkipped()) return;
    eng::Random::Seed(7);
    renderer->SetDrawing(false);  // only the picture is drawn: drawing is the slow part
  }
};

TEST_P(ScreenLook, StaysCloseToTheReference) {
  const Screen& screen = kScreens[GetParam()];
  screen.open(*launch);
  renderer->RenderFrame();
  const gfx::Picture now = renderer->Capture();
  ASSERT_EQ(now.width, kWidth);
  const std::string reference = std::string(LE_LOOK_REFERENCE_DIR) + "/" + screen.name + ".png";
  const char* dir = std::getenv("LE_SHOTS");
  const bool rewrite = std::getenv("LE_LOOK_WRITE_REFERENCE") != nullptr;
  std::string error;
  ASSERT_TRUE(renderer->Screenshot(rewrite ? reference : std::string(dir ? dir : ".") + "/look_" + screen.name + ".png",
                                   &error))
      << error;
  if (rewrite) GTEST_SKIP() << "wrote " << reference;
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> ref(stbi_load(reference.c_str(), &w, &h, &channels, 4), stbi_image_free);
  ASSERT_TRUE(ref) << "cannot read " << reference;
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  const double ssim = test::Ssim(ref.get(), now.rgba.data(), w, h);
  EXPECT_GE(ssim, kLeast) << screen.name << " has drifted from its reference";
  std::printf("%s: SSIM %.4f\n", screen.name, ssim);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLook, ::testing::Range(0, static_cast<int>(std::size(kScreens))),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(kScreens[info.param].name);
                         });

}  // namespace
