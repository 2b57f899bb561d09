// The whole game as a player starts it, headless: from reading the data files to the first
// drawn frame, and the peak memory of a long session in the heaviest level.
//   build/default/bench/app/app_bench
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

#include "app/Game.h"
#include "app/Options.h"

namespace {

app::Options Headless(const std::string& dataDir) {
  app::Options o;
  o.headless = true;
  o.dataDir = dataDir;
  o.contentDir = LE_CONTENT_DIR_FOR_BENCH;
  return o;
}

std::string ScratchDir(const char* name) {
  const auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  return dir.string();
}

// Content, save, window and GL context, the splash scene and one drawn frame.
void BM_StartupToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  const std::string dir = ScratchDir("le-bench-startup");
  app::Options o = Headless(dir);
  o.frames = 1;
  o.screenshot = dir + "/first.png";  // headless draws only the frames a screenshot keeps
  for (auto _ : state) benchmark::DoNotOptimize(app::Run(o, "app_bench"));
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// A minute of play in the last (largest) layout, its last frame drawn.
void BM_PeakMemoryHeaviestLevel(benchmark::State& state) {
  const std::string dir = ScratchDir("le-bench-memory");
  app::Options o = Headless(dir);
  o.level = 9;
  o.frames = 3600;
  o.screenshot = dir + "/last.png";
  for (auto _ : state) benchmark::DoNotOptimize(app::Run(o, "app_bench"));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PeakMemoryHeaviestLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
