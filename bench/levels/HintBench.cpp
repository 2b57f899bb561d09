// How often the hint finds no move in its 50 ms: random mid-level boards of every shipped
// level (a few random moves from the start, in the planner's model), each asked for the
// next move as the hint button asks. Counters: boards tried, boards with no move (out of
// time, or no plan the model can prove), their share, and the slowest answer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "content/Content.h"
#include "content/LevelPuzzle.h"
#include "gameplay/LevelHint.h"

namespace {

constexpr int kBoardsPerLevel = 20;
constexpr double kBudgetMs = 50.0;

// Up to `steps` random moves the model allows, stopping before the board is cleared.
planner::Puzzle Wander(const planner::LevelPlanner& planner, planner::Puzzle p, int steps, std::mt19937& rng) {
  for (int s = 0; s < steps; ++s) {
    std::vector<planner::Move> moves;
    for (int r = 0; r < static_cast<int>(p.ropes.size()); ++r)
      for (int h = 0; h < 2; ++h)
        for (int n = 0; n < static_cast<int>(p.nodes.size()); ++n)
          if (n != p.ropes[static_cast<size_t>(r)].at[h] && planner.Allowed(p, {r, h, n})) moves.push_back({r, h, n});
    if (moves.empty()) break;
    const planner::Puzzle next = planner.Apply(p, moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)]);
    if (next.presentCount() == 0) break;
    p = next;
  }
  return p;
}

void BM_HintFromMidLevel(benchmark::State& state) {
  const content::Content c = content::LoadContent(LE_SOURCE_CONTENT_DIR);
  const planner::LevelPlanner planner;
  double boards = 0, none = 0, slowest = 0;
  for (auto _ : state) {
    std::mt19937 rng(7);
    for (const content::LevelData& level : c.levels)
      for (int b = 0; b < kBoardsPerLevel; ++b) {
        const planner::Puzzle p =
            Wander(planner, content::PuzzleOf(level), std::uniform_int_distribution<int>(1, 4)(rng), rng);
        const auto t0 = std::chrono::steady_clock::now();
        const bool found = LevelHint::NextMove(p, kBudgetMs).has_value();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        slowest = std::max(slowest, ms);
        boards += 1;
        none += found ? 0 : 1;
      }
  }
  state.counters["boards"] = boards / static_cast<double>(state.iterations());
  state.counters["no_move"] = none / static_cast<double>(state.iterations());
  state.counters["no_move_share"] = boards > 0 ? none / boards : 0.0;
  state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_HintFromMidLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
