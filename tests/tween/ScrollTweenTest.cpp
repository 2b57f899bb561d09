// Scrolling a scroll view by tween: the level map scrolls to a level over 1 s and the
// store's lists to the top over 0.5 s, ending exactly on the position asked for.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/tween/ScrollTweens.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/TestDriver.h"

namespace {

struct ScrollCase {
  float from;
  float to;
  float duration;
  int frames;      // of 0.05 s
  float expected;  // OutQuad: from + (to − from) × t (2 − t)
};

class ScrollTweenTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollTweenTest, PositionAtFrame) {
  const ScrollCase& c = GetParam();
  test::TestDriver driver(0.05);
  auto* view = eng::GameObject::Create("map")->AddComponent<ui::ScrollView>();
  view->SetVerticalNormalizedPosition(c.from);
  tween::DoVerticalNormalizedPos(*view, c.to, c.duration);
  driver.Frames(c.frames);
  EXPECT_NEAR(view->verticalNormalizedPosition(), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollTweenTest,
                         ::testing::Values(ScrollCase{1.0f, 0.45f, 1.0f, 10, 0.5875f},
                                           ScrollCase{1.0f, 0.45f, 1.0f, 20, 0.45f},
                                           ScrollCase{0.0f, 1.0f, 0.5f, 5, 0.75f},
                                           ScrollCase{0.2f, 0.55f, 1.0f, 30, 0.55f}));

TEST(ScrollTween, EndsExactlyAndDiesWithTheView) {
  test::TestDriver driver(1.0 / 60.0);
  auto* obj = eng::GameObject::Create("list");
  auto* view = obj->AddComponent<ui::ScrollView>();
  view->SetVerticalNormalizedPosition(0.0f);
  tween::DoVerticalNormalizedPos(*view, 0.55f, 1.0f);
  driver.Seconds(1.1);
  EXPECT_EQ(view->verticalNormalizedPosition(), 0.55f);

  auto h = tween::DoVerticalNormalizedPos(*view, 1.0f, 1.0f);
  driver.Frames(3);
  eng::Destroy(obj);
  driver.Frames(3);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tween::TweenSystem::Get().running(), 0);
}

}  // namespace
