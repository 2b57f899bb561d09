// PinsColor: tints a shown pin variant's own material and shares it with its first child.
#include "gameplay/PinsColor.h"

#include "platform/render/MeshRenderer.h"

void PinsColor::OnEnable() {
  if (!Mesh) return;
  const auto& own = Mesh->materials();
  if (MatNumber < 0 || MatNumber >= static_cast<int32_t>(own.size()) || !own[MatNumber]) return;
  const gfx::MaterialPtr& material = own[MatNumber];
  material->SetColor(PinColor);
  if (transform().childCount() == 0) return;
  if (auto* child = transform().GetChild(0)->gameObject().GetComponent<gfx::MeshRenderer>())
    child->SetSharedMaterial(material);
}
