// The store's 3D stage: a small board with three crossing sample ropes and a sample pin at
// each rope end, tilted towards the camera, in front of a backdrop that hides the scene.
// Ropes and pins sit on the board, so the board's shakes carry them along.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/PinVariants.h"
#include "content/StoreBuild.h"
#include "gameplay/PinsHandler.h"
#include "platform/anim/Animator.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265358979f;

// Stage units: the window is 4 wide (StorePreview::stageWidth).
constexpr float kBoardWidth = 3.5f, kBoardDepth = 2.1f, kBoardThickness = 0.22f;
constexpr float kAttachY = 0.36f;  // rope ends hang at this height on their pins
constexpr float kRopeRadius = 0.075f;

struct SampleRope {
  glm::vec2 from, to;  // board x, z of the two pins
  float sag;           // how low the middle dips below the ends
  float bow;           // sideways bulge
  glm::vec4 colour;
};

// Okabe-Ito vermillion, sky blue and reddish purple: apart in hue and in brightness.
const SampleRope kRopes[] = {
    {{-1.25f, 0.62f}, {1.25f, -0.62f}, 0.20f, 0.22f, {0.84f, 0.37f, 0.0f, 1.0f}},
    {{-1.25f, -0.62f}, {1.25f, 0.62f}, 0.10f, -0.18f, {0.34f, 0.71f, 0.91f, 1.0f}},
    {{0.0f, 0.72f}, {0.0f, -0.72f}, 0.02f, 0.45f, {0.80f, 0.47f, 0.65f, 1.0f}},
};

eng::GameObject* Child(eng::GameObject& parent, const std::string& name) {
  eng::GameObject* o = eng::GameObject::Create(name);
  o->transform().SetParent(&parent.transform(), false);
  return o;
}

gfx::MeshRenderer* AddRenderer(eng::GameObject& o, gfx::MeshPtr mesh, gfx::MaterialPtr material) {
  auto* r = o.AddComponent<gfx::MeshRenderer>();
  r->mesh = std::move(mesh);
  r->SetSharedMaterial(std::move(material));
  return r;
}

std::vector<glm::vec3> RopePath(const SampleRope& s) {
  const glm::vec3 a{s.from.x, kAttachY, s.from.y}, b{s.to.x, kAttachY, s.to.y};
  const glm::vec3 along = b - a;
  const glm::vec3 side = glm::normalize(glm::vec3(-along.z, 0.0f, along.x));
  std::vector<glm::vec3> points;
  constexpr int kPoints = 40;
  for (int i = 0; i <= kPoints; ++i) {
    const float t = static_cast<float>(i) / kPoints;
    const float hump = std::sin(kPi * t);
    points.push_back(a + along * t + side * (s.bow * hump) - glm::vec3(0.0f, s.sag * hump, 0.0f));
  }
  return points;
}

// "Store": a little hop with a turn, played when a pin skin is previewed.
anim::AnimState StoreHop() {
  anim::AnimState s;
  s.name = "Store";
  anim::Pose rest, up, down;
  up.offset = {0.0f, 0.28f, 0.0f};
  up.euler = {0.0f, 180.0f, 0.0f};
  up.scale = 1.12f;
  down.euler = {0.0f, 360.0f, 0.0f};
  s.keys = {{0.0f, rest}, {0.22f, up}, {0.5f, down}};
  return s;
}

PinsHandler* BuildSamplePin(eng::GameObject& board, const StoreCatalogue& catalogue, glm::vec2 at, glm::vec4 colour,
                            int index) {
  eng::GameObject* pin = Child(board, "SamplePin" + std::to_string(index));
  pin->transform().SetLocalPosition({at.x, kBoardThickness * 0.5f, at.y});
  eng::GameObject* lift = Child(*pin, "Lift");
  PinSettings size;
  size.height = 0.78f;
  size.headRadius = 0.2f;
  size.needleRadius = 0.035f;
  auto variants = BuildPinVariants(*lift, catalogue, size);

  auto* animator = pin->AddComponent<anim::Animator>();
  animator->SetTarget(lift);
  animator->AddState(StoreHop());
  auto* handler = pin->AddComponent<PinsHandler>();
  for (eng::GameObject* v : variants) handler->AllPins.push_back(v);
  handler->PinsCol = colour;
  handler->PinsAnim = animator;
  return handler;
}

void BuildLight(eng::GameObject& tilt) {
  eng::GameObject* o = Child(tilt, "StageLight");
  // From above the near left corner, so shadows fall to the far right and read as depth.
  const glm::vec3 dir = glm::normalize(glm::vec3(0.35f, -1.0f, 0.55f));
  o->transform().SetLocalRotation(glm::quatLookAtLH(dir, glm::vec3(0.0f, 0.0f, 1.0f)));
  auto* light = o->AddComponent<gfx::Light>();
  light->shadowStrength = 0.5f;
}

}  // namespace

StoreStage BuildStoreStage(eng::GameObject& parent, const StoreCatalogue& catalogue) {
  StoreStage st;
  st.root = Child(parent, "StoreStage");

  eng::GameObject* backdrop = Child(*st.root, "Backdrop");
  backdrop->transform().SetLocalPosition({0.0f, 0.0f, 2.6f});
  auto backdropMat = gfx::Material::Create(glm::vec4(0.60f, 0.80f, 0.94f, 1.0f));
  backdropMat->name = "StoreBackdrop";
  backdropMat->emission = 0.3f;
  backdropMat->glossiness = 0.0f;
  auto* back = AddRenderer(*backdrop, gfx::Mesh::Box({16.0f, 12.0f, 0.1f}), backdropMat);
  back->castShadows = false;
  back->receiveShadows = false;

  // Tilted so the camera looks down on the board at about 50 degrees.
  eng::GameObject* tilt = Child(*st.root, "Tilt");
  tilt->transform().SetLocalPosition({0.0f, -0.1f, 0.0f});
  tilt->transform().SetLocalRotation(glm::angleAxis(glm::radians(-52.0f), glm::vec3(1, 0, 0)));

  eng::GameObject* board = Child(*tilt, "SampleBoard");
  board->transform().SetLocalPosition({0.0f, -kBoardThickness * 0.5f, 0.0f});
  const auto boards = catalogue.BaseMaterials();
  st.board = AddRenderer(*board, gfx::Mesh::RoundedBox({kBoardWidth, kBoardThickness, kBoardDepth}, 0.1f, 4),
                         boards.empty() ? gfx::Material::Create(glm::vec4(0.8f)) : boards[0]);
  st.board->castShadows = false;

  const auto ropeMats = catalogue.RopeMaterials();
  int pinIndex = 0;
  for (const SampleRope& s : kRopes) {
    eng::GameObject* rope = Child(*board, "SampleRope" + std::to_string(st.ropes.size()));
    rope->transform().SetLocalPosition({0.0f, kBoardThickness * 0.5f, 0.0f});
    const auto path = RopePath(s);
    gfx::MaterialPtr m = ropeMats.empty() ? gfx::Material::Create(s.colour) : ropeMats[0]->Copy();
    m->SetColor(s.colour);
    st.ropes.push_back(AddRenderer(*rope, gfx::Mesh::Tube(path, kRopeRadius, 12), m));
    for (glm::vec2 end : {s.from, s.to})
      st.pins.push_back(BuildSamplePin(*board, catalogue, end, s.colour, pinIndex++));
  }
  BuildLight(*tilt);
  st.root->SetActive(false);
  return st;
}

}  // namespace content
