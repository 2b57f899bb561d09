// Offscreen frames of the fixture board: colours land where the camera says objects are,
// own material copies stay on their renderer, and the UI is drawn over the scene.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Build.h"
#include "tests/render/FixtureScene.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using rtest::RenderTest;

// Objects come from the fixture or the UI builder, a driver frame draws them, and the checks read
// pixels back from a captured picture. World positions reach the picture through the scene
// camera's WorldToScreenPoint and then PixelAt, which flips the row because screen points count
// from the bottom and picture rows from the top. Colours are judged within a tolerance or by their
// leading channel, since lighting shifts the exact values. A frame has to run between a change and
// the capture that checks it.
bool Near(glm::u8vec4 a, glm::u8vec4 b, int tolerance) {
  // Alpha takes no part: only indices 0 to 2 are read. A difference equal to the tolerance still
  // passes, so a red of 240 with tolerance 45 accepts 195 to 255.
  for (int i = 0; i < 3; ++i)
    if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
  return true;
}

// Dominant channel of a lit colour: lighting changes brightness, not which channel leads.
int Dominant(glm::u8vec4 c) { return c.g >= c.r && c.g >= c.b ? 1 : (c.r >= c.b ? 0 : 2); }

TEST_F(RenderTest, FixtureSceneFrameIsWrittenAndShowsItsParts) {
  fixture::Scene s = fixture::BuildBoard();
  fixture::BuildHud();
  driver.Frame();
  std::string error;
  ASSERT_TRUE(renderer->Screenshot("fixture_scene.png", &error)) << error;
  const gfx::Picture p = renderer->Capture();
  ASSERT_EQ(p.width, 540);
  ASSERT_EQ(p.height, 960);

  // The projected point has three components and PixelAt takes two, so z is dropped on the way in.
  const glm::vec3 marker = s.camera->WorldToScreenPoint(s.marker->transform().position());
  EXPECT_EQ(Dominant(PixelAt(p, marker)), 1) << "the green marker shows green where it is";
  const glm::vec3 board = s.camera->WorldToScreenPoint({1.0f, 0.0f, 3.7f});
  const glm::u8vec4 b = PixelAt(p, board);
  EXPECT_GT(b.r, b.b + 10) << "the cream board is warm";
  EXPECT_LT(b.r, 255) << "and lit without clipping";
  // The board lies in light; a spot in the marker's shadow (away from the sun) is darker.
  const glm::vec3 lit = s.camera->WorldToScreenPoint({-2.7f, 0.0f, -0.4f});
  // Both points lie on the board at y = 0 and close together, so the shadow is the main difference
  // between them. The margin below needs a drop of more than 25: a lit red of 200 wants a shaded
  // red under 175.
  const glm::vec3 shaded = s.camera->WorldToScreenPoint({-1.6f, 0.0f, -0.5f});
  EXPECT_LT(int(PixelAt(p, shaded).r) + 25, int(PixelAt(p, lit).r)) << "the marker casts a shadow on the board";
}

TEST_F(RenderTest, OwnMaterialCopyLeavesTheSharedOneAlone) {
  fixture::Scene s = fixture::BuildBoard();
  auto shared = gfx::Material::Create({0.9f, 0.15f, 0.15f, 1.0f});
  auto* left = s.marker->GetComponent<gfx::MeshRenderer>();
  left->SetSharedMaterial(shared);
  eng::GameObject* twin = eng::GameObject::Create("Twin");
  twin->transform().SetPosition({2.0f, 0.45f, -1.0f});
  auto* right = twin->AddComponent<gfx::MeshRenderer>(left->mesh, shared);

  // Asking for material() is what parts this renderer from the shared material. From then on its
  // sharedMaterial() is expected to be the copy, so the blue written here must not reach the twin,
  // which still draws red.
  left->material()->color = {0.15f, 0.3f, 0.95f, 1.0f};
  driver.Frame();
  const gfx::Picture p = renderer->Capture();

  EXPECT_EQ(shared->color, glm::vec4(0.9f, 0.15f, 0.15f, 1.0f));
  EXPECT_EQ(right->sharedMaterial(), shared);
  EXPECT_NE(left->sharedMaterial(), shared);
  EXPECT_EQ(Dominant(PixelAt(p, s.camera->WorldToScreenPoint(s.marker->transform().position()))), 2);
  EXPECT_EQ(Dominant(PixelAt(p, s.camera->WorldToScreenPoint(twin->transform().position()))), 0);
}

