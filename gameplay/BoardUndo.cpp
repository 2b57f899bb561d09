// BoardUndo: the boards kept before moves (see BoardUndo.h).
#include "gameplay/BoardUndo.h"

#include <memory>
#include <utility>

#include "gameplay/BoardView.h"
#include "gameplay/GameplayLaunch.h"
#include "gameplay/LevelController.h"
#include "gameplay/RopeHandler.h"
#include "platform/rope/RopeActor.h"

namespace {

// Moves a board through three stages held in one UndoHistory in the launch record. Capture reads
// it from the scene and solver, Keep appends it to the kept list, and Take turns the newest into
// the pending board. RestorePending then writes that board's particles into the rebuilt scene's
// solver and hashes the result.
void Mix(uint64_t& h, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
}

// Takes the solver of the first rope that still has one, so the callers rely on the layout's ropes
// sharing a single solver.
rope::Solver* SolverOf(const LevelController& level) {
  for (const eng::Ref<RopeHandler>& h : level.RopeHandlers)
    if (h && h->RopeActor && h->RopeActor->solver()) return h->RopeActor->solver();
  return nullptr;
}

UndoHistory& History() {
  std::shared_ptr<UndoHistory>& h = gameplay::launch.undo;
  if (!h) h = std::make_shared<UndoHistory>();
  return *h;
}

}  // namespace

uint64_t BoardState::Hash() const {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  Mix(h, &level, sizeof level);
  for (const planner::PuzzleRope& r : puzzle.ropes) {
    Mix(h, &r.present, sizeof r.present);
    // A released rope adds only its flag, because its sockets are merely the nodes nearest to
    // wherever its heads ended up.
    if (r.present) Mix(h, r.at, sizeof r.at);
  }
  for (const rope::RopeParticles& r : ropes.ropes) {
    for (const glm::dvec3& p : r.positions) Mix(h, &p, sizeof p);
    // Only x, y and z are hashed; the fourth component is left out.
    for (const glm::vec4& v : r.velocities) Mix(h, &v, sizeof(float) * 3);
  }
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
  // The view lists ropes in the order of RopeHandlers, so one index serves both, and Present has
  // already ruled out a null handler.
  for (int r = 0; r < view.ropeCount(); ++r)
    if (view.Present(r)) left.push_back(controller->RopeHandlers[static_cast<size_t>(r)]->RopeActor.get());
  s.ropes = solver->SaveState(left);
  return s;
}

void BoardUndo::Keep(BoardState board) {
  // Looking at the newest board is enough: this clearing keeps all kept boards on one level, which
  // Count relies on too.
  if (!History().kept.empty() && History().kept.back().level != board.level) History().kept.clear();
  History().kept.push_back(std::move(board));
  // With kDepth 5, a sixth board pushes out the first and five remain.
  if (static_cast<int>(History().kept.size()) > kDepth) History().kept.erase(History().kept.begin());
}

bool BoardUndo::CanUndo(int32_t level) { return Count(level) > 0; }

int BoardUndo::Count(int32_t level) {
  return !History().kept.empty() && History().kept.back().level == level ? static_cast<int>(History().kept.size()) : 0;
}

bool BoardUndo::Take(int32_t level) {
  if (!CanUndo(level)) return false;
  History().pending = std::move(History().kept.back());
  History().kept.pop_back();
  return true;
}

const BoardState* BoardUndo::Pending(int32_t level) {
  return History().pending && History().pending->level == level ? &*History().pending : nullptr;
}

void BoardUndo::ClearPending() { History().pending.reset(); }

void BoardUndo::Clear() {
  History().kept.clear();
  History().pending.reset();
}

bool BoardUndo::RestorePending(int32_t level) {
  if (!Pending(level)) return false;
  const BoardState board = std::move(*History().pending);
  // Forgotten before the solver is tried, so a board that does not fit is not offered again.
  History().pending.reset();
  LevelController* controller = LevelController::instance.get();
  rope::Solver* solver = controller ? SolverOf(*controller) : nullptr;
  if (!solver || !solver->RestoreState(board.ropes)) return false;
  // Captured afresh from the solver, so the hash shows what was really restored. LastKeptHash must
  // be read before Take, which removes that board from the list.
  const std::optional<BoardState> now = Capture(level);
  History().restoredHash = now ? std::optional<uint64_t>(now->Hash()) : std::nullopt;
  return true;
}

std::optional<uint64_t> BoardUndo::RestoredHash() { return History().restoredHash; }

std::optional<uint64_t> BoardUndo::LastKeptHash(int32_t level) {
  if (!CanUndo(level)) return std::nullopt;
  return History().kept.back().Hash();
}
