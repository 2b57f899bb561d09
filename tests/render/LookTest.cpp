// The looks a skin can choose, drawn side by side and written to rope_looks.png and
// board_looks.png: rope patterns show along the rope and follow patternScale, neon glows,
// glossy and metallic shine; board patterns show without fine detail flickering into noise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Build.h"
#include "tests/render/RenderTestSupport.h"

namespace {

// Two fixtures each build a scene, draw one frame in SetUp and keep the captured picture; the
// tests then find pixels in it by projecting world points through the camera that drew it.
// RopeLooks lays one straight rope per sample in rows and reads colours along or across it, while
// BoardLooks lays out tiles and measures a patch inside each. Verdicts rest on summed colour
// channels: spread for a visible pattern, mean for glow, peak for shine, steps between neighbours
// for noise. Ropes and tiles are addressed by index, so tables, layout and checks must stay in
// step.
constexpr float kRadius = 0.22f, kHeight = 0.3f, kFrom = -0.9f, kTo = 2.3f;

struct Sample {
  const char* name;
  gfx::Look look;
  float scale;
};
// The order matters: EachLookReadsAsItsName picks rows by number, with row 0 as the plain
// reference, 1 to 4 patterned, 5 glossy, 6 metallic and 7 neon. An entry put in the middle would
// move those checks onto the wrong ropes.
const Sample kSamples[] = {
    {"Plain", gfx::Look::Plain, 1},       {"Striped", gfx::Look::Striped, 1}, {"Striped x2", gfx::Look::Striped, 2},
    {"Braided", gfx::Look::Braided, 1},   {"Candy", gfx::Look::Candy, 1},     {"Glossy", gfx::Look::Glossy, 1},
    {"Metallic", gfx::Look::Metallic, 1}, {"Neon", gfx::Look::Neon, 1},
};
constexpr int kCount = sizeof kSamples / sizeof kSamples[0];

// Eight rows run from z = 3.5 down to -3.5, centred on the point the camera looks at. With a
// radius of 0.22, neighbouring ropes keep 0.56 of floor between them.
float RowZ(int i) { return 3.5f - i * 1.0f; }
// The sum runs from 0 to 765 with alpha left out, and the thresholds in the tests are on that
// scale. The byte channels are added as int, so the sum cannot wrap at 255.
int Brightness(glm::u8vec4 c) { return c.r + c.g + c.b; }

/// The scene's main camera at `at`, looking at `target`.
gfx::Camera* MainCamera(glm::vec3 at, glm::vec3 target, float fieldOfView) {
  eng::GameObject* cam = eng::GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform().SetPosition(at);
  cam->transform().SetRotation(gfx::LookRotation(target - at));
  gfx::Camera* camera = cam->AddComponent<gfx::Camera>();
  camera->fieldOfView = fieldOfView;
  return camera;
}

class RopeLooks : public rtest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the scene
    // would still be built and drawn for a skipped test.
    if (IsSkipped()) return;
    camera = MainCamera({0.0f, 12.0f, -0.6f}, {0, 0, 0}, 42.0f);
    eng::GameObject* sun = eng::GameObject::Create("Sun");
    sun->transform().SetRotation(gfx::LookRotation({0.35f, -1.0f, 0.5f}));
    sun->AddComponent<gfx::Light>();
    eng::GameObject::Create("Floor")
        ->AddComponent<gfx::MeshRenderer>(gfx::Mesh::Box({12, 0.1f, 12}), gfx::Material::Create({0.8f, 0.8f, 0.8f, 1}))
        ->transform()
        .SetPosition({0, -0.05f, 0});
    ui::Node canvas = ui::MakeCanvas("Names");
    const float scale = canvas.Get<ui::Canvas>()->scaleFactor();
    for (int i = 0; i < kCount; ++i) {
      const Sample& s = kSamples[i];
      auto mat = gfx::Material::Create({0.92f, 0.3f, 0.25f, 1.0f}, s.look);
      mat->secondaryColor = {1, 1, 1, 1};
      mat->patternScale = s.scale;
      mat->glossiness = 0.4f;
      const std::vector<glm::vec3> line = {{kFrom, kHeight, RowZ(i)}, {kTo, kHeight, RowZ(i)}};
      eng::GameObject::Create(s.name)->AddComponent<gfx::MeshRenderer>(gfx::Mesh::Tube(line, kRadius, 24), mat);
      // Dividing screen pixels by the canvas scale gives canvas units for Place. The pivot at the
      // right middle makes the name end 0.15 world units left of its rope.
      const glm::vec2 at = glm::vec2(camera->WorldToScreenPoint({kFrom - 0.15f, 0, RowZ(i)})) / scale;
      canvas.AddLabel(s.name, s.name, 40, ui::theme().text)
          .Place(ui::Anchor::BottomLeft, at, {300, 60})
          .Pivot({1.0f, 0.5f})
          .Align(ui::HAlign::Right);
    }
    driver.Frame();
    picture = renderer->Capture();
  }

  /// Colours along the top of row i's rope, end to end (inset from the caps).
  std::vector<glm::u8vec4> AlongTop(int i, int n = 200) const {
    std::vector<glm::u8vec4> out;
    for (int k = 0; k < n; ++k) {
      // x runs from -0.8 to 2.2 in steps of 3.0 / 199, about 0.015. Both ends are sampled, hence n
      // - 1, so n must be at least 2.
      const float x = kFrom + 0.1f + (kTo - kFrom - 0.2f) * k / (n - 1);
      out.push_back(PixelAt(picture, glm::vec2(camera->WorldToScreenPoint({x, kHeight + kRadius, RowZ(i)}))));
    }
    return out;
  }
  static double Spread(const std::vector<glm::u8vec4>& v) {
    double sum = 0, sq = 0;
    for (auto c : v) sum += Brightness(c), sq += double(Brightness(c)) * Brightness(c);
    const double mean = sum / v.size();
    // Standard deviation as the mean square less the squared mean. For an even colour the
    // difference can round to just below zero, and the max keeps sqrt from returning NaN.
    return std::sqrt(std::max(0.0, sq / v.size() - mean * mean));
  }
  static double Mean(const std::vector<glm::u8vec4>& v) {
    double sum = 0;
    for (auto c : v) sum += Brightness(c);
    return sum / v.size();
  }
  // Counts crossings of the threshold between adjacent samples, so a stripe seen whole adds two:
  // 300, 700, 700, 300 with a threshold of 570 gives 2.
  static int Transitions(const std::vector<glm::u8vec4>& v, int threshold) {
    int n = 0;
    for (std::size_t k = 1; k < v.size(); ++k)
      n += (Brightness(v[k]) > threshold) != (Brightness(v[k - 1]) > threshold);
    return n;
  }
  /// The brightest pixel across row i's rope, at the middle of its length.
  int PeakAcross(int i) const {
    int peak = 0;
    // Where a highlight sits depends on the light and the view, not on the crest alone, so the
    // scan covers the rope's full width.
    for (float dz = -kRadius; dz <= kRadius; dz += 0.01f)
      peak = std::max(
          peak, Brightness(PixelAt(
                    picture, glm::vec2(camera->WorldToScreenPoint({0.8f, kHeight + kRadius * 0.8f, RowZ(i) + dz})))));
    return peak;
  }

  gfx::Camera* camera = nullptr;
  gfx::Picture picture;
};

