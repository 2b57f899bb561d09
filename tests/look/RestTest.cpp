// A still game draws nothing: once a level has settled (ropes at rest, no tween, no
// animation, no ad), ten seconds without input draw no frame; a tween, a drag of a rope
// head and an ad creative each bring frames back. The game is stepped frame by frame with
// the renderer's Render phase on, as in a window.
#include <gtest/gtest.h>

#include <functional>

#include "gameplay/BoardView.h"
#include "platform/adsdk/FullScreenAd.h"
#include "platform/adsdk/Sdk.h"
#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UISystem.h"
#include "tests/menus/MenusFixture.h"
#include "tests/support/Screenshots.h"
#include "tools/AutoPlay.h"
#include "tools/LevelChecker.h"

namespace {

constexpr int kLevel = 8;  // no tutorial hand moving on this board

class Rest : public menus_test::GameTest {
 protected:
  void SetUp() override {
    if (!test::SharedWindow()) GTEST_SKIP() << "no GL context on this machine";
    StartGame();
    eng::Screen::SetSize(270, 480);  // a small frame: the same decisions, drawn sooner
    renderer = &gfx::Renderer::Install();
    ui::UISystem::Get();
    ASSERT_TRUE(tools::OpenLevel(launch->engine(), kLevel));
  }
  /// Steps until a whole second passes without a drawn frame; false if that takes longer
  /// than `maxSeconds`.
  bool Settle(double maxSeconds = 20.0) {
    long drawn = renderer->framesDrawn();
    double quietSince = launch->engine().unscaledTime();
    return launch->RunUntil(
        [&] {
          if (renderer->framesDrawn() != drawn) drawn = renderer->framesDrawn(), quietSince = launch->engine().unscaledTime();
          return launch->engine().unscaledTime() - quietSince >= 1.0;
        },
        maxSeconds);
  }
  /// Frames drawn while `act` runs and `seconds` pass after it.
  long DrawnBy(const std::function<void()>& act, double seconds) {
    const long before = renderer->framesDrawn();
    act();
    launch->Seconds(seconds);
    return renderer->framesDrawn() - before;
  }
  gfx::Renderer* renderer = nullptr;
};

TEST_F(Rest, ASettledLevelDrawsNoFrameInTenSecondsWithoutInput) {
  ASSERT_TRUE(Settle()) << "the level never came to rest";
  const long skippedBefore = renderer->framesSkipped();
  EXPECT_EQ(DrawnBy([] {}, 10.0), 0);
  EXPECT_GT(renderer->framesSkipped() - skippedBefore, 500) << "the Render phase kept running";
}

TEST_F(Rest, ATweenAndAnAdCreativeWakeTheDrawing) {
  ASSERT_TRUE(Settle());
  eng::GameObject* button = launch->Find("StoreBtn");
  ASSERT_NE(button, nullptr);
  EXPECT_GT(DrawnBy([&] { tween::DoScale(button->transform(), 1.3f, 0.3f); }, 0.5), 10) << "a tween";

  ASSERT_TRUE(Settle());
  adsdk::NetworkConfig config;
  config.defaults.latencyMs = 20;
  adsdk::Sdk::Get().Configure(config);
  auto ad = adsdk::InterstitialAd::Create("ca-app-pub-0000000000000000/1000010100");
  ad->LoadAd({});
  ASSERT_TRUE(launch->RunUntil([&] { return ad->IsLoaded(); }, 2.0));
  EXPECT_GT(DrawnBy([&] { ad->Show(); }, 0.3), 0) << "an ad creative";
  EXPECT_TRUE(adsdk::Sdk::Get().presentation());
}

TEST_F(Rest, ADragWakesTheDrawing) {
  ASSERT_TRUE(Settle());
  const planner::BoardView view = planner::BoardView::OfOpenLevel();
  const glm::vec3 head = view.HeadPosition(0, 0);
  EXPECT_GT(DrawnBy(
                [&] {
                  eng::Input::Press(glm::vec2(gfx::Camera::main()->WorldToScreenPoint(head)));
                  launch->Frame();
                  eng::Input::Move(tools::PointerFor(head, head + glm::vec3(0.6f, 0.0f, 0.4f)));
                },
                0.3),
            10)
      << "a drag";
  eng::Input::Release(tools::PointerFor(head, head + glm::vec3(0.6f, 0.0f, 0.4f)));
}

}  // namespace
