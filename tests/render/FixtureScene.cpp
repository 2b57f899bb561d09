// The fixture board: numbers chosen so every part is in view of a 540x960 portrait frame.
#include "tests/render/FixtureScene.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/ui/Build.h"

namespace fixture {

namespace {

// Builds a fixed board scene and a HUD out of engine objects, so that a frame can be drawn without
// any game state. BuildBoard places the camera, light, board, sockets, ropes, pins and a marker,
// and returns pointers to the parts a caller may want to change. Renderers go through AddRenderer,
// which creates a positioned object and hands back its component for further settings. Rope centre
// lines come from RopePath, which smooths a few control points before they are swept into tubes.
// BuildHud is independent of the board and returns nothing.
gfx::MeshRenderer* AddRenderer(const char* name, gfx::MeshPtr mesh, gfx::MaterialPtr mat, glm::vec3 at) {
  eng::GameObject* o = eng::GameObject::Create(name);
  o->transform().SetPosition(at);
  return o->AddComponent<gfx::MeshRenderer>(std::move(mesh), std::move(mat));
}

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents, so spans that
// share controls meet without a kink.
glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// `at` is the foot of the pin. The mesh is built on the first call and shared by later pins, so
// anything that differs between pins has to go into the materials.
eng::GameObject* AddPin(glm::vec3 at, glm::vec4 colour) {
  static gfx::MeshPtr shape = gfx::Mesh::Combine({
      {gfx::Mesh::Cylinder(0.09f, 0.7f, 20), glm::translate(glm::mat4(1.0f), {0.0f, 0.35f, 0.0f})},
      {gfx::Mesh::Sphere(0.26f, 28, 18), glm::translate(glm::mat4(1.0f), {0.0f, 0.82f, 0.0f})},
  });
  auto* r = AddRenderer("Pin", shape, gfx::Material::Create({0.85f, 0.86f, 0.9f, 1.0f}, gfx::Look::Metallic), at);
  auto head = gfx::Material::Create(colour, gfx::Look::Glossy);
  // The order follows the parts given to Combine: metal for the shaft, then the pin's own colour
  // for the head.
  r->SetSharedMaterials({r->sharedMaterial(), head});
  return &r->gameObject();
}

}  // namespace

// Needs at least one control point, because the last one is always appended. The result has
// (controls - 1) * perSpan + 1 points: 5 controls at 10 per span give 41.
std::vector<glm::vec3> RopePath(const std::vector<glm::vec3>& c, int perSpan) {
  std::vector<glm::vec3> out;
  for (std::size_t i = 0; i + 1 < c.size(); ++i) {
    // The first and last spans lack an outer neighbour, so the end point is used twice. With 5
    // controls, span 0 takes c[0] as p0 and span 3 takes c[4] as p3.
    const glm::vec3 p0 = c[i > 0 ? i - 1 : 0], p3 = c[i + 2 < c.size() ? i + 2 : c.size() - 1];
    // t stops short of 1, because the next span starts with that same point; a repeated point
    // would give the tube a segment of zero length.
    for (int k = 0; k < perSpan; ++k) out.push_back(CatmullRom(p0, c[i], c[i + 1], p3, float(k) / perSpan));
  }
  out.push_back(c.back());
  return out;
}

Scene BuildBoard() {
  Scene s;
  eng::GameObject* cam = eng::GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform().SetPosition({0.0f, 11.0f, -7.2f});
  // Uses the position set just above, so the order of these two calls matters.
  cam->transform().SetRotation(gfx::LookRotation(glm::vec3(0.0f, 0.0f, 0.35f) - cam->transform().position()));
  s.camera = cam->AddComponent<gfx::Camera>();
  s.camera->fieldOfView = 45.0f;

  eng::GameObject* sun = eng::GameObject::Create("Sun");
  sun->transform().SetRotation(gfx::LookRotation({0.35f, -1.0f, 0.5f}));
  sun->AddComponent<gfx::Light>();

  auto boardMat = gfx::Material::Create({0.96f, 0.9f, 0.8f, 1.0f}, gfx::Look::Board);
  boardMat->secondaryColor = {0.9f, 0.8f, 0.66f, 1.0f};
  boardMat->patternScale = 0.8f;
  boardMat->glossiness = 0.15f;
  // Lowered by half its 0.5 thickness, which puts the top face at y = 0, the level the sockets and
  // pins stand on.
  s.board = &AddRenderer("Board", gfx::Mesh::RoundedBox({6.2f, 0.5f, 8.6f}, 0.35f, 5), boardMat, {0, -0.25f, 0})
                 ->gameObject();

  auto socketMat = gfx::Material::Create({0.55f, 0.48f, 0.42f, 1.0f});
  // A grid of 3 by 4 sockets. The six rope ends below use the same x and z values, each on a
  // different socket.
  for (float x : {-2.0f, 0.0f, 2.0f})
    for (float z : {-3.0f, -1.0f, 1.0f, 3.0f})
      AddRenderer("Node", gfx::Mesh::Cylinder(0.32f, 0.06f, 28), socketMat, {x, 0.03f, z})->castShadows = false;

  struct RopeDef {
    glm::vec4 colour;
    gfx::Look look;
    std::vector<glm::vec3> controls;
  };
  // The first two ropes swap sides and cross near the middle, while the third runs between them
  // with its inner controls higher, at 0.65 to 0.8 against 0.3 to 0.55. Every rope starts and ends
  // at y = 0.9, which the pin placement relies on.
  const std::vector<RopeDef> defs = {
      {{0.95f, 0.25f, 0.3f, 1.0f},
       gfx::Look::Plain,
       {{-2, 0.9f, -3}, {-1.2f, 0.35f, -1.4f}, {0.5f, 0.55f, 0.2f}, {1.4f, 0.3f, 1.6f}, {2, 0.9f, 3}}},
      {{0.2f, 0.55f, 1.0f, 1.0f},
       gfx::Look::Striped,
       {{2, 0.9f, -3}, {1.0f, 0.3f, -1.6f}, {-0.6f, 0.3f, 0.0f}, {-1.4f, 0.45f, 1.5f}, {-2, 0.9f, 3}}},
      {{1.0f, 0.8f, 0.15f, 1.0f},
       gfx::Look::Braided,
       {{0, 0.9f, -3}, {0.1f, 0.75f, -1.6f}, {-0.2f, 0.8f, 0.0f}, {0.4f, 0.65f, 1.2f}, {0, 0.9f, 1}}},
  };
  for (const auto& d : defs) {
    auto mat = gfx::Material::Create(d.colour, d.look);
    mat->secondaryColor = {1.0f, 1.0f, 1.0f, 1.0f};
    mat->glossiness = 0.45f;
    const auto path = RopePath(d.controls, 10);
    // The path is already in world coordinates, so the object stays at the origin.
    s.ropes.push_back(AddRenderer("Rope", gfx::Mesh::Tube(path, 0.13f, 12), mat, {0, 0, 0}));
    // Taking off the 0.9 puts the foot on the board. Pins are stored in pairs, so rope i has pins
    // 2i (start) and 2i + 1 (end).
    s.pins.push_back(AddPin(d.controls.front() - glm::vec3(0, 0.9f, 0), d.colour));
    s.pins.push_back(AddPin(d.controls.back() - glm::vec3(0, 0.9f, 0), d.colour));
  }
  // Stands over the socket at x = -2, z = -1, which no rope uses.
  s.marker = &AddRenderer("Marker", gfx::Mesh::Sphere(0.45f), gfx::Material::Create({0.2f, 0.8f, 0.35f, 1.0f}),
                          {-2.0f, 0.45f, -1.0f})
                  ->gameObject();
  return s;
}

void BuildHud() {
  ui::Node canvas = ui::MakeCanvas("HUD");
  ui::Node bar =
      canvas.AddPanel("TopBar", ui::Hex(0xFFFFFF, 0.85f), 44).Place(ui::Anchor::StretchTop, {0, -40}, {-80, 150});
  bar.image()->dropShadow = 8.0f;
  ui::Node coins = bar.AddPanel("Coins", ui::Hex(0x2E3550, 0.9f), 45).Place(ui::Anchor::Left, {30, 0}, {300, 90});
  coins.AddIcon("Coin", ui::Icon::Coin, 76).Place(ui::Anchor::Left, {8, 0});
  // The left inset of 90 keeps the text clear of the coin, which takes up 8 to 84.
  coins.AddLabel("Amount", "1,250", 50, ui::theme().textLight).Fill(90, 0, 20, 0).FontSize(50, true);
  bar.AddLabel("Level", "Level 12", 64).FontSize(64, true).Place(ui::Anchor::Center, {60, 0}, {400, 100});
  bar.AddIconButton("Restart", ui::Icon::Restart, 110, ui::theme().secondary).Place(ui::Anchor::Right, {-24, 0});
  canvas.AddButton("Play", "Play", ui::theme().primary, ui::Icon::Play).Place(ui::Anchor::Bottom, {0, 120}, {520, 160});
  // Sits above the Play button, whose top edge is at 120 + 160 = 280.
  ui::Node hint = canvas.AddPanel("Hint", ui::theme().dim, 40).Place(ui::Anchor::Bottom, {0, 330}, {880, 150});
  hint.AddLabel("Text", "Drag a pin to a free socket to loosen the knot.", 44, ui::theme().textLight)
      .Fill(40, 10, 40, 10);
}

}  // namespace fixture