TEST_F(RopeLooks, EachLookReadsAsItsName) {
  ASSERT_TRUE(renderer->Screenshot("rope_looks.png"));
  const double plain = Spread(AlongTop(0));
  EXPECT_LT(plain, 12.0) << "a plain rope is one even colour along its length";
  // The bar rises with the plain rope's own spread, so uneven lighting cannot pass for a pattern:
  // a plain spread of 5 asks for more than 40.
  for (int i : {1, 2, 3, 4}) EXPECT_GT(Spread(AlongTop(i)), plain * 3 + 25) << kSamples[i].name << " shows its pattern";

  // The material's red sums to 376 and white to 765, which puts the midpoint at 570.
  const int mid = (Brightness({235, 77, 64, 0}) + 3 * 255) / 2;  // between the red and white
  const int once = Transitions(AlongTop(1), mid), twice = Transitions(AlongTop(2), mid);
  EXPECT_GE(once, 6);
  // The sampled stretch may cut a stripe at either end, so the ratio has slack: with 6 edges at
  // scale 1, 10 to 14 edges pass at scale 2.
  EXPECT_NEAR(double(twice) / once, 2.0, 0.4) << once << " and " << twice << " stripe edges";

  EXPECT_GT(Mean(AlongTop(7)), Mean(AlongTop(0)) + 60) << "neon glows";
  // A glow washed out to white would have equal red and blue and fail here.
  for (auto c : AlongTop(7)) ASSERT_GT(c.r, c.b) << "and keeps its colour";
  EXPECT_GT(PeakAcross(5), PeakAcross(0) + 60) << "glossy has a bright highlight";
  EXPECT_GT(PeakAcross(6), PeakAcross(0) + 60) << "metallic shines";
}

