// RopeHandler: a freed rope collapses onto one head, leaves the solver and disappears.
#include "gameplay/RopeHandler.h"

#include "gameplay/DropingNode.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/ObjectDragger.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/rope/RopeActor.h"
#include "platform/rope/Solver.h"
#include "platform/tween/Tweens.h"

namespace {

DropingNode* NodeOf(const ObjectDragger& head) {
  return head.currentNode ? head.currentNode->GetComponent<DropingNode>() : nullptr;
}

void LetGo(ObjectDragger& head) {
  if (DropingNode* node = NodeOf(head)) node->IsOccupied = false;
  if (head.CapCol) eng::Destroy(head.CapCol.get());
}

}  // namespace

void RopeHandler::Awake() {
  const std::vector<eng::Transform*> children = transform().children();
  const bool wasActive = gameObject().activeInHierarchy();
  transform().DetachChildren();
  // Reparenting does not wake an object, and the heads are no longer below the rope when
  // its activation reaches its children: wake them here.
  if (!wasActive) return;
  for (eng::Transform* child : children) {
    eng::GameObject& head = child->gameObject();
    if (!head.activeSelf()) continue;
    head.SetActive(false);
    head.SetActive(true);
  }
}

void RopeHandler::OnEnable() { RopeActor = gameObject().GetComponent<rope::RopeActor>(); }

void RopeHandler::OnRopeSeparate() {
  if (separated_) return;
  separated_ = true;
  if (Initial) {
    LetGo(*Initial);
    Initial->SetEnabled(false);
  }
  if (Final) LetGo(*Final);
  if (Initial && Final)
    tween::DoJump(Initial->transform(), Final->transform().position(), kJumpHeight, 1, kJumpSeconds);
  Invoke("RemoveHer", kRemoveDelay, [this] { RemoveHer(); });
  if (GamePlayManager* gpm = GamePlayManager::instance.get(); gpm && gpm->RopeMergeSound) gpm->RopeMergeSound->Play();
}

void RopeHandler::RemoveHer() {
  if (RopeActor && RopeActor->solver()) RopeActor->solver()->RemoveActor(*RopeActor);
  eng::Debug::Log("REmoveFromSolver");
  const std::vector<std::function<void()>> listeners = std::move(removed_);
  for (const auto& listener : listeners) listener();
  eng::Destroy(&gameObject());
  if (Final) {
    if (DropingNode* node = NodeOf(*Final)) {
      if (node->moveAbleRounded) node->moveAbleRounded->SetActive(false);
      if (node->SelectorHighlight) node->SelectorHighlight->SetActive(false);
      // The node was freed at the release; if another head has landed on it since, it is
      // that head's now and stays occupied.
    }
    Final->SetEnabled(false);
  }
  if (Initial) Initial->gameObject().SetActive(false);
  if (Final) Final->gameObject().SetActive(false);
}
