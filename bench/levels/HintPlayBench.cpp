// Hints on boards a player reaches: every shipped level opened headless through the real
// game, a few random moves made as straight drags at a player's pace (0.3, 1 or 2.5 s), then
// the hint asked for as the button asks, and its move followed as one straight drag at the
// same pace. Counters: boards, boards still winnable, the share of those with a hint, the
// share of hints that, followed, win or leave a board the planner solves in fewer moves,
// boards called lost, and the hint's median and slowest answer in ms (one core, this run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/BenchScenes.h"
#include "content/Content.h"
#include "content/LevelPuzzle.h"
#include "content/PointerRays.h"
#include "foundation/ProcessState.h"
#include "gameplay/BoardView.h"
#include "gameplay/LevelHint.h"
#include "gameplay/ObjectDragger.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/render/Camera.h"
#include "tools/AutoPlay.h"
#include "tools/LevelChecker.h"

namespace {

constexpr double kFrame = 0.02;
constexpr int kBoardsPerLevel = 2;
constexpr double kPaces[] = {0.3, 1.0, 2.5};
constexpr double kBudgetMs = LevelHint::kPlanBudgetMs;  // the hint button's

struct Tally {
  int boards = 0, winnable = 0, hinted = 0, works = 0, lost = 0;
  std::vector<double> ms;
};

glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(gfx::Camera::main()->WorldToScreenPoint(world)); }

// One straight drag of a head to a node at `pace`, then the frames until the check is done.
void DragStraight(eng::Engine& engine, const planner::BoardView& view, const planner::Move& m, double pace) {
  tools::AutoplaySettings s;
  s.pressSeconds = 0.05;
  s.dragSeconds = pace;
  s.holdSeconds = 0.15;
  tools::PointerDrag drag;
  const glm::vec3 head = view.HeadPosition(m.rope, m.head);
  drag.Begin(ScreenOf(head), tools::PointerFor(head, view.NodePosition(m.node)), engine.time());
  while (!drag.Step(engine.time(), s)) engine.Step(kFrame);
  for (double t = 0; t < 1.8; t += kFrame) engine.Step(kFrame);
}

planner::Move RandomMove(const planner::Puzzle& p, std::mt19937& rng) {
  const planner::LevelPlanner planner;
  std::vector<planner::Move> moves;
  for (int r = 0; r < static_cast<int>(p.ropes.size()); ++r)
    for (int h = 0; h < 2; ++h)
      for (int n = 0; n < static_cast<int>(p.nodes.size()); ++n)
        if (n != p.ropes[static_cast<size_t>(r)].at[h] && planner.Allowed(p, {r, h, n})) moves.push_back({r, h, n});
  if (moves.empty()) return {0, 0, p.ropes[0].at[0]};
  return moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(rng)];
}

// The planner's fewest moves, or where the board is too big for that in half a second, a
// greedier search's (a plan all the same); -1 when none is found.
int PlanLength(const planner::Puzzle& p) {
  if (p.presentCount() == 0) return 0;
  for (float greed : {1.0f, 2.0f, 4.0f}) {
    planner::PlannerSettings s;
    s.timeBudgetMs = 500.0;
    s.greed = greed;
    const planner::Plan plan = planner::LevelPlanner(s).Solve(p);
    if (plan.found) return static_cast<int>(plan.moves.size());
    if (!plan.outOfTime) break;
  }
  return -1;
}

void Launch(unsigned seed) {
  ResetProcessState();
  eng::Input::Reset();
  eng::Random::Seed(seed);
}

void OpenQuietly(eng::Engine& engine, const content::Content& c, int level) {
  eng::Debug::SetLogEnabled(false);
  audio::AudioSettings none;
  none.output = audio::Output::None;
  audio::AudioSystem::Get().Open(none);
  content::AimPointerRaysThroughMainCamera();
  engine.SetBuildList(content::BuildList(c));
  tools::OpenLevel(engine, level);
  for (double s = 0; s < 2.4; s += kFrame) engine.Step(kFrame);
}

// Asks the hint about the open board and follows it as one straight drag at `pace`.
void AskAndFollow(eng::Engine& engine, const planner::BoardView& view, const planner::Puzzle& p, double pace,
                  const std::string& what, Tally& t) {
  ++t.boards;
  const bool winnable = !planner::LevelPlanner().Hopeless(p);
  t.winnable += winnable;
  const auto t0 = std::chrono::steady_clock::now();
  const LevelHint::Answer a = LevelHint::NextMove(view, p, kBudgetMs);
  t.ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  t.lost += a.kind == LevelHint::Answer::Kind::Lost;
  if (a.kind != LevelHint::Answer::Kind::Move) {
    if (winnable)
      std::fprintf(stderr, "%s: no hint (plan of %d, %d trials, %.0f ms)\n", what.c_str(), a.planBefore, a.trials,
                   t.ms.back());
    return;
  }
  ++t.hinted;
  DragStraight(engine, view, a.move, pace);
  planner::Puzzle after;
  if (!view.ReadPuzzle(after)) return;
  const int left = PlanLength(after);
  if (left >= 0 && left < a.planBefore)
    ++t.works;
  else
    std::fprintf(stderr, "%s: hint %s left %d moves (before %d)\n", what.c_str(),
                 planner::Describe(a.move, false).c_str(), left, a.planBefore);
}

