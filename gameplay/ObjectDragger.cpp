// ObjectDragger: pick-up, drag, release and the node connection of a rope head.
#include "gameplay/ObjectDragger.h"

#include <string>

#include "gameplay/CollidersUpdation.h"
#include "gameplay/DropingNode.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/LevelHint.h"
#include "gameplay/ObjectLimit.h"
#include "gameplay/PinsHandler.h"
#include "gameplay/RopeCarry.h"
#include "gameplay/RopeTensionColorizer.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/World.h"
#include "platform/render/Camera.h"
#include "platform/rope/RopeActor.h"
#include "platform/rope/Solver.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float kPickPitchMin = 1.0f;
constexpr float kPickPitchMax = 1.3f;
// Added to the pitch of the pick-up, so a drop after one sounds between 1.2 and 1.5.
constexpr float kDropPitchRise = 0.2f;

DropingNode* NodeOf(const eng::Ref<eng::GameObject>& obj) { return obj ? obj->GetComponent<DropingNode>() : nullptr; }

void HideIndicators(DropingNode& node) {
  eng::SetShown(node.SelectorHighlight, false);
  eng::SetShown(node.moveAbleRounded, false);
}

void PlayPickDrop(float pitch) {
  GamePlayManager* gpm = GamePlayManager::instance.get();
  if (!gpm || !gpm->PickDropSound) return;
  gpm->PickDropSound->pitch = pitch;
  gpm->PickDropSound->Play();
}

}  // namespace

void ObjectDragger::Awake() {
  auto* pins = gameObject().GetComponent<PinsHandler>();
  if (!pins) return;
  if (RopeTenserRef) pins->PinsCol = RopeTenserRef->normalColor;
  pins->SetAllPins();
}

// Starts a chain with no pointer involved: SetHeads, then Release, then DragLimiter and Check,
// each after its own delay. The head thus goes through the same connection steps as after a drag.
void ObjectDragger::OnEnable() {
  Invoke("SetHeads", kSetHeadsDelay, [this] { SetHeads(); });
  CapCol = gameObject().GetComponent<phys::CapsuleCollider>();
}

void ObjectDragger::SetHeads() {
  // Makes the scripted release skip the "Down" animation; Release clears it, so later releases
  // play it.
  FirstPlay = true;
  Invoke("OnMouseUp", kFirstReleaseDelay, [this] { Release(); });
}

glm::vec3 ObjectDragger::PointerWorld() const {
  const gfx::Camera* cam = gfx::Camera::main();
  // Without a camera this gives the value that, with `offset` added back, is the current position,
  // so a drag leaves the head where it is.
  if (!cam) return transform().position() - offset;
  const glm::vec2 pointer = eng::Input::pointerPosition();
  return cam->ScreenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
}

void ObjectDragger::OnPointerDown() {
  if (!ForceFullyOff) {
    // Every pick-up is a move against the level's par (a drop back on its own node too,
    // as the planner counts such a tap).
    if (GamePlayManager* gpm = GamePlayManager::instance.get(); gpm && !gpm->isCompleted) gpm->CountMove();
    PickS();
    DraggingRope = true;
    if (const gfx::Camera* cam = gfx::Camera::main()) screenPoint = cam->WorldToScreenPoint(transform().position());
    offset = transform().position() - PointerWorld();
    FindNodeBelow();
    // The rope comes up with its head: carried over the other heads and ropes, it cannot
    // catch on them, whatever way the finger goes.
    carrying_ = Rope() != nullptr;
    CancelInvoke("LetRopeFall");
    atReach_ = toldWhy_ = false;
    move_.Kill();  // the finger takes the head from a snap or flight under way
  }
  if (ObjectAnim) ObjectAnim->Play("Up");
}

