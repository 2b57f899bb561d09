// RopeTensionColorizer: the rope's stretch as LerfFactor and its tint under tension.
#include "gameplay/RopeTensionColorizer.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/rope/RopeActor.h"

void RopeTensionColorizer::Awake() {
  rope = gameObject().GetComponent<rope::RopeActor>();
  if (auto* renderer = gameObject().GetComponent<gfx::MeshRenderer>()) localMaterial = renderer->material();
}

void RopeTensionColorizer::OnDestroy() { localMaterial.reset(); }

void RopeTensionColorizer::Update() {
  if (!tenser) return;
  const float tf = std::min((tenser->transform().position().z - tenserThreshold) / tenserMax, 1.0f);
  if (tf <= 0.0f) {
    Tint(normalColor);
    return;
  }
  if (!rope || rope->restLength() <= 0.0f) return;
  const float stretch = rope->CalculateLength() / rope->restLength() - 1.0f;
  LerfFactor = (stretch - minTension) / (maxTension - minTension);
  const float k = std::clamp(LerfFactor * tf, 0.0f, 1.0f);
  Tint(normalColor + (tensionColor - normalColor) * k);
}

void RopeTensionColorizer::Tint(glm::vec4 color) {
  // The store swaps the rope's material when it closes; the tint follows the new one, and
  // the copy taken before is dropped.
  if (auto* renderer = gameObject().GetComponent<gfx::MeshRenderer>();
      renderer && renderer->sharedMaterial() != localMaterial)
    localMaterial = renderer->material();
  if (localMaterial) localMaterial->SetColor(color);
}