std::string What(int level, double pace, unsigned seed) {
  char s[64];
  std::snprintf(s, sizeof s, "level%02d, %.1f s drags, seed %u", level + 1, pace, seed);
  return s;
}

// A board reached by straight drags in the real game.
void PlayedBoard(int level, double pace, unsigned seed, Tally& t) {
  Launch(seed);
  eng::Engine engine;
  OpenQuietly(engine, bench::Shipped(), level);
  const planner::BoardView view = planner::BoardView::OfOpenLevel();
  std::mt19937 rng(seed);
  planner::Puzzle p;
  const int wander = std::uniform_int_distribution<int>(1, 3)(rng);
  for (int i = 0; i < wander && view.ReadPuzzle(p) && p.presentCount() > 0; ++i)
    DragStraight(engine, view, RandomMove(p, rng), pace);
  if (!view.ReadPuzzle(p) || p.presentCount() == 0) return;
  AskAndFollow(engine, view, p, pace, What(level, pace, seed), t);
}

// A board of the planner's model (1 to 4 random moves from the start, as the old model
// benchmark made them), laid out in the real game as a level start lays its ropes.
void ModelBoard(int level, unsigned seed, std::mt19937& rng, Tally& t) {
  const planner::LevelPlanner planner;
  const content::LevelData& start = bench::Shipped().levels[static_cast<size_t>(level)];
  planner::Puzzle p = content::PuzzleOf(start);
  const int steps = std::uniform_int_distribution<int>(1, 4)(rng);
  for (int s = 0; s < steps; ++s) {
    const planner::Puzzle next = planner.Apply(p, RandomMove(p, rng));
    if (next.presentCount() == 0) break;
    p = next;
  }
  content::Content c = bench::Shipped();
  content::LevelData board = start;
  board.ropes.clear();
  for (size_t r = 0; r < p.ropes.size(); ++r) {
    if (!p.ropes[r].present) continue;
    content::RopeData rope = start.ropes[r];
    rope.heads[0] = p.ropes[r].at[0];
    rope.heads[1] = p.ropes[r].at[1];
    board.ropes.push_back(rope);
  }
  board.hint.reset();
  c.levels = {board};
  Launch(seed);
  eng::Engine engine;
  OpenQuietly(engine, c, 0);
  const planner::BoardView view = planner::BoardView::OfOpenLevel();
  planner::Puzzle live;
  if (!view.ReadPuzzle(live) || live.presentCount() == 0) return;
  AskAndFollow(engine, view, live, 1.0, What(level, 1.0, seed) + " (model board)", t);
}

void Report(benchmark::State& state, Tally& t) {
  std::sort(t.ms.begin(), t.ms.end());
  state.counters["boards"] = t.boards;
  state.counters["winnable"] = t.winnable;
  state.counters["lost"] = t.lost;
  state.counters["hint_share"] = t.winnable ? static_cast<double>(t.hinted) / t.winnable : 0.0;
  state.counters["works_share"] = t.hinted ? static_cast<double>(t.works) / t.hinted : 0.0;
  state.counters["median_ms"] = t.ms.empty() ? 0.0 : t.ms[t.ms.size() / 2];
  state.counters["worst_ms"] = t.ms.empty() ? 0.0 : t.ms.back();
}

void BM_HintOnModelBoards(benchmark::State& state) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("le-hint-bench-" + std::to_string(::getpid()))).string();
  eng::Prefs::Open(dir);
  eng::Screen::SetSize(540, 960);
  Tally t;
  const int perLevel = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::mt19937 rng(7);
    for (int level = 0; level < static_cast<int>(bench::Shipped().levels.size()); ++level)
      for (int b = 0; b < perLevel; ++b) ModelBoard(level, static_cast<unsigned>(1 + b), rng, t);
  }
  eng::Prefs::Close();
  std::filesystem::remove_all(dir);
  Report(state, t);
}
BENCHMARK(BM_HintOnModelBoards)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HintOnPlayedBoards(benchmark::State& state) {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("le-hint-bench-" + std::to_string(::getpid()))).string();
  eng::Prefs::Open(dir);
  eng::Screen::SetSize(540, 960);
  Tally t;
  for (auto _ : state) {
    for (int level = 0; level < static_cast<int>(bench::Shipped().levels.size()); ++level)
      for (int b = 0; b < kBoardsPerLevel; ++b)
        for (double pace : kPaces) PlayedBoard(level, pace, static_cast<unsigned>(1 + level * 7 + b), t);
  }
  eng::Prefs::Close();
  std::filesystem::remove_all(dir);
  Report(state, t);
}
BENCHMARK(BM_HintOnPlayedBoards)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
