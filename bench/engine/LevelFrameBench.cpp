// A frame of level 1 at rest (no rendering) in a scene that builds the first N shipped
// layouts, all hidden but the played one: what the engine's walks cost as levels ship.
#include <benchmark/benchmark.h>

#include "bench/BenchScenes.h"
#include "content/Content.h"
#include "foundation/ProcessState.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "tools/LevelChecker.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_LevelOneFrameWithLayoutsBuilt(benchmark::State& state) {
  content::Content shipped = bench::Shipped();
  shipped.levels.resize(std::min(shipped.levels.size(), static_cast<size_t>(state.range(0))));
  ResetProcessState();
  eng::Screen::SetSize(540, 960);
  eng::Input::Reset();
  eng::Engine engine;
  eng::Debug::SetLogEnabled(false);
  audio::AudioSettings none;
  none.output = audio::Output::None;
  audio::AudioSystem::Get().Open(none);
  engine.SetBuildList(content::BuildList(shipped));
  tools::OpenLevel(engine, 0);
  for (int i = 0; i < 150; ++i) engine.Step(kFrame);  // heads settled
  const long walked = engine.objectsWalked();
  for (auto _ : state) engine.Step(kFrame);
  state.counters["objects"] = static_cast<double>(engine.AllObjects().size());
  state.counters["walked/frame"] =
      static_cast<double>(engine.objectsWalked() - walked) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelOneFrameWithLayoutsBuilt)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
