// Component that draws a mesh with a list of materials, one per submesh. Reading material()
// or materials() swaps the shared materials for the renderer's own copies the first time,
// so a change of colour stays on this renderer.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace gfx {

class MeshRenderer : public eng::Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)) { SetSharedMaterial(std::move(mat)); }

  MeshPtr mesh;
  bool castShadows = true;     ///< drawn into the shadow map
  bool receiveShadows = true;  ///< darkened by shadows of others

  /// Slot 0 of the shared list, or null.
  MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  /// Replaces slot 0 (creating it if the list is empty).
  void SetSharedMaterial(MaterialPtr m);
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> list);

  /// Slot 0, made the renderer's own copy first if it is still shared.
  MaterialPtr material();
  /// Every slot made the renderer's own copy (once per shared material set), then returned.
  const std::vector<MaterialPtr>& materials();
  void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

 private:
  MaterialPtr OwnSlot(std::size_t i);
  std::vector<MaterialPtr> materials_;
  std::vector<bool> owned_;  // parallel to materials_: this renderer's own copy
};

}  // namespace gfx
