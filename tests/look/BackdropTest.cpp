// Items that stay still are drawn once into a backdrop and lit again every frame; a frame
// drawn over the backdrop must look as the same frame drawn live. Level 5 is drawn while a
// rope head is dragged (the rope live, its shadow moving over the held board and sockets),
// then the same moment is drawn again with every item live.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "gameplay/BoardView.h"
#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "tests/look/DrawnGame.h"
#include "tests/support/Ssim.h"
#include "tools/AutoPlay.h"
#include "tools/LevelChecker.h"

namespace {

class BackdropLook : public look_test::DrawnGame {
 protected:
  void SetUp() override {
    StartDrawn();
    if (!IsSkipped()) renderer->SetDrawing(false);
  }
};

// Pixels with a channel more than `levels` apart.
int PixelsApart(const gfx::Picture& a, const gfx::Picture& b, int levels) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    bool apart = false;
    for (std::size_t c = 0; c < 3; ++c) apart = apart || std::abs(int{a.rgba[i + c]} - int{b.rgba[i + c]}) > levels;
    n += apart ? 1 : 0;
  }
  return n;
}

TEST_F(BackdropLook, AFrameOverTheBackdropLooksAsOneDrawnLive) {
  ASSERT_TRUE(tools::OpenLevel(launch->engine(), 4));
  launch->Seconds(3.0);
  const glm::vec3 head = planner::BoardView::OfOpenLevel().HeadPosition(0, 0);
  eng::Input::Press(glm::vec2(gfx::Camera::main()->WorldToScreenPoint(head)));
  for (int i = 1; i <= 16; ++i) {
    eng::Input::Move(tools::PointerFor(head, head + glm::vec3(0.05f, 0.0f, 0.04f) * static_cast<float>(i)));
    launch->Frame();
    renderer->RenderFrame();
  }
  ASSERT_GT(renderer->itemsHeld(), 10) << "the board and sockets should be held by now";
  const gfx::Picture over = renderer->Capture();
  renderer->SetBackdrop(false);
  renderer->RenderFrame();
  EXPECT_EQ(renderer->itemsHeld(), 0);
  const gfx::Picture live = renderer->Capture();
  ASSERT_EQ(over.rgba.size(), live.rgba.size());
  EXPECT_GE(test::Ssim(live.rgba.data(), over.rgba.data(), live.width, live.height), 0.995);
  // Rounding moves colours by a level or two; an edge where two depths tie may flip a pixel.
  EXPECT_LE(PixelsApart(live, over, 6), 20);
  eng::Input::Release(glm::vec2(0.0f));
}

}  // namespace