TEST_F(RenderTest, ButtonIsDrawnOverTheSceneAndTakesThePress) {
  fixture::Scene s = fixture::BuildBoard();
  const glm::vec3 at = s.camera->WorldToScreenPoint(s.marker->transform().position());
  ui::Node canvas = ui::MakeCanvas("Overlay");
  int clicks = 0;
  const float scale = canvas.Get<ui::Canvas>()->scaleFactor();
  // Placement is in canvas units while the marker's point is in pixels, hence the division: at a
  // scale of 0.5, pixel 270 becomes 540 units. The centred pivot puts the middle of the button,
  // not its corner, over the marker.
  ui::Node button = canvas.AddButton("Cover", "Go", ui::Hex(0xF040C0))
                        .Place(ui::Anchor::BottomLeft, glm::vec2(at) / scale, {260, 150})
                        .Pivot({0.5f, 0.5f})
                        .OnClick([&] { ++clicks; });
  driver.Frame();
  // At a scale of 0.5 the 260-unit width covers 130 pixels, so a point 50 pixels left of the
  // centre is still within the half width of 65.
  const glm::u8vec4 drawn = PixelAt(renderer->Capture(), glm::vec2(at) + glm::vec2(-50, 0));
  EXPECT_TRUE(Near(drawn, {0xF0, 0x40, 0xC0, 255}, 45)) << "magenta button, not the green marker below";

  // Press and release go into separate frames so that the held state can be checked in between;
  // the click is counted after the frame that handles the release.
  eng::Input::Press(glm::vec2(at));
  driver.Frame();
  EXPECT_TRUE(eng::Input::pointerClaimed()) << "the 3D scene never sees this press";
  EXPECT_TRUE(button.button()->isPressed());
  eng::Input::Release(glm::vec2(at));
  driver.Frame();
  EXPECT_EQ(clicks, 1);
}

// Ropes rebuild their tube every frame; the drawn tube must follow, whether its shape
// (the indices) stays or changes.
TEST_F(RenderTest, RebuiltTubeIsDrawnWhereItNowLies) {
  fixture::Scene s = fixture::BuildBoard();
  // Everything that could cover a probed point is hidden. The marker matters most, because it is
  // green itself and would pass for the tube.
  for (auto* r : s.ropes) r->gameObject().SetActive(false);
  for (auto* p : s.pins) p->SetActive(false);
  s.marker->SetActive(false);
  // Gives n evenly spaced points with both ends included, so 10 points lie 1/9 of the way apart. n
  // must be at least 2, as n = 1 would divide zero by zero.
  auto line = [](glm::vec3 from, glm::vec3 to, int n) {
    std::vector<glm::vec3> pts;
    for (int i = 0; i < n; ++i) pts.push_back(glm::mix(from, to, float(i) / float(n - 1)));
    return pts;
  };
  auto mesh = gfx::Mesh::Tube(line({-1.5f, 0.3f, -1}, {-1.5f, 0.3f, 1}, 10), 0.25f, 12);
  eng::GameObject::Create("Tube")->AddComponent<gfx::MeshRenderer>(mesh, gfx::Material::Create({0.1f, 0.85f, 0.2f, 1}));
  // Captures afresh on each call, so a frame must have run since the last rebuild. Dominant counts
  // ties as green, so the negative checks need a ground where red or blue strictly leads.
  auto greenAt = [&](glm::vec3 world) {
    return Dominant(PixelAt(renderer->Capture(), glm::vec2(s.camera->WorldToScreenPoint(world)))) == 1;
  };
  driver.Frame();
  EXPECT_TRUE(greenAt({-1.5f, 0.3f, 0}));
  EXPECT_FALSE(greenAt({1.5f, 0.3f, 0}));

  // Still 10 points and 12 sides, so only the vertex positions differ from the first tube.
  mesh->RebuildTube(line({1.5f, 0.3f, -1}, {1.5f, 0.3f, 1}, 10), 0.25f, 12);
  driver.Frame();
  EXPECT_TRUE(greenAt({1.5f, 0.3f, 0})) << "moved, same shape";
  EXPECT_FALSE(greenAt({-1.5f, 0.3f, 0}));

  // Now 37 points and 8 sides, so the index data changes as well. The tube runs along x at z = 2,
  // and the probes at -1.0 and 2.2 fall within its span of -2.5 to 2.5.
  mesh->RebuildTube(line({-2.5f, 0.3f, 2}, {2.5f, 0.3f, 2}, 37), 0.25f, 8);
  driver.Frame();
  EXPECT_TRUE(greenAt({-1.0f, 0.3f, 2})) << "longer, new indices";
  EXPECT_TRUE(greenAt({2.2f, 0.3f, 2}));
  EXPECT_FALSE(greenAt({1.5f, 0.3f, 0}));
}

TEST_F(RenderTest, SceneWithoutCameraDrawsOnlyTheBackgroundAndUi) {
  ui::MakeCanvas("Only").AddPanel("Box", ui::Hex(0x101010), 0).Place(ui::Anchor::Center, {0, 0}, {200, 200});
  driver.Frame();
  const gfx::Picture p = renderer->Capture();
  // Picture coordinates are used directly here: (270, 480) is the centre of a 540 by 960 frame,
  // and (10, 10) is near its top-left corner, clear of the panel. 0x10 is 16 in each channel.
  EXPECT_TRUE(Near(p.At(270, 480), {16, 16, 16, 255}, 4));
  EXPECT_GT(p.At(10, 10).b, 150) << "sky gradient behind";
}

}  // namespace
