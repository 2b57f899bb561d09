// How often the hint finds no move in its 50 ms: random mid-level boards of every shipped
// level (a few random moves from the start, in the planner's model), each asked for the
// next move as the hint button asks. Counters: boards tried, boards with no move split into
// out of time and no plan the model can prove (and how many of those already hold a pair
// the model cannot call), their share, and the slowest answer; each level with a miss gets
// a line on stderr.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "content/Content.h"
#include "content/LevelPuzzle.h"
#include "gameplay/LevelPlanner.h"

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
    const planner::Puzzle next =
        planner.Apply(p, moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)]);
    if (next.presentCount() == 0) break;
    p = next;
  }
  return p;
}

struct Misses {
  double boards = 0, outOfTime = 0, unprovable = 0;
  double uncallable = 0;  ///< of the unprovable, boards that already hold a pair the model cannot call
};

// The hint's own search (the button takes the first move of this plan), so that a miss
// can be told apart: out of time, or no plan the model can prove.
void Ask(const planner::Puzzle& p, Misses& m, double& slowest) {
  planner::PlannerSettings s;
  s.timeBudgetMs = kBudgetMs;
  const auto t0 = std::chrono::steady_clock::now();
  const planner::Plan plan = planner::LevelPlanner(s).Prove(p);
  slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  m.boards += 1;
  if (plan.found && !plan.moves.empty()) return;
  (plan.outOfTime ? m.outOfTime : m.unprovable) += 1;
  if (!plan.outOfTime && planner::LevelPlanner().UnsurePairs(p) > 0) m.uncallable += 1;
}

void BM_HintFromMidLevel(benchmark::State& state) {
  const content::Content c = content::LoadContent(LE_SOURCE_CONTENT_DIR);
  const planner::LevelPlanner planner;
  Misses all;
  double slowest = 0;
  for (auto _ : state) {
    std::mt19937 rng(7);
    for (const content::LevelData& level : c.levels) {
      Misses here;
      for (int b = 0; b < kBoardsPerLevel; ++b)
        Ask(Wander(planner, content::PuzzleOf(level), std::uniform_int_distribution<int>(1, 4)(rng), rng), here,
            slowest);
      if (here.outOfTime + here.unprovable > 0)
        std::fprintf(stderr, "%s: %d of %d boards without a hint (%d out of time, %d unprovable)\n", level.file.c_str(),
                     static_cast<int>(here.outOfTime + here.unprovable), kBoardsPerLevel,
                     static_cast<int>(here.outOfTime), static_cast<int>(here.unprovable));
      all.boards += here.boards;
      all.outOfTime += here.outOfTime;
      all.unprovable += here.unprovable;
      all.uncallable += here.uncallable;
    }
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["boards"] = all.boards / runs;
  state.counters["out_of_time"] = all.outOfTime / runs;
  state.counters["unprovable"] = all.unprovable / runs;
  state.counters["unprovable_uncallable_now"] = all.uncallable / runs;
  state.counters["no_move_share"] = all.boards > 0 ? (all.outOfTime + all.unprovable) / all.boards : 0.0;
  state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_HintFromMidLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
