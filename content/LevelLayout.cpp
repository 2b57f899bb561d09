// Builds a level layout's objects (see LevelLayout.h). Every measure comes from
// LevelGeometry, so the level checker and the scene agree on where things are.
#include "content/LevelLayout.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/LevelGeometry.h"
#include "content/LevelMeshes.h"
#include "content/PinVariants.h"
#include "gameplay/CollidersUpdation.h"
#include "gameplay/CollidersUpdation1.h"
#include "gameplay/DropingNode.h"
#include "gameplay/LevelController.h"
#include "gameplay/LevelPlanner.h"
#include "gameplay/ObjectDragger.h"
#include "gameplay/ObjectLimit.h"
#include "gameplay/PinsHandler.h"
#include "gameplay/RopeCarry.h"
#include "gameplay/RopeHandler.h"
#include "gameplay/RopeTensionColorizer.h"
#include "gameplay/ZeroGravityZone.h"
#include "platform/anim/Animator.h"
#include "platform/anim/States.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/rope/RopeActor.h"
#include "platform/rope/RopeRenderer.h"
#include "platform/rope/Solver.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265358979f;

eng::GameObject* Child(eng::GameObject& parent, const std::string& name, glm::vec3 local = glm::vec3(0.0f)) {
  eng::GameObject* o = eng::GameObject::Create(name);
  o->transform().SetParent(&parent.transform(), false);
  o->transform().SetLocalPosition(local);
  return o;
}

gfx::MeshRenderer* Draw(eng::GameObject& o, gfx::MeshPtr mesh, gfx::MaterialPtr material, bool shadows = true) {
  auto* r = o.AddComponent<gfx::MeshRenderer>(std::move(mesh), std::move(material));
  r->castShadows = shadows;
  return r;
}

glm::vec3 NodePosition(const LevelData& level, int node) {
  const glm::vec2 p = level.NodeAt(node);
  return {p.x, Geometry().attachHeight, p.y};
}

// --- laying a rope out ------------------------------------------------------------------

float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Where along a-b (0..1) the chord c-d crosses it, or a negative value.
float CrossingAt(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  const float d1 = Cross2(b - a, c - a), d2 = Cross2(b - a, d - a);
  const float d3 = Cross2(d - c, a - c), d4 = Cross2(d - c, b - c);
  if (((d1 > 0) == (d2 > 0)) || ((d3 > 0) == (d4 > 0))) return -1.0f;
  return d3 / (d3 - d4);
}

// From head a to head b, `length` long: level at the rope's layer over its middle, so that
// gravity lays it down in the vertical plane of its chord, each layer onto the ones below.
// Its spare length rises in a loop over each end's ramp, beside its own pin, where no other
// rope passes (no rope starts across another's pin).
std::vector<glm::vec3> LaidPath(glm::vec3 a, glm::vec3 b, float length, int rank) {
  return carry::LaidPath(a, b, length, Geometry().ropeRadius * 1.3f + 0.3f * static_cast<float>(rank));
}

// --- nodes ----------------------------------------------------------------------------

struct NodeLooks {
  gfx::MeshPtr socket = Torus(Geometry().socketRadius, 0.05f);
  gfx::MeshPtr hole = gfx::Mesh::Cylinder(Geometry().socketRadius - 0.02f, 0.012f, 28);
  gfx::MeshPtr offer = Torus(0.47f, 0.04f);
  gfx::MeshPtr highlight = gfx::Mesh::Cylinder(0.5f, 0.01f, 36);
  gfx::MaterialPtr socketMat = Named(gfx::Material::Create({0.72f, 0.74f, 0.78f, 1.0f}, gfx::Look::Metallic), "Socket");
  gfx::MaterialPtr holeMat = Named(gfx::Material::Create({0.12f, 0.1f, 0.1f, 1.0f}), "SocketHole");
  gfx::MaterialPtr offerMat = Glow({0.55f, 1.0f, 0.62f, 1.0f}, 0.7f, "NodeOffer");
  gfx::MaterialPtr highlightMat = Glow({1.0f, 0.97f, 0.85f, 0.55f}, 0.6f, "NodeHighlight");

  static gfx::MaterialPtr Named(gfx::MaterialPtr m, const char* name) {
    m->name = name;
    return m;
  }
  static gfx::MaterialPtr Glow(glm::vec4 c, float emission, const char* name) {
    auto m = Named(gfx::Material::Create(c), name);
    m->emission = emission;
    m->glossiness = 0.1f;
    return m;
  }
};

