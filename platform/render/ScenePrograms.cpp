// Scene program variants: the same sources with LOOK and SHADOW_TAPS defined.
#include "platform/render/ScenePrograms.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/render/Shaders.h"
#include "platform/render/Window.h"

namespace gfx {

// A uniform that a variant's look or shadow filter leaves unused gets location -1, and GL ignores
// writes to -1, so a caller can set the full list whatever the variant.
void SceneUniforms::Find(GLuint p) {
  auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
  model = u("uModel"), normalMat = u("uNormalMat"), viewProj = u("uViewProj"), lightViewProj = u("uLightViewProj");
  color = u("uColor"), color2 = u("uColor2"), scale = u("uScale"), gloss = u("uGloss");
  emission = u("uEmission"), objectScale = u("uObjectScale"), lightDir = u("uLightDir");
  lightColor = u("uLightColor"), ambSky = u("uAmbSky"), ambGround = u("uAmbGround"), camPos = u("uCamPos");
  skyTop = u("uSkyTop"), skyBottom = u("uSkyBottom"), shadowStrength = u("uShadowStrength");
  shadowRadius = u("uShadowRadius"), shadowMap = u("uShadowMap");
}

ScenePrograms::~ScenePrograms() {
  // Programs die with their context, and GL calls without one are invalid.
  if (!Window::ContextAlive()) return;
  for (auto& p : programs_)
    if (p.program) glDeleteProgram(p.program);
}

bool ScenePrograms::Build(SceneProgram& p, int look, int taps, bool backdrop, std::string* error) {
  const std::string defines = "#define LOOK " + std::to_string(look) + "\n#define SHADOW_TAPS " + std::to_string(taps) +
                              "\n" + (backdrop ? "#define BACKDROP 1\n" : "");
  // The lookup goes first because the scene source calls shadowLit() without declaring it.
  const std::string fragment = std::string(shaders::kShadowLookup) + shaders::kSceneFragment;
  p.program = BuildProgram(shaders::kSceneVertex, fragment.c_str(), error, defines);
  if (!p.program) return false;
  p.u.Find(p.program);
  return true;
}

namespace {
// The filters built: 0 (unshadowed), 1, 4 and 25 taps; any other count takes the next below.
constexpr int kTaps[ScenePrograms::kFilters] = {0, 1, 4, 25};
int TapsSlot(int taps) {
  // Rounds down: 9 taps give slot 2 (4 taps), and a negative count stays at slot 0.
  int slot = 0;
  while (slot + 1 < ScenePrograms::kFilters && taps >= kTaps[slot + 1]) ++slot;
  return slot;
}
}  // namespace

bool ScenePrograms::Init(std::string* error) {
  // Slot 3 times 2 is index 6, where Get() looks for look 0 with 25 taps drawing the frame, so
  // that call reuses this build.
  SceneProgram& p = programs_[TapsSlot(25) * 2];
  return p.program || Build(p, static_cast<int>(Look::Plain), 25, false, error);
}

SceneProgram* ScenePrograms::Get(Look look, int taps, bool backdrop) {
  // Look 2 with 4 taps for a backdrop gives (2 * 4 + 2) * 2 + 1 = 21.
  const int i = (static_cast<int>(look) * kFilters + TapsSlot(taps)) * 2 + (backdrop ? 1 : 0);
  if (i < 0 || i >= static_cast<int>(programs_.size()) || failed_[i]) return nullptr;
  SceneProgram& p = programs_[i];
  if (p.program) return &p;
  std::string error;
  if (Build(p, static_cast<int>(look), kTaps[TapsSlot(taps)], backdrop, &error)) return &p;
  // Remembered per variant, so a broken one is neither rebuilt nor logged again on later calls.
  failed_[i] = true;
  eng::Debug::Log("Renderer: scene shader for look " + std::to_string(static_cast<int>(look)) + " failed: " + error);
  return nullptr;
}

}  // namespace gfx
