// Shared versus own materials: a slot becomes the renderer's own copy the first time the
// game reads it through material()/materials(), and shared again when a shared one is set.
#include "platform/render/MeshRenderer.h"

namespace gfx {

void MeshRenderer::SetSharedMaterial(MaterialPtr m) {
  if (materials_.empty()) {
    materials_.push_back(std::move(m));
    owned_.push_back(false);
    return;
  }
  materials_[0] = std::move(m);
  owned_[0] = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<MaterialPtr> list) {
  materials_ = std::move(list);
  owned_.assign(materials_.size(), false);
}

MaterialPtr MeshRenderer::OwnSlot(std::size_t i) {
  if (!owned_[i] && materials_[i]) {
    materials_[i] = materials_[i]->Copy();
    owned_[i] = true;
  }
  return materials_[i];
}

MaterialPtr MeshRenderer::material() {
  if (materials_.empty()) return nullptr;
  return OwnSlot(0);
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
  for (std::size_t i = 0; i < materials_.size(); ++i) OwnSlot(i);
  return materials_;
}

}  // namespace gfx
