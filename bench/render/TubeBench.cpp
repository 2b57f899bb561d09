// The ropes' meshes are rebuilt every frame. These measure that cost for a busy board of
// 60 ropes of 40 particles, smoothed 3 points per span as the rope renderer does:
// the CPU rebuild alone, the rebuild with its GPU upload, and a whole drawn frame.
// Budget: the rebuild of all 60 ropes stays under 2 ms a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchScenes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/GlUtil.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/rope/RopeRenderer.h"
#include "tests/render/FixtureScene.h"

namespace {

constexpr int kParticles = 40;
constexpr int kPointsPerSpan = 3;
constexpr int kPoses = 8;  // frames of particle positions cycled through

/// Particle positions of rope `r` of `count` at pose `k`: ropes fan across the board and
/// sway, so every frame's tube differs from the last.
std::vector<glm::vec3> Particles(int r, int count, int k) {
  std::vector<glm::vec3> p(kParticles);
  const float across = -2.8f + 5.6f * static_cast<float>(r) / static_cast<float>(count - 1);
  const float phase = 0.7f * static_cast<float>(k) + 0.37f * static_cast<float>(r);
  for (int i = 0; i < kParticles; ++i) {
    const float s = static_cast<float>(i) / (kParticles - 1);
    p[i] = {across * (1.0f - s) - across * s * 0.6f + 0.3f * std::sin(9.0f * s + phase),
            0.12f + 0.4f * std::sin(3.14159f * s) * (0.5f + 0.5f * std::sin(phase)),
            -3.8f + 7.6f * s + 0.2f * std::cos(7.0f * s + phase)};
  }
  return p;
}

struct RopeField {
  int count;
  std::vector<std::vector<std::vector<glm::vec3>>> poses;  // [pose][rope] -> particles
  std::vector<glm::vec3> curve;
  std::vector<gfx::MeshPtr> meshes;

  explicit RopeField(int n) : count(n), poses(kPoses) {
    for (int k = 0; k < kPoses; ++k)
      for (int r = 0; r < n; ++r) poses[k].push_back(Particles(r, n, k));
    for (int r = 0; r < n; ++r) meshes.push_back(std::make_shared<gfx::Mesh>());
  }
  /// What the rope renderer does per rope and frame: smooth, then rebuild the tube.
  void Rebuild(int frame, int sides) {
    const auto& pose = poses[frame % kPoses];
    for (int r = 0; r < count; ++r) {
      rope::CatmullRom(pose[r], kPointsPerSpan, curve);
      meshes[r]->RebuildTube(curve, 0.08f, sides);
    }
  }
};

void ReportPerFrame(benchmark::State& state, int ropes) {
  state.counters["ropes"] = ropes;
  state.counters["per_rope"] = benchmark::Counter(
      static_cast<double>(ropes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RopeTubeRebuild(benchmark::State& state) {
  const int ropes = static_cast<int>(state.range(0)), sides = static_cast<int>(state.range(1));
  RopeField field(ropes);
  field.Rebuild(0, sides);  // storage sized once, as in play
  int frame = 1;
  for (auto _ : state) {
    field.Rebuild(frame++, sides);
    benchmark::DoNotOptimize(field.meshes.back()->positions.data());
  }
  ReportPerFrame(state, ropes);
}
BENCHMARK(BM_RopeTubeRebuild)
    ->Args({60, 8})
    ->Args({60, 12})
    ->ArgNames({"ropes", "sides"})
    ->Unit(benchmark::kMillisecond);

void BM_RopeTubeRebuildAndUpload(benchmark::State& state) {
  std::string error;
  if (!bench::Window(error)) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  const int ropes = static_cast<int>(state.range(0)), sides = static_cast<int>(state.range(1));
  RopeField field(ropes);
  field.Rebuild(0, sides);
  for (auto& m : field.meshes) gfx::Upload(*m);
  int frame = 1;
  for (auto _ : state) {
    field.Rebuild(frame++, sides);
    for (auto& m : field.meshes) gfx::Upload(*m);
  }
  glFinish();
  ReportPerFrame(state, ropes);
}
BENCHMARK(BM_RopeTubeRebuildAndUpload)
    ->Args({60, 8})
    ->Args({60, 12})
    ->ArgNames({"ropes", "sides"})
    ->Unit(benchmark::kMillisecond);

// The fixture board with 60 ropes on it, drawn with shadows and multisampling; on a
// software GL the drawing dominates, so this is for comparison between changes only.
void BM_RopeSceneFrame(benchmark::State& state) {
  std::string error;
  if (!bench::Window(error)) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  const int ropes = static_cast<int>(state.range(0));
  eng::Engine engine;
  eng::Screen::SetSize(540, 960);
  gfx::Renderer& renderer = gfx::Renderer::Install();
  fixture::BuildBoard();
  RopeField field(ropes);
  field.Rebuild(0, 8);
  for (int r = 0; r < ropes; ++r) {
    const glm::vec4 colour{0.3f + 0.7f * (r % 3 == 0), 0.3f + 0.6f * (r % 3 == 1), 0.3f + 0.7f * (r % 3 == 2), 1.0f};
    eng::GameObject::Create("Rope")->AddComponent<gfx::MeshRenderer>(field.meshes[r], gfx::Material::Create(colour));
  }
  int frame = 1;
  for (auto _ : state) {
    field.Rebuild(frame++, 8);
    renderer.RenderFrame();
    glFinish();
  }
  ReportPerFrame(state, ropes);
}
BENCHMARK(BM_RopeSceneFrame)->Arg(60)->ArgName("ropes")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
