// Cost of synthesising each library sound from scratch (the game builds each once).
#include <benchmark/benchmark.h>

#include "platform/audio/Sounds.h"

namespace {

void BM_BuildSound(benchmark::State& state) {
  const auto s = static_cast<audio::Sound>(state.range(0));
  state.SetLabel(audio::SoundName(s));
  float seconds = 0.0f;
  for (auto _ : state) {
    auto clip = audio::BuildSound(s);
    seconds = clip->length();
    benchmark::DoNotOptimize(clip);
  }
  state.counters["clip_s"] = seconds;
}
BENCHMARK(BM_BuildSound)->DenseRange(0, audio::kSoundCount - 1)->Unit(benchmark::kMillisecond);

}  // namespace