// Board looks with the catalogue's colours, on tiles seen as a board is in play.
struct BoardSample {
  const char* name;
  gfx::Look look;
  std::uint32_t color, second;
};
// BoardLooks sizes its centres array and its loops with a literal 7, so a change in the number of
// entries must be made there too.
const BoardSample kBoards[] = {
    {"Board", gfx::Look::Board, 0xF5E6CC, 0xE6CCA8},   {"Wood", gfx::Look::Wood, 0xC8955C, 0x9C6A3A},
    {"Marble", gfx::Look::Marble, 0xF2EFEA, 0xA9A39C}, {"Felt", gfx::Look::Felt, 0x2F7D52, 0x276A45},
    {"Slate", gfx::Look::Slate, 0x4B5563, 0x6B7583},   {"Sand", gfx::Look::Sand, 0xE8D3A2, 0xCDB37C},
    {"Night", gfx::Look::Night, 0x1C2650, 0xF7F1C9},
};

class BoardLooks : public rtest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    camera = MainCamera({0.0f, 15.0f, -8.0f}, {0, 0, 0.4f}, 45.0f);
    eng::GameObject::Create("Sun")->AddComponent<gfx::Light>()->transform().SetRotation(
        gfx::LookRotation({0.35f, -1.0f, 0.5f}));
    for (int i = 0; i < 7; ++i) {
      const BoardSample& b = kBoards[i];
      auto mat = gfx::Material::Create(ui::Hex(b.color), b.look);
      mat->secondaryColor = ui::Hex(b.second);
      mat->glossiness = 0.25f;
      // Odd tiles go right and even ones left, and i / 2 drops the remainder to give the row: tile
      // 5 lands at x = 1.6, z = -1.1. Tiles of 3 by 2 leave gaps of 0.2 both ways.
      centres[i] = {i % 2 ? 1.6f : -1.6f, 0.0f, 3.3f - 2.2f * (i / 2)};
      eng::GameObject* tile = eng::GameObject::Create(b.name);
      // Lowered by half the tile's thickness, so the top face lies at y = 0, the height Patch
      // projects.
      tile->transform().SetPosition(centres[i] - glm::vec3(0, 0.1f, 0));
      tile->AddComponent<gfx::MeshRenderer>(gfx::Mesh::Box({3.0f, 0.2f, 2.0f}), mat);
    }
    driver.Frame();
    picture = renderer->Capture();
  }
  /// Pixels of tile i's inner part, as screen rows.
  std::vector<std::vector<glm::u8vec4>> Patch(int i) const {
    // Staying 0.4 inside each edge keeps tile borders and gaps out of the measurement. lo is the
    // near left corner and hi the far right one, so the loops count on screen y growing with
    // distance.
    const glm::vec2 lo = glm::vec2(camera->WorldToScreenPoint(centres[i] + glm::vec3(-1.1f, 0, -0.6f)));
    const glm::vec2 hi = glm::vec2(camera->WorldToScreenPoint(centres[i] + glm::vec3(1.1f, 0, 0.6f)));
    std::vector<std::vector<glm::u8vec4>> rows;
    for (int y = int(lo.y); y < int(hi.y); ++y) {
      rows.emplace_back();
      for (int x = int(lo.x); x < int(hi.x); ++x) rows.back().push_back(PixelAt(picture, {x + 0.5f, y + 0.5f}));
    }
    return rows;
  }
  gfx::Camera* camera = nullptr;
  glm::vec3 centres[7];
  gfx::Picture picture;
};

// Mean brightness step between neighbouring pixels (pixel noise) and the spread of the
// patch's brightness (visible pattern).
struct Texture {
  double step = 0, spread = 0;
};
// Spread ignores where pixels lie, step does not: rows 100 110 / 100 110 give spread 5 and step 5,
// while 100 110 / 110 100 give spread 5 but step 10. Rows must be equally long. An empty patch
// gives spread 0 and a NaN step, which fail both checks.
Texture Measure(const std::vector<std::vector<glm::u8vec4>>& rows) {
  double steps = 0, sum = 0, sq = 0;
  long n = 0, pairs = 0;
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      const double b = Brightness(rows[y][x]);
      sum += b, sq += b * b, ++n;
      // Looking only to the next column and the next row counts each neighbouring pair once.
      if (x + 1 < rows[y].size()) steps += std::abs(b - Brightness(rows[y][x + 1])), ++pairs;
      if (y + 1 < rows.size()) steps += std::abs(b - Brightness(rows[y + 1][x])), ++pairs;
    }
  return {steps / pairs, std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n)))};
}

TEST_F(BoardLooks, PatternsShowWithoutPixelNoise) {
  ASSERT_TRUE(renderer->Screenshot("board_looks.png"));
  for (int i = 0; i < 7; ++i) {
    const Texture t = Measure(Patch(i));
    SCOPED_TRACE(kBoards[i].name);
    // Both bounds are needed: a flat tile would pass the noise check with a step of 0, and pure
    // speckle would pass this one.
    EXPECT_GT(t.spread, 3.0) << "the pattern shows";
    EXPECT_LT(t.step, 12.0) << "neighbouring pixels differ gently: no sparkle or jagged bands";
  }
}

}  // namespace