void ObjectDragger::FindNodeBelow() {
  const eng::Transform& from = RayPos ? RayPos->transform() : transform();
  const auto hits = phys::RaycastAll(from.position(), -from.up(), kNodeRayLength, nodeLayer);
  eng::Debug::Log("Hits Count " + std::to_string(hits.size()));
  // The loop does not stop at the first node, so the last one hit becomes prevNode. With no node
  // below, prevNode keeps its earlier value.
  for (const phys::RaycastHit& hit : hits) {
    if (auto* node = hit.gameObject ? hit.gameObject->GetComponent<DropingNode>() : nullptr) {
      prevNode = hit.gameObject;
      node->IsOccupied = true;
      eng::SetShown(node->SelectorHighlight, true);
      eng::Debug::Log("node Hit down 1");
    }
    const eng::GameObject* first = hits.front().gameObject;
    eng::Debug::Log("node Hit Loop 1 name " + (first ? first->name() : std::string()));
  }
}

void ObjectDragger::OnPointerDrag() {
  if (!DraggingRope) return;
  transform().SetPosition(PointerWorld() + offset);
  if (InitialPoint && FinalPoint) {
    const glm::vec3 self = InitialPoint->transform().position();
    const glm::vec3 other = FinalPoint->transform().position();
    atReach_ = glm::distance(self, other) > kMaxHeadDistance;
    if (atReach_) transform().SetPosition(other + kMaxHeadDistance * glm::normalize(self - other));
  }
  if (RopeTenserRef && RopeTenserRef->LerfFactor > kForcedReleaseTension) {
    ForceFullyOff = true;
    Release();
  }
  if (CollidersUpdation::Instance) CollidersUpdation::Instance->ColliderOnOff(false);
}

void ObjectDragger::OnPointerUp() { Release(); }

rope::RopeActor* ObjectDragger::Rope() const {
  return RopeTenserRef ? RopeTenserRef->gameObject().GetComponent<rope::RopeActor>() : nullptr;
}

// Each physics step while carried the rope is held on its line, above the pins, before the
// solver steps, so it follows the head exactly.
void ObjectDragger::FixedUpdate() {
  rope::RopeActor* r = carrying_ ? Rope() : nullptr;
  if (!r || !r->solver()) return;
  glm::vec3 a, b;
  if (!r->StartTarget(a) || !r->EndTarget(b)) return;
  r->Hold(rope::AlongPolyline(carry::LaidPath(a, b, r->restLength(), carry::kCarryHeight), r->particleCount()));
}

void ObjectDragger::LetRopeFall() {
  if (!carrying_) return;
  carrying_ = false;
  fellAt_ = eng::Time::time();
  if (rope::RopeActor* r = Rope()) r->Release();
}

// A drop that goes back says why, on the level's note, where a player looks for the hint.
const char* ObjectDragger::CancelReason() const {
  if (RopeTenserRef && RopeTenserRef->LerfFactor > kRefusedDropTension) return kTooTight;
  if (newNodeSelected) return "";
  phys::RaycastHit hit;
  if (!phys::World::Get().Raycast(transform().position(), glm::vec3(0.0f, -1.0f, 0.0f), kNodeRayLength, hit, boardLayer,
                                  false))
    return kOffBoard;
  return atReach_ ? kOutOfReach : "";
}

void ObjectDragger::Release() {
  const bool explain = carrying_ && !FirstPlay && !toldWhy_;
  const std::string why = explain ? CancelReason() : "";
  DraggingRope = false;
  SetNewNodeConnection();
  if (!why.empty() && flewBack) {
    toldWhy_ = true;
    eng::Debug::Log("Drop refused: " + why);
    if (auto* hint = eng::Engine::Current().FindFirstObjectOfType<LevelHint>()) hint->Note(why);
  }
  // Held until its head has reached its node, then it falls in the line between them.
  if (carrying_) {
    CancelInvoke("LetRopeFall");
    Invoke("LetRopeFall", flewBack ? kReturnSeconds : kSnapSeconds, [this] { LetRopeFall(); });
  }
  DropS();
  Invoke("DragLimiter", kDragLimiterDelay, [this] { DragLimiter(); });
  if (!FirstPlay && ObjectAnim) ObjectAnim->Play("Down");
  FirstPlay = false;
}