DropingNode* BuildNode(eng::GameObject& root, const LevelData& level, int i, const NodeLooks& looks) {
  const LevelGeometry& g = Geometry();
  eng::GameObject* obj = Child(root, "Node" + std::to_string(i), NodePosition(level, i));
  obj->set_layer(kNodeLayer);
  auto* volume = obj->AddComponent<phys::CapsuleCollider>();
  volume->isTrigger = true;
  volume->radius = g.nodeTriggerRadius;
  volume->height = g.nodeTriggerHeight;
  volume->center = {0.0f, g.nodeTriggerHeight * 0.5f - g.attachHeight, 0.0f};

  const float floor = -g.attachHeight;
  Draw(*Child(*obj, "Socket", {0.0f, floor + 0.02f, 0.0f}), looks.socket, looks.socketMat, false);
  Draw(*Child(*obj, "SocketHole", {0.0f, floor + 0.008f, 0.0f}), looks.hole, looks.holeMat, false);
  auto* node = obj->AddComponent<DropingNode>();
  node->moveAbleRounded = Child(*obj, "moveAbleRounded", {0.0f, floor + 0.05f, 0.0f});
  Draw(*node->moveAbleRounded, looks.offer, looks.offerMat, false);
  node->SelectorHighlight = Child(*obj, "SelectorHighlight", {0.0f, floor + 0.004f, 0.0f});
  Draw(*node->SelectorHighlight, looks.highlight, looks.highlightMat, false);
  node->moveAbleRounded->SetActive(false);
  node->SelectorHighlight->SetActive(false);
  return node;
}

// --- heads and ropes --------------------------------------------------------------------

struct HeadParts {
  eng::GameObject* obj = nullptr;
  ObjectDragger* dragger = nullptr;
  ObjectLimit* limit = nullptr;
  PinsHandler* pins = nullptr;
};

HeadParts BuildHead(eng::GameObject& ropeObj, const std::string& name, glm::vec3 at, const StoreCatalogue& catalogue) {
  const LevelGeometry& g = Geometry();
  HeadParts h;
  h.obj = Child(ropeObj, name, at);
  h.obj->set_layer(kHeadLayer);
  auto* capsule = h.obj->AddComponent<phys::CapsuleCollider>();
  capsule->radius = g.capsuleRadius;
  capsule->height = g.pinHeight + 0.2f;
  capsule->center = {0.0f, g.pinHeight * 0.5f - g.attachHeight + 0.05f, 0.0f};

  // The pin lifts on a child, so the "Up" animation never fights the drag that moves the head.
  eng::GameObject* lift = Child(*h.obj, name + ".Lift");
  PinSettings pin;
  pin.footY = -g.attachHeight;
  pin.height = g.pinHeight;
  pin.headRadius = g.headRadius;
  pin.needleRadius = 0.05f;
  const auto variants = BuildPinVariants(*lift, catalogue, pin);
  auto* animator = h.obj->AddComponent<anim::Animator>();
  animator->SetTarget(lift);
  animator->AddState(anim::Lift("Up", {0.0f, 0.3f, 0.0f}, 0.12f));
  animator->AddState(anim::Lift("Down", {0.0f, 0.0f, 0.0f}, 0.15f));

  h.limit = h.obj->AddComponent<ObjectLimit>();
  h.limit->minY = g.attachHeight;
  h.limit->maxY = g.attachHeight + g.headLiftMax;
  h.limit->SetEnabled(false);  // until the first DragLimiter; its x and z limits are not set yet

  h.pins = h.obj->AddComponent<PinsHandler>();
  for (eng::GameObject* v : variants) h.pins->AllPins.push_back(v);

  h.dragger = h.obj->AddComponent<ObjectDragger>();
  h.dragger->RayPos = Child(*h.obj, name + ".RayPos", {0.0f, 1.5f, 0.0f});
  h.dragger->nodeLayer = phys::LayerBit(kNodeLayer);
  h.dragger->ObjectAnim = animator;
  h.dragger->InitialPoint = h.limit;
  // A drag stops a head 5 m from the other one, but a node's volume takes it up to a
  // capsule and a trigger radius further; the square must hold every node it can land on,
  // or the limiter would pull the head off that node.
  h.dragger->DistanceValue = g.maxHeadSpan + g.capsuleRadius + g.nodeTriggerRadius;
  return h;
}

