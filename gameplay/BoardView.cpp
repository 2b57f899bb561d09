// Reading the open layout through the lists its LevelController holds.
#include "gameplay/BoardView.h"

#include "gameplay/DropingNode.h"
#include "gameplay/LevelController.h"
#include "gameplay/ObjectDragger.h"
#include "gameplay/RopeHandler.h"
#include "platform/engine/GameObject.h"
#include "platform/rope/RopeActor.h"

namespace planner {

namespace {

// Takes a snapshot of the controller's node and rope lists and answers questions by index into
// them. Node positions are copied once in OfOpenLevel, while head positions are read live through
// their references. ReadPuzzle combines both, matching each head to a node through RestingNode and
// NearestNode.
constexpr float kRestingDistance = 0.05f;  // m: a head this close to a node sits on it

}  // namespace

BoardView BoardView::OfOpenLevel() {
  BoardView v;
  LevelController* controller = LevelController::instance.get();
  if (!controller || !controller->gameObject().activeInHierarchy()) return v;
  for (const eng::Ref<DropingNode>& node : controller->Nodes) {
    v.nodes_.push_back(node);
    // A missing node still fills its slot, so indices stay equal to those of the controller's
    // list.
    v.nodePositions_.push_back(node ? node->transform().position() : glm::vec3(0.0f));
  }
  for (const eng::Ref<RopeHandler>& handler : controller->RopeHandlers) {
    Rope r;
    r.handler = handler;
    if (handler) {
      r.heads[0] = handler->Initial.get();
      r.heads[1] = handler->Final.get();
      if (auto* actor = handler->gameObject().GetComponent<rope::RopeActor>()) r.restLength = actor->restLength();
    }
    v.ropes_.push_back(r);
  }
  // Set last, so the early return above leaves a view whose valid() is false.
  v.controller_ = controller;
  return v;
}

glm::vec3 BoardView::NodePosition(int node) const { return nodePositions_.at(static_cast<size_t>(node)); }

// An index outside the list throws from at(); a missing handler counts as a rope that is gone.
bool BoardView::Present(int rope) const {
  const RopeHandler* h = ropes_.at(static_cast<size_t>(rope)).handler.get();
  return h && !h->separated();
}

ObjectDragger* BoardView::Head(int rope, int head) const {
  return ropes_.at(static_cast<size_t>(rope)).heads[head].get();
}

glm::vec3 BoardView::HeadPosition(int rope, int head) const {
  const ObjectDragger* d = Head(rope, head);
  return d ? d->transform().position() : glm::vec3(0.0f);
}

rope::RopeActor* BoardView::Actor(int rope) const {
  const RopeHandler* h = ropes_.at(static_cast<size_t>(rope)).handler.get();
  return h ? h->gameObject().GetComponent<rope::RopeActor>() : nullptr;
}

std::vector<glm::vec3> BoardView::RopePoints(int rope) const {
  const RopeHandler* h = ropes_.at(static_cast<size_t>(rope)).handler.get();
  const rope::RopeActor* actor = h ? h->gameObject().GetComponent<rope::RopeActor>() : nullptr;
  return actor && actor->solver() ? actor->ParticlePositions() : std::vector<glm::vec3>{};
}

int BoardView::NearestNode(glm::vec3 p, float* distance) const {
  int best = -1;
  float bestD = 1e30f;
  for (int i = 0; i < nodeCount(); ++i) {
    const glm::vec3 n = nodePositions_[static_cast<size_t>(i)];
    // Horizontal distance plus height difference, not the straight line: a head 0.03 to the side
    // and 0.04 above scores 0.07 and is not resting, though it is 0.05 away.
    const float d = glm::distance(glm::vec2(p.x, p.z), glm::vec2(n.x, n.z)) + std::abs(p.y - n.y);
    // On a tie the lower index wins. With no nodes the result stays -1 and the distance 1e30.
    if (d < bestD) bestD = d, best = i;
  }
  if (distance) *distance = bestD;
  return best;
}

int BoardView::RestingNode(int rope, int head) const {
  float d = 0.0f;
  const int n = NearestNode(HeadPosition(rope, head), &d);
  return d <= kRestingDistance ? n : -1;
}

bool BoardView::ReadPuzzle(Puzzle& out) const {
  out = Puzzle{};
  // The puzzle is flat: x and z are kept and height is dropped.
  for (const glm::vec3& n : nodePositions_) out.nodes.push_back({n.x, n.z});
  bool settled = true;
  for (int r = 0; r < ropeCount(); ++r) {
    PuzzleRope pr;
    pr.restLength = ropes_[static_cast<size_t>(r)].restLength;
    pr.present = Present(r);
    for (int h = 0; h < 2; ++h) {
      pr.at[h] = RestingNode(r, h);
      if (pr.at[h] < 0) {
        // Only a rope that is left can unsettle the board. The loop goes on regardless, so `out`
        // is filled even when the result is false.
        if (pr.present) settled = false;
        pr.at[h] = NearestNode(HeadPosition(r, h), nullptr);
      }
    }
    out.ropes.push_back(pr);
  }
  return settled;
}

}  // namespace planner