void ObjectDragger::SetNewNodeConnection() {
  if (RopeTenserRef && RopeTenserRef->LerfFactor > kRefusedDropTension) {
    newNodeSelected = false;
    ReturnToPrevNode();
    return;
  }
  if (!newNodeSelected) {
    ReturnToPrevNode();
    return;
  }
  flewBack = false;
  if (currentNode) MoveTo(*currentNode, kSnapSeconds);
  if (DropingNode* left = NodeOf(prevNode)) {
    left->IsOccupied = false;
    HideIndicators(*left);
  }
  // Written after the node left, so a drop back onto the same node keeps it occupied.
  if (DropingNode* reached = NodeOf(currentNode)) {
    reached->IsOccupied = true;
    HideIndicators(*reached);
  }
}

void ObjectDragger::ReturnToPrevNode() {
  if (!prevNode) return;
  MoveTo(*prevNode, kReturnSeconds);
  flewBack = true;
  // A socket that offered itself and was refused stops offering: the head has gone.
  if (DropingNode* offered = NodeOf(currentNode); offered && currentNode != prevNode)
    eng::SetShown(offered->moveAbleRounded, false);
  if (DropingNode* node = NodeOf(prevNode)) {
    HideIndicators(*node);
    // The head sits on this node again, so no other head may land on it.
    node->IsOccupied = true;
    eng::Debug::Log("NodeOff");
  }
  eng::Debug::Log("NodeOff_OustSide");
}

// One move at a time: a torn head's own release may send it to a node it crosses on its
// flight home, and it must end there, where the flags say it is, not at the flight's end.
void ObjectDragger::MoveTo(const eng::GameObject& node, float seconds) {
  move_.Kill();
  move_ = tween::DoMove(transform(), node.transform().position(), seconds);
}

void ObjectDragger::DragLimiter() {
  // A head that flew back sits on its node again. Free nodes it crossed, in the hand or in
  // the flight, each took it as their head; the rope's release must free this node, not one
  // of those (another head may sit there by now).
  if (flewBack && prevNode) currentNode = prevNode;
  flewBack = false;
  if (InitialPoint && FinalPoint) {
    const glm::vec3 self = InitialPoint->transform().position();
    const glm::vec3 other = FinalPoint->transform().position();
    const float d = DistanceValue;
    ObjectLimit& mine = *InitialPoint;
    ObjectLimit& theirs = *FinalPoint;
    mine.minX = other.x - d, mine.maxX = other.x + d, mine.minZ = other.z - d, mine.maxZ = other.z + d;
    theirs.minX = self.x - d, theirs.maxX = self.x + d, theirs.minZ = self.z - d, theirs.maxZ = self.z + d;
    mine.SetEnabled(true);
    theirs.SetEnabled(true);
  }
  ForceFullyOff = false;
  // Also the second DragLimiter of a torn head's press: its rope may still be in the air.
  if (carrying_ || eng::Time::time() < fellAt_ + kFallSeconds) {
    StartCoroutine(CheckOnceLanded());
    return;
  }
  if (CollidersUpdation::Instance) CollidersUpdation::Instance->ColliderOnOff(true);
  Invoke("Check", kCheckDelay, [this] { Check(); });
}

// A dropped rope is measured where it lies, not in its fall. A drag that starts before
// then takes over: its own release schedules the next check.
eng::Routine ObjectDragger::CheckOnceLanded() {
  while (carrying_) {
    if (DraggingRope) co_return;
    co_await eng::NextFrame();
  }
  const double until = fellAt_ + kFallSeconds;
  while (eng::Time::time() < until) {
    if (DraggingRope) co_return;
    co_await eng::NextFrame();
  }
  if (DraggingRope) co_return;
  if (CollidersUpdation::Instance) CollidersUpdation::Instance->ColliderOnOff(true);
  Invoke("Check", kCheckDelay, [this] { Check(); });
}

void ObjectDragger::Check() {
  if (CollidersUpdation::Instance) CollidersUpdation::Instance->CheckColliderCon();
}

void ObjectDragger::PickS() {
  // Kept in a member so that DropS can pitch its sound relative to this pick-up.
  pitchValue = eng::Random::Range(kPickPitchMin, kPickPitchMax);
  PlayPickDrop(pitchValue);
}

void ObjectDragger::DropS() { PlayPickDrop(pitchValue + kDropPitchRise); }
