// A frame drawn in parts equals it drawn whole at every quality level: straight into the
// frame (Medium), with samples resolved and composed (High) and drawn smaller and filtered
// up (Low). A rope head is dragged, so frames redraw only the moving rope's areas while the
// HUD and the rest of the board keep their pixels. The game is stepped frame by frame with
// the renderer's Render phase on, as in a window.
#include <gtest/gtest.h>

#include <cmath>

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
  // Round in a circle over the board, as a player looks for a socket: the light's box must
  // not follow the carried rope, or every frame would redraw whole.
  int partial = 0, drawnFrames = 0;
  for (int f = 1; f <= 40; ++f) {
    const float a = 0.25f * f;
    eng::Input::Move(tools::PointerFor(head, head + 0.6f * glm::vec3(std::sin(a), 0.0f, std::cos(a) - 1.0f)));
    const long drawn = renderer->framesDrawn();
    launch->Frame();
    if (renderer->framesDrawn() == drawn) continue;
    ++drawnFrames;
    const glm::ivec4 a0 = renderer->lastAreas().front();
    partial += renderer->lastAreas().size() > 1 || a0.z - a0.x < 270 || a0.w - a0.y < 480;
  }
  EXPECT_GT(partial, 20) << "the drag was drawn in whole frames";
  EXPECT_GE(partial, drawnFrames - 3) << "frames of the drag were drawn whole";
  EXPECT_EQ(PartsFromWhole(), 0) << "the parts drawn differ from the whole";
  eng::Input::Release(glm::vec2(gfx::Camera::main()->WorldToScreenPoint(head)));
}

INSTANTIATE_TEST_SUITE_P(Levels, Compose,
                         ::testing::Values(gfx::Quality::Low, gfx::Quality::Medium, gfx::Quality::High),
                         [](const auto& info) { return std::string(gfx::QualityName(info.param)); });

}  // namespace
