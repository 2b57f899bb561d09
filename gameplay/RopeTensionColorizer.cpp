// RopeTensionColorizer: the rope's stretch as LerfFactor and its tint under tension.
#include "gameplay/RopeTensionColorizer.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/rope/RopeActor.h"

void RopeTensionColorizer::Awake() {
  rope = gameObject().GetComponent<rope::RopeActor>();
  renderer = gameObject().GetComponent<gfx::MeshRenderer>();
  if (renderer) localMaterial = renderer->material();
}

void RopeTensionColorizer::OnDestroy() { localMaterial.reset(); }

void RopeTensionColorizer::Update() {
  DropSwappedMaterial();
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

// The store swaps the rope's material when it closes. The copy tinted before is let go at
// once (also while nothing is measured), and the tint goes to the material shown now.
void RopeTensionColorizer::DropSwappedMaterial() {
  if (localMaterial && renderer && renderer->sharedMaterial() != localMaterial) localMaterial.reset();
}

void RopeTensionColorizer::Tint(glm::vec4 color) {
  if (!localMaterial && renderer) localMaterial = renderer->material();
  if (localMaterial) localMaterial->SetColor(color);
}
