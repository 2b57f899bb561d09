// The lit scene's programs, one per look, shadow filter (none, 1, 4 or 25 taps) and target (the
// frame, or a backdrop's dark and bright colours), built the first time a frame needs them. Each holds its uniform
// locations and the frame whose shared values (camera, light, sky) it was last given, so those are set once per frame
// and program.
#pragma once

#include <array>

#include "platform/render/GlUtil.h"
#include "platform/render/Material.h"

namespace gfx {

struct SceneUniforms {
  GLint model, normalMat, viewProj, lightViewProj, color, color2, scale, gloss, emission, objectScale, lightDir,
      lightColor, ambSky, ambGround, camPos, skyTop, skyBottom, shadowStrength, shadowRadius, shadowMap;
  void Find(GLuint program);
};

struct SceneProgram {
  GLuint program = 0;
  SceneUniforms u{};
  long frame = -1;  ///< the frame whose shared uniforms it holds
};

class ScenePrograms {
 public:
  static constexpr int kLooks = static_cast<int>(Look::Night) + 1;
  static constexpr int kFilters = 4;
  ScenePrograms() = default;
  ScenePrograms(const ScenePrograms&) = delete;
  ScenePrograms& operator=(const ScenePrograms&) = delete;
  ~ScenePrograms();

  /// Builds one variant now, so a broken shader shows at start-up; false with `error`.
  bool Init(std::string* error);
  /// The program for `look` with `taps` shadow taps (0: unshadowed, 1, 4 or 25), drawing a
  /// backdrop or the frame; null if it fails to build (logged once).
  SceneProgram* Get(Look look, int taps, bool backdrop = false);

 private:
  bool Build(SceneProgram& p, int look, int taps, bool backdrop, std::string* error);
  std::array<SceneProgram, kLooks * kFilters * 2> programs_{};
  std::array<bool, kLooks * kFilters * 2> failed_{};
};

}  // namespace gfx
