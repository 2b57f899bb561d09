// BoardUndo: the boards kept before moves (see BoardUndo.h).
#include "gameplay/BoardUndo.h"

#include <utility>

#include "gameplay/BoardView.h"
#include "gameplay/LevelController.h"
#include "gameplay/RopeHandler.h"
#include "platform/rope/RopeActor.h"

namespace {

void Mix(uint64_t& h, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
}

rope::Solver* SolverOf(const LevelController& level) {
  for (const eng::Ref<RopeHandler>& h : level.RopeHandlers)
    if (h && h->RopeActor && h->RopeActor->solver()) return h->RopeActor->solver();
  return nullptr;
}

}  // namespace

uint64_t BoardState::Hash() const {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  Mix(h, &level, sizeof level);
  for (const planner::PuzzleRope& r : puzzle.ropes) {
    Mix(h, &r.present, sizeof r.present);
    if (r.present) Mix(h, r.at, sizeof r.at);
  }
  for (const rope::RopeParticles& r : ropes.ropes) {
    for (const glm::dvec3& p : r.positions) Mix(h, &p, sizeof p);
    for (const glm::vec4& v : r.velocities) Mix(h, &v, sizeof(float) * 3);
  }
  Mix(h, &ropes.asleep, sizeof ropes.asleep);
  return h;
}

std::optional<BoardState> BoardUndo::Capture(int32_t level) {
  const planner::BoardView view = planner::BoardView::OfOpenLevel();
  LevelController* controller = LevelController::instance.get();
  BoardState s;
  s.level = level;
  if (!view.valid() || !controller || !view.ReadPuzzle(s.puzzle)) return std::nullopt;
  rope::Solver* solver = SolverOf(*controller);
  if (!solver) return std::nullopt;
  std::vector<const rope::RopeActor*> left;
  for (int r = 0; r < view.ropeCount(); ++r)
    if (view.Present(r)) left.push_back(controller->RopeHandlers[static_cast<size_t>(r)]->RopeActor.get());
  s.ropes = solver->SaveState(left);
  return s;
}

void BoardUndo::Keep(BoardState board) {
  if (!kept_.empty() && kept_.back().level != board.level) kept_.clear();
  kept_.push_back(std::move(board));
  if (static_cast<int>(kept_.size()) > kDepth) kept_.erase(kept_.begin());
}

bool BoardUndo::CanUndo(int32_t level) { return Count(level) > 0; }

int BoardUndo::Count(int32_t level) {
  return !kept_.empty() && kept_.back().level == level ? static_cast<int>(kept_.size()) : 0;
}

bool BoardUndo::Take(int32_t level) {
  if (!CanUndo(level)) return false;
  pending_ = std::move(kept_.back());
  kept_.pop_back();
  return true;
}

const BoardState* BoardUndo::Pending(int32_t level) {
  return pending_ && pending_->level == level ? &*pending_ : nullptr;
}

void BoardUndo::ClearPending() { pending_.reset(); }

void BoardUndo::Clear() {
  kept_.clear();
  pending_.reset();
}

bool BoardUndo::RestorePending(int32_t level) {
  if (!Pending(level)) return false;
  const BoardState board = std::move(*pending_);
  pending_.reset();
  LevelController* controller = LevelController::instance.get();
  rope::Solver* solver = controller ? SolverOf(*controller) : nullptr;
  if (!solver || !solver->RestoreState(board.ropes)) return false;
  const std::optional<BoardState> now = Capture(level);
  restoredHash_ = now ? std::optional<uint64_t>(now->Hash()) : std::nullopt;
  return true;
}

std::optional<uint64_t> BoardUndo::LastKeptHash(int32_t level) {
  if (!CanUndo(level)) return std::nullopt;
  return kept_.back().Hash();
}
