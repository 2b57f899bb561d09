// A rope's colour and stretch: `LerfFactor` is the rope's normalised stretch, which the
// heads obey, and the rope is tinted from `normalColor` towards `tensionColor` under it.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/Material.h"

namespace gfx {
class MeshRenderer;
}
namespace rope {
class RopeActor;
}

class RopeTensionColorizer : public eng::Component {
 public:
  float minTension = 0.0f;                         ///< stretch (length / rest length - 1) at which LerfFactor is 0
  float maxTension = 0.2f;                         ///< stretch at which LerfFactor is 1
  glm::vec4 normalColor{0.0f, 1.0f, 0.0f, 1.0f};   ///< the rope's own colour, and its pins'
  glm::vec4 tensionColor{1.0f, 0.0f, 0.0f, 1.0f};  ///< reached at full tension
  /// Only its world z is read; while empty the component does nothing.
  eng::Ref<eng::GameObject> tenser;
  float tenserThreshold = -5.0f;  ///< z of `tenser` from which tension is measured
  float tenserMax = 0.1f;         ///< z distance over which the tint grows from 0 to 1
  /// Normalised stretch, not clamped (negative when slack, above 1 beyond maxTension).
  float LerfFactor = 0.0f;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// The material the tint goes to: the rope renderer's own current one (empty between a
  /// skin change and the next tint).
  const gfx::MaterialPtr& tintedMaterial() const { return localMaterial; }

 private:
  void DropSwappedMaterial();
  void Tint(glm::vec4 color);
  eng::Ref<rope::RopeActor> rope;
  eng::Ref<gfx::MeshRenderer> renderer;
  gfx::MaterialPtr localMaterial;
};
