// Cost of one frame of the tween phase with many tweens running on many objects.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

namespace {

// Gives each of n objects one 100 s tween (a move, a jump or a scale shake, by index modulo
// three), then times whole engine steps of 1/60 s, so the figure includes whatever else a step
// does.
void BM_TweenFrame(benchmark::State& state) {
  eng::Engine engine;
  const int n = static_cast<int>(state.range(0));
  std::vector<eng::GameObject*> objects;
  for (int i = 0; i < n; ++i) objects.push_back(eng::GameObject::Create("o"));
  auto restart = [&] {
    for (int i = 0; i < n; ++i) {
      auto& t = objects[i]->transform();
      if (i % 3 == 0) tween::DoMove(t, {1, 2, 3}, 100.0f);
      if (i % 3 == 1) tween::DoJump(t, {4, 0, 0}, 2.0f, 3, 100.0f);
      if (i % 3 == 2) tween::DoShakeScale(t, 100.0f, 0.3f, 5, 90.0f);
    }
  };
  restart();
  engine.Step(1.0 / 60.0);
  for (auto _ : state) engine.Step(1.0 / 60.0);
  // Inverted rate: elapsed time over n times the iterations, so a 50 µs frame with 100 tweens
  // reads 0.5 µs.
  state.counters["s_per_tween"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

}  // namespace
