// Every layout as the player first sees it, rendered offscreen and written to
// levelNN.png in the test's folder; each rope must show its own colour somewhere along it.
#include <gtest/gtest.h>

#include <cstdio>

#include "content/LevelGeometry.h"
#include "platform/render/Renderer.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/render/RenderTestSupport.h"

namespace levels {
namespace {

// Distance between colours in 0..255 units, after scaling the sample to the reference's
// brightness (light and shade change how bright a rope is, far less its hue).
float HueGap(glm::u8vec4 sample, glm::vec4 reference) {
  glm::vec3 s = glm::vec3(sample) / 255.0f, r = glm::vec3(reference);
  const float ss = s.r + s.g + s.b, rs = r.r + r.g + r.b;
  if (ss < 1e-3f || rs < 1e-3f) return 255.0f;
  return glm::length(s / ss - r / rs) * 255.0f;
}

class LevelShots : public LevelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LevelShots, EveryRopeShowsItsColour) {
  if (!rtest::SharedWindow()) GTEST_SKIP() << "no GL context on this machine";
  const int index = GetParam();
  Open(index, 2.6);
  gfx::Renderer& renderer = gfx::Renderer::Install();
  driver.Frame();
  char name[32];
  std::snprintf(name, sizeof name, "level%02d.png", index + 1);
  std::string error;
  ASSERT_TRUE(renderer.Screenshot(name, &error)) << error;
  const gfx::Picture pic = renderer.Capture();
  const content::LevelData& level = ShippedContent().levels[static_cast<size_t>(index)];
  for (int r = 0; r < view.ropeCount(); ++r) {
    float best = 1e9f;
    const glm::vec4 colour = level.ropes[static_cast<size_t>(r)].colour;
    const auto points = view.RopePoints(r);
    for (const glm::vec3& p : points) {
      const glm::vec2 s = ScreenOf(p);
      best = std::min(best, HueGap(pic.At(static_cast<int>(s.x), pic.height - 1 - static_cast<int>(s.y)), colour));
    }
    EXPECT_LT(best, 25.0f) << name << ": rope " << r << " is not seen in its colour anywhere along it";
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LevelShots, ::testing::ValuesIn(LayoutsToLook()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace levels
