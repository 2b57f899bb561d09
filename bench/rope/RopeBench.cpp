// Cost of the rope solver and of the rope-volume overlap, on the scenes the rope tests use.
// BM_RopeStep/<ropes>/<particles>: one fixed step of a lattice of ropes lying crossed on a
// board (board and rope-rope collisions on), after it has settled. BM_HullOverlap: the
// convex-hull overlap of two 40-particle ropes lying across each other, as the tangle check
// asks it. Counters: ns_per_particle_substep, and stretch_pct, the worst segment stretch of
// the ropes at rest (percent of the rest length).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/Shapes.h"
#include "tests/rope/RopeScenes.h"

namespace {

constexpr float kDt = 0.02f;

// 10 sub-steps hold ropes of about 40 particles; longer ropes need the default 20.
int SubstepsFor(int particles) { return particles <= 40 ? 10 : rope::SolverSettings{}.substeps; }

void Settle(eng::Engine& engine, double seconds) {
  for (double t = 0; t < seconds; t += kDt) engine.Step(kDt);
}

float WorstStretchPct(const std::vector<ropescene::Rope>& ropes) {
  float worst = 0.0f;
  for (const auto& r : ropes) worst = std::max(worst, ropescene::MaxSegmentStretch(*r.actor));
  return 100.0f * worst;
}

void BM_RopeStep(benchmark::State& state) {
  eng::Engine engine;
  const int count = static_cast<int>(state.range(0)), particles = static_cast<int>(state.range(1));
  rope::SolverSettings settings;
  settings.substeps = SubstepsFor(particles);
  settings.sleepAfter = 0.0f;  // settled ropes would sleep, and a sleeping step costs nothing
  rope::Solver* solver = ropescene::MakeSolver(settings);
  const std::vector<ropescene::Rope> ropes = ropescene::MakeLattice(*solver, count, particles);
  Settle(engine, 3.0);
  const float stretch = WorstStretchPct(ropes);
  for (auto _ : state) solver->Step(kDt);
  const double work = static_cast<double>(solver->particleCount()) * settings.substeps;
  state.counters["ns_per_particle_substep"] =
      benchmark::Counter(work * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["stretch_pct"] = std::max(stretch, WorstStretchPct(ropes));
  state.counters["substeps"] = settings.substeps;
}
BENCHMARK(BM_RopeStep)
    ->ArgNames({"ropes", "particles"})
    ->Args({8, 40})
    ->Args({16, 40})
    ->Args({32, 40})
    ->Args({64, 40})
    ->Args({8, 100})
    ->Args({16, 100})
    ->Args({32, 100})
    ->Args({64, 100})
    ->Unit(benchmark::kMicrosecond);

// Two ropes of 40 particles settled across each other on a board: the upper lies on the
// lower, so their hulls touch and MPR has to find the overlap (bounding boxes alone cannot).
void BM_HullOverlap(benchmark::State& state) {
  eng::Engine engine;
  rope::Solver* solver = ropescene::MakeSolver();
  const float r = 0.08f;
  const std::vector<ropescene::Rope> ropes =
      ropescene::MakeRestingCross(*solver, [&](double seconds) { Settle(engine, seconds); });
  const std::vector<glm::vec3> a = ropes[0].actor->ParticlePositions(), b = ropes[1].actor->ParticlePositions();
  // The volumes the tangle check builds: the particles swept by the rope's radius.
  const phys::Shape ha = phys::Shape::Hull(a.data(), 40, glm::mat4(1.0f), r);
  const phys::Shape hb = phys::Shape::Hull(b.data(), 40, glm::mat4(1.0f), r);
  bool overlap = false;
  for (auto _ : state) {
    overlap = phys::Overlap(ha, ha.ComputeBounds(), hb, hb.ComputeBounds());
    benchmark::DoNotOptimize(overlap);
  }
  if (!overlap) state.SkipWithError("the ropes' volumes should overlap");
  state.counters["ns_per_overlap"] =
      benchmark::Counter(1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["ns_per_particle_substep"] =
      benchmark::Counter(80e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["stretch_pct"] = WorstStretchPct(ropes);
}
BENCHMARK(BM_HullOverlap);

}  // namespace