LayoutRope BuildRope(eng::GameObject& solverObj, const LevelData& level, int i, int rank,
                     const StoreCatalogue& catalogue) {
  const LevelGeometry& g = Geometry();
  const RopeData& data = level.ropes[static_cast<size_t>(i)];
  const std::string name = "Rope" + std::to_string(i);
  LayoutRope r;
  r.obj = Child(solverObj, name);
  r.obj->set_tag("Rasi");
  r.obj->set_layer(kRopeLayer);
  const glm::vec3 a = NodePosition(level, data.heads[0]), b = NodePosition(level, data.heads[1]);
  HeadParts heads[2] = {BuildHead(*r.obj, name + ".Head0", a, catalogue),
                        BuildHead(*r.obj, name + ".Head1", b, catalogue)};

  auto* actor = r.obj->AddComponent<rope::RopeActor>();
  actor->settings.particleCount = data.particles;
  actor->settings.restLength = data.restLength;
  actor->settings.radius = g.ropeRadius;
  actor->startHead = heads[0].obj;
  actor->endHead = heads[1].obj;
  actor->path = LaidPath(a, b, data.restLength, rank);

  gfx::MaterialPtr skin = catalogue.ropes.looks.empty() ? gfx::Material::Create(data.colour)
                                                        : catalogue.ropes.looks[0].MakeMaterial("Rope");
  skin->SetColor(data.colour);
  Draw(*r.obj, std::make_shared<gfx::Mesh>(), skin);
  r.obj->AddComponent<rope::RopeRenderer>()->sides = 10;

  auto* tint = r.obj->AddComponent<RopeTensionColorizer>();
  tint->normalColor = data.colour;
  tint->tensionColor = data.tensionColour;
  tint->tenser = r.obj;  // at z 0, well past the threshold: the tint always follows the stretch

  r.handler = r.obj->AddComponent<RopeHandler>();
  for (int k = 0; k < 2; ++k) {
    HeadParts& h = heads[k];
    h.dragger->RopeTenserRef = tint;
    h.dragger->FinalPoint = heads[1 - k].limit;
    r.heads[k] = h.dragger;
  }
  r.handler->Initial = heads[0].dragger;
  r.handler->Final = heads[1].dragger;
  return r;
}

// --- zones and hint -----------------------------------------------------------------------

void BuildZone(eng::GameObject& root, const ZoneData& z, int i) {
  eng::GameObject* obj = Child(root, "ZeroGravity" + std::to_string(i), z.centre);
  obj->set_tag("zeroGravity");
  obj->set_layer(kZoneLayer);
  auto* box = obj->AddComponent<phys::BoxCollider>();
  box->isTrigger = true;
  box->size = z.size;
  auto glass = gfx::Material::Create({0.62f, 0.86f, 1.0f, 0.16f});
  glass->name = "ZeroGravityZone";
  glass->emission = 0.45f;
  glass->glossiness = 0.6f;
  auto* look =
      Draw(*Child(*obj, "Glow"), gfx::Mesh::RoundedBox(z.size, std::min(0.25f, z.size.y * 0.3f), 3), glass, false);
  look->receiveShadows = false;
}

// Every layout has the pointer, for the hints worked out in play; only a tutorial layout
// shows it from the start, on its file's stroke.
void BuildHint(eng::GameObject& root, LevelController& controller, const LevelData& level) {
  const LevelGeometry& g = Geometry();
  const float above = g.pinHeight - g.attachHeight + 0.15f;  // just over a pin's head
  controller.isTutorial = level.hint.has_value();
  const int fromNode = level.hint ? level.hint->fromNode : 0;
  const int toNode = level.hint ? level.hint->toNode : 0;
  controller.StartPoint = Child(root, "HintStart", NodePosition(level, fromNode) + glm::vec3(0, above, 0));
  controller.EndPoint = Child(root, "HintEnd", NodePosition(level, toNode) + glm::vec3(0, above, 0));

  eng::GameObject* pointer = Child(root, "Pointer", controller.StartPoint->transform().localPosition());
  auto white = gfx::Material::Create({1.0f, 1.0f, 1.0f, 1.0f}, gfx::Look::Glossy);
  white->name = "HintPointer";
  white->emission = 0.35f;
  Draw(*pointer, PointerMesh(), white, false);
  controller.Pointer = pointer;

  const glm::vec3 from = NodePosition(level, fromNode);
  eng::GameObject* circle = Child(root, "Circle", {from.x, 0.06f, from.z});
  auto ring = gfx::Material::Create({1.0f, 1.0f, 1.0f, 0.85f});
  ring->name = "HintCircle";
  ring->emission = 0.8f;
  Draw(*circle, Torus(0.56f, 0.05f), ring, false);
  controller.Circle = circle;
  pointer->SetActive(false);
  circle->SetActive(false);
}

