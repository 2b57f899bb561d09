// The gameplay tests' level scene, built the way the content builds a layout.
#include "tests/gameplay/LevelFixture.h"

#include <cmath>

#include "foundation/ProcessState.h"
#include "gameplay/PinsColor.h"
#include "platform/anim/States.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/World.h"
#include "platform/render/Camera.h"
#include "platform/rope/RopeRenderer.h"

namespace level {

namespace {

// Also the height at which rope ends are held above their heads' positions, so a straight rope
// lies on the plane y = 0 instead of half inside it.
constexpr float kRopeRadius = 0.08f;
constexpr int kParticles = 24;

// Creates an object that starts inactive, so a test that later finds it active knows the game code
// switched it on.
eng::GameObject* Hidden(const std::string& name, eng::GameObject* parent = nullptr) {
  auto* obj = eng::GameObject::Create(name);
  if (parent) obj->transform().SetParent(&parent->transform(), false);
  obj->SetActive(false);
  return obj;
}

// Gives the source a clip at once, so that a test can ask whether it is playing.
audio::AudioSource* Source(const std::string& name, eng::GameObject* parent) {
  auto* obj = eng::GameObject::Create(name);
  if (parent) obj->transform().SetParent(&parent->transform(), false);
  auto* source = obj->AddComponent<audio::AudioSource>();
  source->clip = TestClip();
  return source;
}

}  // namespace

// Makes a constant signal at 8000 samples a second: one second gives 8000 samples of 0.1. The
// count is cut down to a whole number, so anything below 1/8000 s gives an empty clip.
audio::ClipPtr TestClip(float seconds) {
  constexpr int kRate = 8000;
  return audio::AudioClip::FromFloat("test", kRate, std::vector<float>(static_cast<size_t>(seconds * kRate), 0.1f));
}

// Run before a scene is built. A test that ended on a win or with the settings open leaves the
// volume or the clock at 0, and the next one would start silent or frozen.
void ResetStatics() {
  ResetProcessState();
  audio::AudioListener::SetVolume(1.0f);
  eng::Time::SetTimeScale(1.0);
}

LevelScene::LevelScene(test::TestDriver& d, const LayoutPlan& plan, bool withSound) : driver(d) {
  // Statics are left as the test set them (a level index, the analytics gate); tests call
  // ResetStatics first, and a reloaded scene must see what the previous one left.
  eng::Screen::SetSize(800, 600);
  // Starts from clean pointer input, so a press left over from an earlier scene does not reach the
  // new one.
  eng::Input::Reset();
  eng::Engine& engine = driver.engine();
  // The order of the builders matters: BuildManager puts the layout made by BuildLayout first in
  // its list, so it has to come after it.
  engine.BeginBuild();
  BuildCamera();
  BuildLayout(plan);
  BuildManager(plan.layouts, withSound);
  engine.EndBuild();
}

void LevelScene::BuildCamera() {
  auto* obj = eng::GameObject::Create("Main Camera");
  obj->set_tag("MainCamera");
  obj->transform().SetPosition({0.0f, 20.0f, 0.0f});
  // Looking straight down: the screen's x is the world's x, the screen's y the world's z.
  obj->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  obj->AddComponent<gfx::Camera>();
  // The main camera is looked up on each call and nothing is captured, so the source still works
  // when a reloaded scene brings a new camera.
  phys::SetPointerRaySource([](glm::vec2 p) {
    const gfx::Ray r = gfx::Camera::main()->ScreenPointToRay(p);
    return phys::Ray{r.origin, r.direction};
  });
}

// Fills in the manager's references. Without sound no SoundManager is created, and the level has
// to run without one.
void LevelScene::BuildManager(int layoutCount, bool withSound) {
  if (withSound) {
    auto* obj = eng::GameObject::Create("SoundManager");
    sound = obj->AddComponent<SoundManager>();
    sound->BgSource = Source("Bg", obj);
    sound->BtnSorce = Source("Btn", obj);
    sound->WinFailSource = Source("WinFail", obj);
    sound->GP = sound->Normal = sound->Close = sound->LoadingSound = TestClip();
    sound->WinSounds = TestClip(1.0f);
  }
  auto* obj = eng::GameObject::Create("GamePlayManager");
  gpm = obj->AddComponent<GamePlayManager>();
  gpm->CompletePanel = Hidden("CompletePanel");
  gpm->SettingPanel = Hidden("SettingPanel");
  gpm->CompletePrticles = Hidden("CompletePrticles");
  gpm->PickDropSound = Source("PickDrop", nullptr);
  gpm->RopeMergeSound = Source("RopeMerge", nullptr);
  gpm->LevelNumber = eng::GameObject::Create("LevelNumber")->AddComponent<ui::Text>();
  gpm->CoinsTxt = eng::GameObject::Create("CoinsTxt")->AddComponent<ui::Text>();
  auto* board = eng::GameObject::Create("Board");
  // The box is 1 high and centred at -0.5, so its top lies at y = 0, the plane of the nodes. It
  // reaches 15 from the origin in x and z, well past the places where tests drop heads.
  board->transform().SetPosition({0.0f, -0.5f, 0.0f});
  board->AddComponent<phys::BoxCollider>()->size = {30.0f, 1.0f, 30.0f};
  gpm->BaseObject = board->AddComponent<gfx::MeshRenderer>();
  for (auto look : {gfx::Look::Braided, gfx::Look::Striped, gfx::Look::Neon})
    gpm->RopeMaterials.push_back(gfx::Material::Create(glm::vec4(1.0f), look));
  // The order counts: a background index of 1 is expected to put the second material, Wood, on the
  // board.
  for (auto look : {gfx::Look::Board, gfx::Look::Wood})
    gpm->BaseMaterials.push_back(gfx::Material::Create(glm::vec4(1.0f), look));
  auto* panel = Hidden("LoadingPanel");
  loading = panel->AddComponent<Loading>();
  gpm->LoadingPanel = loading;
  // The built layout is index 0 and the hidden ones follow as "Level2" onwards. The manager's
  // Levels get the same order, so an index means the same layout in both; a count of 1 or less
  // leaves just the built one.
  layouts.push_back(layout);
  for (int i = 1; i < layoutCount; ++i) layouts.push_back(Hidden("Level" + std::to_string(i + 1)));
  for (auto* l : layouts) gpm->Levels.push_back(l);
}

// Builds from the bottom up: ropes are parented to the solver, take the tenser and look up nodes
// by index, so all of these must exist before the first BuildRope.
void LevelScene::BuildLayout(const LayoutPlan& plan) {
  layout = Hidden("Level1");
  controller = layout->AddComponent<LevelController>();
  auto* solverObj = eng::GameObject::Create("RopeSolver");
  solverObj->transform().SetParent(&layout->transform(), false);
  solver = solverObj->AddComponent<rope::Solver>();
  // Ropes collide with layer 0 and the zone layer; the layers given to nodes, heads and ropes are
  // not listed here.
  solver->settings.colliderLayers = phys::LayerBit(0) | phys::LayerBit(kZoneLayer);
  tracker = solverObj->AddComponent<CollidersUpdation>();
  // Without a tangle the tracker gets no solver, so ropes are not freed while a test looks at
  // dragging alone.
  if (plan.tangle) tracker->RopeSolver = solver;
  // NaN stands for "no tenser". It is unequal even to itself, so a comparison with == could not
  // find it.
  if (!std::isnan(plan.tenserZ)) {
    tenser = eng::GameObject::Create("Tenser");
    tenser->transform().SetParent(&layout->transform(), false);
    tenser->transform().SetPosition({0.0f, 0.0f, plan.tenserZ});
  }
  for (size_t i = 0; i < plan.nodes.size(); ++i) nodes.push_back(BuildNode(static_cast<int>(i), plan.nodes[i]));
  for (size_t i = 0; i < plan.ropes.size(); ++i)
    ropes.push_back(BuildRope(static_cast<int>(i), plan.ropes[i], plan.pinVariants));
  // Pins are listed rope by rope, `a` before `b`, so entries 0 and 1 belong to rope 0. With no pin
  // variants the heads have no handler and the list stays empty.
  for (auto& r : ropes) {
    controller->Ropes.push_back(r.renderer);
    for (Head* h : {&r.a, &r.b})
      if (h->pins) controller->AllPins.push_back(h->pins);
  }
  if (plan.tutorial) BuildPointer();
}

// Sets up the tutorial hand: a path of 2 units along x at height 1, with the pointer and circle
// hidden until the controller shows them.
void LevelScene::BuildPointer() {
  controller->isTutorial = true;
  controller->Pointer = Hidden("Pointer", layout);
  controller->Circle = Hidden("Circle", layout);
  auto* from = eng::GameObject::Create("StartPoint");
  from->transform().SetParent(&layout->transform(), false);
  from->transform().SetPosition({-1.0f, 1.0f, 0.0f});
  auto* to = eng::GameObject::Create("EndPoint");
  to->transform().SetParent(&layout->transform(), false);
  to->transform().SetPosition({1.0f, 1.0f, 0.0f});
  controller->StartPoint = from;
  controller->EndPoint = to;
}

// Each variant draws a needle (slot 0) and a head (slot 1) and has a collar child that
// shares the head's material, as the content's pin skins do.
void LevelScene::BuildPins(Head& head, int variants) {
  head.pins = head.obj->AddComponent<PinsHandler>();
  for (int v = 0; v < variants; ++v) {
    auto* variant = Hidden(head.obj->name() + ".pin" + std::to_string(v), head.obj);
    auto* mesh = variant->AddComponent<gfx::MeshRenderer>();
    mesh->SetSharedMaterials({gfx::Material::Create(glm::vec4(0.7f)), gfx::Material::Create(glm::vec4(1.0f))});
    auto* collar = eng::GameObject::Create("collar");
    collar->transform().SetParent(&variant->transform(), false);
    collar->AddComponent<gfx::MeshRenderer>()->SetSharedMaterial(gfx::Material::Create(glm::vec4(1.0f)));
    auto* color = variant->AddComponent<PinsColor>();
    color->Mesh = mesh;
    // Slot 1 is the pin's head, the part to be coloured; 0 would name the needle.
    color->MatNumber = 1;
    head.pins->AllPins.push_back(variant);
  }
}

// The trigger has a radius of 0.45, so nodes in a plan should be more than 0.9 apart, or a pointer
// between two of them could meet both volumes.
Node LevelScene::BuildNode(int index, glm::vec3 p) {
  Node n;
  n.obj = eng::GameObject::Create("Node" + std::to_string(index));
  n.obj->transform().SetParent(&layout->transform(), false);
  n.obj->transform().SetPosition(p);
  n.obj->set_layer(kNodeLayer);
  auto* volume = n.obj->AddComponent<phys::SphereCollider>();
  volume->isTrigger = true;
  volume->radius = 0.45f;
  n.node = n.obj->AddComponent<DropingNode>();
  n.offer = Hidden("moveAbleRounded", n.obj);
  n.highlight = Hidden("SelectorHighlight", n.obj);
  n.node->moveAbleRounded = n.offer;
  n.node->SelectorHighlight = n.highlight;
  return n;
}

// Puts the head exactly on its node's position, with the collider, limit, dragger and animation
// that dragging uses.
Head LevelScene::BuildHead(const std::string& name, const Node& at, eng::GameObject& ropeObj, int pinVariants) {
  Head h;
  h.obj = eng::GameObject::Create(name);
  h.obj->transform().SetParent(&ropeObj.transform(), false);
  h.obj->transform().SetPosition(at.position());
  h.obj->set_layer(kHeadLayer);
  auto* capsule = h.obj->AddComponent<phys::CapsuleCollider>();
  // The centre sits at half the height, so the capsule stands on the head's position instead of
  // reaching below the board's top.
  capsule->center = {0.0f, 0.6f, 0.0f};
  capsule->radius = 0.3f;
  capsule->height = 1.2f;
  if (pinVariants > 0) BuildPins(h, pinVariants);
  h.limit = h.obj->AddComponent<ObjectLimit>();
  h.limit->minY = -1.0f;
  h.limit->maxY = 1.0f;
  // Off at first because just the y limits are known here; x and z depend on where the other head
  // is and are set by dragging.
  h.limit->SetEnabled(false);
  h.dragger = h.obj->AddComponent<ObjectDragger>();
  auto* rayPos = eng::GameObject::Create(name + ".RayPos");
  rayPos->transform().SetParent(&h.obj->transform(), false);
  // A child of the head, 1 above it, so the point moves along with the head.
  rayPos->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  h.dragger->RayPos = rayPos;
  h.dragger->nodeLayer = phys::LayerBit(kNodeLayer);
  // The animation moves this child and not the head, so the 0.5 lift does not change the head's
  // position, which the tests compare with the nodes.
  auto* pin = eng::GameObject::Create(name + ".pin");
  pin->transform().SetParent(&h.obj->transform(), false);
  h.anim = h.obj->AddComponent<anim::Animator>();
  h.anim->SetTarget(pin);
  h.anim->AddState(anim::Lift("Up", {0.0f, 0.5f, 0.0f}, 0.2f));
  h.anim->AddState(anim::Lift("Down", {0.0f, 0.0f, 0.0f}, 0.2f));
  h.dragger->ObjectAnim = h.anim;
  return h;
}

// Makes one rope with its two heads and links them. Node indices go through at(), so a plan naming
// a missing node throws. Components hold pointers to one another but not to the returned struct,
// which can therefore be returned by value.
Rope LevelScene::BuildRope(int index, const RopePlan& plan, int pinVariants) {
  Rope r;
  const std::string name = "Rope" + std::to_string(index);
  r.obj = eng::GameObject::Create(name);
  r.obj->set_tag("Rasi");
  r.obj->set_layer(kRopeLayer);
  r.obj->transform().SetParent(&solver->transform(), false);
  r.a = BuildHead(name + ".a", nodes.at(plan.from), *r.obj, pinVariants);
  r.b = BuildHead(name + ".b", nodes.at(plan.to), *r.obj, pinVariants);
  r.actor = r.obj->AddComponent<rope::RopeActor>();
  const glm::vec3 lift{0.0f, kRopeRadius, 0.0f};
  const glm::vec3 a = r.a.position() + lift, b = r.b.position() + lift;
  // A fifth longer than the straight line, so the rope starts slack: ends 3.61 apart give a rest
  // length of 4.33.
  float length = glm::distance(a, b) * 1.2f;
  // An upper rope is raised by 0.6 between a quarter and three quarters of its way, to pass over
  // another. Its rest length is the path's own: for ends 3.61 apart, 1.08 + 1.80 + 1.08 = 3.97.
  if (plan.over) {
    const glm::vec3 up{0.0f, 0.6f, 0.0f};
    r.actor->path = {a, glm::mix(a, b, 0.25f) + up, glm::mix(a, b, 0.75f) + up, b};
    length = 0.0f;
    for (size_t i = 1; i < r.actor->path.size(); ++i) length += glm::distance(r.actor->path[i - 1], r.actor->path[i]);
  }
  r.actor->settings.particleCount = kParticles;
  r.actor->settings.restLength = length;
  r.actor->settings.radius = kRopeRadius;
  r.actor->startHead = r.a.obj;
  r.actor->endHead = r.b.obj;
  r.actor->startOffset = lift;
  r.actor->endOffset = lift;
  r.renderer = r.obj->AddComponent<gfx::MeshRenderer>();
  r.renderer->SetSharedMaterial(gfx::Material::Create(glm::vec4(1.0f)));
  r.obj->AddComponent<rope::RopeRenderer>();
  r.tint = r.obj->AddComponent<RopeTensionColorizer>();
  r.tint->normalColor = plan.color;
  r.tint->tenser = tenser;
  r.handler = r.obj->AddComponent<RopeHandler>();
  r.handler->Initial = r.a.dragger;
  r.handler->Final = r.b.dragger;
  for (Head* h : {&r.a, &r.b}) {
    // Both heads share the rope's one coloriser, so a LerfFactor set on it applies to whichever
    // head is dragged.
    h->dragger->RopeTenserRef = r.tint;
    h->dragger->InitialPoint = h->limit;
  }
  // Crossed on purpose: a dragger's InitialPoint is its own head's limit and its FinalPoint the
  // other head's, so one release can confine both.
  r.a.dragger->FinalPoint = r.b.limit;
  r.b.dragger->FinalPoint = r.a.limit;
  return r;
}

glm::vec2 LevelScene::ScreenOf(glm::vec3 world) const {
  return glm::vec2(gfx::Camera::main()->WorldToScreenPoint(world));
}

// Aims at the head's present place, even in mid-flight, and runs a frame so that the press is
// handled before the caller goes on.
void LevelScene::Press(const Head& head) {
  pointer_ = ScreenOf(head.position());
  eng::Input::Press(pointer_);
  driver.Frame();
}

// Moves in equal screen steps, one frame each, from the last pointer position: 4 steps stop at
// 0.25, 0.5, 0.75 and exactly on the target. With 0 steps the pointer does not move.
void LevelScene::MoveTo(glm::vec3 target, int steps) {
  const glm::vec2 from = pointer_, to = ScreenOf(target);
  for (int i = 1; i <= steps; ++i) {
    pointer_ = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps));
    eng::Input::Move(pointer_);
    driver.Frame();
  }
  driver.Frames(4);  // at least one fixed step with the head in place
}

// Lets go at the last pointer position. The frame runs the release handler, but a head may still
// be flying to its node afterwards, so tests wait before checking where it is.
void LevelScene::ReleaseHere() {
  eng::Input::Release(pointer_);
  driver.Frame();
}

// The target is a world position for the pointer; the head itself may be held back by its reach.
// With `release` false it stays in hand, so a test can change the tension before calling
// ReleaseHere.
void LevelScene::Drag(const Head& head, glm::vec3 target, bool release, int steps) {
  Press(head);
  MoveTo(target, steps);
  if (release) ReleaseHere();
}

}  // namespace level
