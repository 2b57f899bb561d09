// The board invariants, read from the live layout each frame.
#include "tests/soak/BoardWatch.h"

#include <cmath>

#include "gameplay/LevelController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace soak {

namespace {

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(glm::vec4 v) { return Finite(glm::vec3(v)) && std::isfinite(v.w); }

std::string HeadName(int rope, int head) { return "rope " + std::to_string(rope) + " head " + std::to_string(head); }

}  // namespace

// The text itself is the key, so it must stay the same while a fault lasts: a message holding a
// running time would be added again every frame.
void BoardWatch::Report(std::vector<std::string>& out, const std::string& what) {
  if (reported_.insert(what).second) out.push_back(what);
}

// Starts the watch afresh for a newly opened layout: clocks and reported texts of the last one
// must not carry over, as rope and node numbers are used again. While the view is not valid,
// Observe calls this each frame, so openedAt_ ends up at the first valid one.
void BoardWatch::Rescan(double now) {
  view_ = planner::BoardView::OfOpenLevel();
  controller_ = view_.valid() ? LevelController::instance.get() : nullptr;
  openedAt_ = now;
  awaySince_.clear();
  looseSince_.clear();
  sharedSince_.clear();
  reported_.clear();
  nodes_.clear();
  solvers_.clear();
  if (!controller_) return;
  const eng::Transform& root = LevelController::instance->transform();
  // Going by number and not by child order makes the index in nodes_ the view's node number, which
  // CheckHeads relies on. This needs one child with the name for each number.
  for (int i = 0; i < view_.nodeCount(); ++i)
    for (eng::Transform* c : root.children())
      if (c->gameObject().name() == "Node" + std::to_string(i))
        nodes_.push_back(c->gameObject().GetComponent<DropingNode>());
  // The hidden layouts' ropes do not move: the open one's are watched.
  for (eng::GameObject* o : eng::Engine::Current().activeObjects())
    if (auto* s = o->GetComponent<rope::Solver>()) solvers_.push_back(s);
}

// With no controller the view is dropped, so the next layout is scanned anew. Particles are
// checked from the first valid frame, heads only after the grace time: opened at 10 s, they are
// judged from 11.5 s by default.
std::vector<std::string> BoardWatch::Observe(double now, std::optional<HeldHead> held) {
  ++frames_;
  std::vector<std::string> out;
  const LevelController* c = LevelController::instance.get();
  if (!c) {
    controller_ = nullptr;
    view_ = {};
    return out;
  }
  if (c != controller_.get() || !view_.valid()) Rescan(now);
  if (!view_.valid()) return out;
  CheckParticles(out);
  if (now - openedAt_ >= limits_.startGrace) CheckHeads(now, held, out);
  return out;
}

// Stops at the first bad particle, so a frame adds one line at most. It bypasses Report, so the
// line comes again each frame while the fault lasts. Velocities are read only as far as they go,
// and a solver that is gone is skipped.
void BoardWatch::CheckParticles(std::vector<std::string>& out) const {
  for (const auto& ref : solvers_) {
    const rope::Solver* s = ref.get();
    if (!s) continue;
    for (size_t i = 0; i < s->positions().size(); ++i)
      if (!Finite(s->positions()[i]) || (i < s->velocities().size() && !Finite(s->velocities()[i]))) {
        out.push_back("rope particle " + std::to_string(i) + " of " + s->gameObject().name() + " is not finite");
        return;
      }
  }
}

void BoardWatch::CheckHeads(double now, std::optional<HeldHead> held, std::vector<std::string>& out) {
  std::map<int, std::vector<std::string>> onNode;
  for (int r = 0; r < view_.ropeCount(); ++r) {
    if (!view_.Present(r)) continue;
    for (int h = 0; h < 2; ++h) {
      const auto key = std::make_pair(r, h);
      if (!Finite(view_.HeadPosition(r, h))) Report(out, HeadName(r, h) + " is not at a finite position");
      // The head in the player's hand may be anywhere, over any node; its clocks start
      // again once it is let go.
      if (held == key) {
        // Moving the time along while the head is held gives it the full settle time after
        // release: last held at 5.0 s, it is reported only if still away after 6.0 s.
        awaySince_[key] = now;
        looseSince_.erase(key);
        continue;
      }
      const int n = view_.RestingNode(r, h);
      if (n < 0) {
        looseSince_.erase(key);
        // try_emplace keeps a time already stored, so this is the first frame the head was seen
        // away, not the latest.
        const double since = awaySince_.try_emplace(key, now).first->second;
        if (now - since > limits_.settleSeconds)
          Report(out, HeadName(r, h) + " has been between nodes for more than " +
                          std::to_string(limits_.settleSeconds) + " s");
        continue;
      }
      awaySince_.erase(key);
      onNode[n].push_back(HeadName(r, h));
      // A number outside nodes_, or a node that is gone, gives null and counts as not taken, so
      // the clock below runs for it too.
      const DropingNode* node = static_cast<size_t>(n) < nodes_.size() ? nodes_[static_cast<size_t>(n)].get() : nullptr;
      if (node && node->IsOccupied) {
        looseSince_.erase(key);
      } else {
        const double since = looseSince_.try_emplace(key, now).first->second;
        if (now - since > limits_.occupySeconds)
          Report(out, "node " + std::to_string(n) + " holds " + HeadName(r, h) + " but is free to take");
      }
    }
  }
  // Nodes no longer shared lose their clock before the next loop, so a later sharing starts from
  // zero. The lookup may add an empty list to onNode, which that loop skips.
  for (auto it = sharedSince_.begin(); it != sharedSince_.end();)
    it = onNode[it->first].size() < 2 ? sharedSince_.erase(it) : std::next(it);
  for (const auto& [node, heads] : onNode) {
    if (heads.size() < 2) continue;
    // A head let go over a taken node flies back off it; two that stay are a fault.
    if (now - sharedSince_.try_emplace(node, now).first->second <= limits_.shareSeconds) continue;
    // All the heads at the node are joined into one text, so a different set of heads there is
    // reported separately.
    std::string who = heads[0];
    for (size_t i = 1; i < heads.size(); ++i) who += " and " + heads[i];
    Report(out, "node " + std::to_string(node) + " holds " + who);
  }
}

}  // namespace soak
