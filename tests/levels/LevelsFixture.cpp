/*
 * Loads the shipped content, picks the layouts the longer tests run on, and sets up and drives a
 * level by pointer. The constructor resets state and registers the scenes; Open then loads a level
 * and fills view, which DragHead reads, so Open comes first. Screen positions come from the main
 * camera of the open scene.
 */
#include "tests/levels/LevelsFixture.h"

#include "content/BoardLooks.h"
#include "content/PointerRays.h"
#include "foundation/ProcessState.h"
#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "tools/AutoPlay.h"
#include "tools/CoursePlan.h"
#include "tools/LevelChecker.h"

namespace levels {

const content::Content& ShippedContent() {
  // Loaded on the first call and kept until the program ends, so references into it stay valid
  // across tests.
  static const content::Content c = content::LoadContent(LE_SOURCE_CONTENT_DIR);
  return c;
}

std::vector<int> LayoutsToPlay() {
  std::vector<int> out;
  for (int i = 0; i < content::kLayoutCount; ++i) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Position within a chapter, counted from 0; it means nothing below kFirstPlanned, hence the
    // guard in the condition.
    const int place = (i - tools::kFirstPlanned) % tools::kChapterLength;
    if (i >= tools::kFirstPlanned && place != 0 && place != tools::kChapterLength - 1) continue;
#endif
    out.push_back(i);
  }
  return out;
}

std::vector<int> LayoutsToLook() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return LayoutsToPlay();
#else
  std::vector<int> out;
  for (int i = 0; i < content::kLayoutCount; ++i) {
    const int place = (i - tools::kFirstPlanned) % tools::kChapterLength;
    const bool newLook = &content::BoardLookFor(i) != &content::BoardLookFor(i - 1);
    if (i < tools::kFirstPlanned || place % 5 == 0 || place == tools::kChapterLength - 1 || newLook ||
        !ShippedContent().levels[static_cast<size_t>(i)].tip.empty())
      out.push_back(i);
  }
  return out;
#endif
}

LevelFixture::LevelFixture() {
  ResetProcessState();
  eng::Screen::SetSize(540, 960);
  eng::Input::Reset();
  content::AimPointerRaysThroughMainCamera();
  driver.engine().SetBuildList(content::BuildList(ShippedContent()));
}

void LevelFixture::Open(int index, double settle) {
  ASSERT_TRUE(tools::OpenLevel(driver.engine(), index));
  driver.Seconds(settle);
  // Taken after the settle time, and again at each Open, because a view describes the level open
  // at that moment.
  view = planner::BoardView::OfOpenLevel();
  ASSERT_TRUE(view.valid());
}

glm::vec2 LevelFixture::ScreenOf(glm::vec3 world) const {
  return glm::vec2(gfx::Camera::main()->WorldToScreenPoint(world));
}

void LevelFixture::DragHead(int rope, int head, int node) {
  const glm::vec2 from = ScreenOf(view.HeadPosition(rope, head));
  const glm::vec2 to = tools::PointerFor(view.HeadPosition(rope, head), view.NodePosition(node));
  eng::Input::Press(from);
  driver.Frames(2);
  constexpr int kSteps = 30;
  for (int i = 1; i <= kSteps; ++i) {
    // Moves in equal steps: i = 15 is halfway, and i = 30 reaches the release point.
    eng::Input::Move(glm::mix(from, to, static_cast<float>(i) / kSteps));
    driver.Frame();
  }
  driver.Frames(6);  // a few physics steps over the node, so it offers itself
  eng::Input::Release(to);
  driver.Frame();
}

}  // namespace levels
