// A frame drawn in parts equals it drawn whole at every quality level: straight into the
// frame (Medium), with samples resolved and composed (High) and drawn smaller and filtered
// up (Low). A rope head is dragged, so frames redraw only the moving rope's areas while the
// HUD and the rest of the board keep their pixels. The game is stepped frame by frame with
// the renderer's Render phase on, as in a window.
#include <gtest/gtest.h>

#include "gameplay/BoardView.h"
#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "tests/look/DrawnGame.h"
#include "tools/AutoPlay.h"
#include "tools/LevelChecker.h"

namespace {

constexpr int kLevel = 8;  // no tutorial hand moving on this board

class Compose : public look_test::DrawnGame, public ::testing::WithParamInterface<gfx::Quality> {
 protected:
  void SetUp() override { StartDrawn({.quality = GetParam()}); }
};

TEST_P(Compose, AFrameDrawnInPartsEqualsItDrawnWhole) {
  ASSERT_TRUE(tools::OpenLevel(launch->engine(), kLevel));
  launch->Seconds(2.0);
  const glm::vec3 head = planner::BoardView::OfOpenLevel().HeadPosition(0, 0);
  eng::Input::Press(glm::vec2(gfx::Camera::main()->WorldToScreenPoint(head)));
  int partial = 0;
  for (int f = 1; f <= 30; ++f) {
    eng::Input::Move(tools::PointerFor(head, head + glm::vec3(0.02f * f, 0.0f, 0.015f * f)));
    const long drawn = renderer->framesDrawn();
    launch->Frame();
    if (renderer->framesDrawn() == drawn) continue;
    const glm::ivec4 a = renderer->lastAreas().front();
    partial += renderer->lastAreas().size() > 1 || a.z - a.x < 270 || a.w - a.y < 480;
  }
  EXPECT_GT(partial, 10) << "the drag was drawn in whole frames";
  EXPECT_EQ(PartsFromWhole(), 0) << "the parts drawn differ from the whole";
  eng::Input::Release(glm::vec2(gfx::Camera::main()->WorldToScreenPoint(head)));
}

INSTANTIATE_TEST_SUITE_P(Levels, Compose,
                         ::testing::Values(gfx::Quality::Low, gfx::Quality::Medium, gfx::Quality::High),
                         [](const auto& info) { return std::string(gfx::QualityName(info.param)); });

}  // namespace