// --- a board taken back --------------------------------------------------------------------

bool Left(const planner::Puzzle& board, int rope) {
  return rope >= static_cast<int>(board.ropes.size()) || board.ropes[static_cast<size_t>(rope)].present;
}

// The layout with each rope the board has left starting on the board's sockets.
LevelData OnBoard(const LevelData& data, const planner::Puzzle& board) {
  LevelData level = data;
  const int nodes = static_cast<int>(level.nodes.size());
  for (size_t i = 0; i < level.ropes.size() && i < board.ropes.size(); ++i) {
    const planner::PuzzleRope& r = board.ropes[i];
    if (r.present && r.at[0] >= 0 && r.at[0] < nodes && r.at[1] >= 0 && r.at[1] < nodes)
      level.ropes[i].heads[0] = r.at[0], level.ropes[i].heads[1] = r.at[1];
  }
  return level;
}

}  // namespace

std::vector<int> CrossingRanks(const LevelData& level) {
  std::vector<int> rank(level.ropes.size(), 0);
  for (size_t i = 0; i < level.ropes.size(); ++i) {
    const RopeData& r = level.ropes[i];
    for (size_t j = 0; j < i; ++j) {
      const RopeData& o = level.ropes[j];
      if (CrossingAt(level.NodeAt(r.heads[0]), level.NodeAt(r.heads[1]), level.NodeAt(o.heads[0]),
                     level.NodeAt(o.heads[1])) >= 0.0f)
        rank[i] = std::max(rank[i], rank[j] + 1);
    }
  }
  return rank;
}

Layout BuildLevelLayout(const LevelData& data, int index, const StoreCatalogue& catalogue,
                        const planner::Puzzle* board) {
  const LevelData level = board ? OnBoard(data, *board) : data;
  Layout out;
  out.root = eng::GameObject::Create("Level" + std::to_string(index + 1));
  out.controller = out.root->AddComponent<LevelController>();

  eng::GameObject* solverObj = Child(*out.root, "RopeSolver");
  out.solver = solverObj->AddComponent<rope::Solver>();
  // The board (default layer) holds the ropes up; zones report the particles inside them.
  out.solver->settings.colliderLayers = phys::LayerBit(0) | phys::LayerBit(kZoneLayer);
  out.tracker = solverObj->AddComponent<CollidersUpdation>();
  out.tracker->RopeSolver = out.solver;
  if (level.tracker == TrackerKind::WithPolling) solverObj->AddComponent<CollidersUpdation1>()->RopeSolver = out.solver;
  if (!level.zeroGravityZones.empty()) solverObj->AddComponent<ZeroGravityZone>();

  const NodeLooks looks;
  for (int i = 0; i < static_cast<int>(level.nodes.size()); ++i) {
    out.nodes.push_back(BuildNode(*out.root, level, i, looks));
    out.controller->Nodes.push_back(out.nodes.back());
  }
  const std::vector<int> ranks = CrossingRanks(level);
  for (int i = 0; i < static_cast<int>(level.ropes.size()); ++i) {
    if (board && !Left(*board, i)) {
      out.ropes.emplace_back();
      out.controller->Ropes.emplace_back();
      out.controller->RopeHandlers.emplace_back();
      continue;
    }
    out.ropes.push_back(BuildRope(*solverObj, level, i, ranks[static_cast<size_t>(i)], catalogue));
    out.controller->Ropes.push_back(out.ropes.back().obj->GetComponent<gfx::MeshRenderer>());
    out.controller->RopeHandlers.push_back(out.ropes.back().handler);
    for (ObjectDragger* head : out.ropes.back().heads)
      out.controller->AllPins.push_back(head->gameObject().GetComponent<PinsHandler>());
  }
  // Zones sit beside the solver object, never below it: every child there must be a rope,
  // or the win test would never find it empty.
  for (size_t i = 0; i < level.zeroGravityZones.size(); ++i)
    BuildZone(*out.root, level.zeroGravityZones[i], static_cast<int>(i));
  BuildHint(*out.root, *out.controller, level);
  out.root->SetActive(false);
  return out;
}

}  // namespace content
