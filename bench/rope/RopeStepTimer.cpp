// rope_step_timer: BM_RopeStep's scenes timed by a plain loop, so the same program runs
// natively and as WebAssembly (under node or in a page), where Google Benchmark is not
// built. Prints, per case, the fastest of five runs in ns per particle per sub-step.
//   rope_step_timer [ROPES PARTICLES]...   (default: 8 40 64 100)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/rope/RopeScenes.h"

namespace {

constexpr float kDt = 0.02f;

double NsPerParticleSubstep(int count, int particles) {
  eng::Engine engine;
  rope::SolverSettings settings;
  settings.substeps = particles <= 40 ? 10 : rope::SolverSettings{}.substeps;  // as rope_bench
  settings.sleepAfter = 0.0f;  // settled ropes would sleep, and a sleeping step costs nothing
  rope::Solver* solver = ropescene::MakeSolver(settings);
  const auto ropes = ropescene::MakeLattice(*solver, count, particles);
  for (double t = 0; t < 3.0; t += kDt) engine.Step(kDt);
  const double work = static_cast<double>(solver->particleCount()) * settings.substeps;
  // Enough steps for about 0.2 s a run on the desktop.
  const int steps = std::max(20, static_cast<int>(2e8 / (work * 40.0)));
  double best = 1e300;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) solver->Step(kDt);
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, ns / (steps * work));
  }
  if (solver->asleep()) {
    std::fprintf(stderr, "rope step %d x %d: the ropes fell asleep, so no step was timed\n", count, particles);
    std::exit(1);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> args;
  for (int i = 1; i < argc; ++i) args.push_back(std::atoi(argv[i]));
  if (args.empty()) args = {8, 40, 64, 100};
  if (args.size() % 2 != 0) {
    std::fprintf(stderr, "usage: rope_step_timer [ROPES PARTICLES]...\n");
    return 2;
  }
  for (size_t i = 0; i < args.size(); i += 2)
    std::printf("rope step %d x %d: %.2f ns per particle per sub-step\n", args[i], args[i + 1],
                NsPerParticleSubstep(args[i], args[i + 1]));
  return 0;
}
