// Triangle meshes on the CPU (positions, normals, uvs, indices) with a lazy GPU copy that the
// renderer refreshes when the mesh's version changes. Builders make the shapes the game uses.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace gfx {

struct GpuMesh;  // the renderer's buffers, defined where the GL code lives

/// A range of `indices` drawn with one material slot.
struct SubMesh {
  std::uint32_t first = 0;  ///< first index
  std::uint32_t count = 0;  ///< number of indices
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
 public:
  Mesh();
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  /// A CPU copy with its own (not yet uploaded) GPU side.
  MeshPtr Clone() const;

  // Parallel arrays; after editing them call MarkChanged() so the GPU copy is refreshed.
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;
  /// Material slot i draws submeshes[i]; empty means one submesh over all indices.
  std::vector<SubMesh> submeshes;

  /// The vertex positions (local space), e.g. for convex colliders.
  const std::vector<glm::vec3>& vertices() const { return positions; }
  int subMeshCount() const { return submeshes.empty() ? 1 : static_cast<int>(submeshes.size()); }
  SubMesh subMesh(int i) const;

  /// After editing any array; the GPU copy is refreshed before the next draw.
  void MarkChanged() { ++version_, ++indexVersion_; }
  /// After editing vertex arrays only (same indices): the upload skips the indices.
  void MarkVerticesChanged() { ++version_; }
  std::uint64_t version() const { return version_; }
  std::uint64_t indexVersion() const { return indexVersion_; }
  /// Local bounds, kept by the builders; call after editing positions by hand.
  void RecalculateBounds();
  glm::vec3 boundsMin() const { return boundsMin_; }
  glm::vec3 boundsMax() const { return boundsMax_; }

  // --- builders (centred on the origin unless said otherwise) --------------------
  static MeshPtr Box(glm::vec3 size);
  /// A box whose edges are rounded with `radius` (clamped to half the smallest side).
  static MeshPtr RoundedBox(glm::vec3 size, float radius, int segments = 4);
  /// Upright along y, from -height/2 to +height/2, with caps.
  static MeshPtr Cylinder(float radius, float height, int sides = 24);
  /// Upright along y; `height` is the full length including both hemispheres.
  static MeshPtr Capsule(float radius, float height, int sides = 20, int rings = 8);
  static MeshPtr Sphere(float radius, int sides = 24, int rings = 16);
  /// A closed tube along a polyline (at least two points); uv.x runs along the tube in
  /// units of its circumference, uv.y around it (0..1).
  static MeshPtr Tube(std::span<const glm::vec3> points, float radius, int sides = 8);
  /// Rebuilds this mesh as a tube in place; reuses its storage, so once sized for a point
  /// count it allocates nothing.
  void RebuildTube(std::span<const glm::vec3> points, float radius, int sides = 8);
  /// One mesh from several, each part transformed and kept as its own submesh.
  static MeshPtr Combine(const std::vector<std::pair<MeshPtr, glm::mat4>>& parts);

  /// Renderer-owned GPU copy; nullptr until the first draw.
  GpuMesh* gpu() const { return gpu_.get(); }
  void SetGpu(std::shared_ptr<GpuMesh> g) const { gpu_ = std::move(g); }

 private:
  std::uint64_t version_ = 1;           // any change
  std::uint64_t indexVersion_ = 1;      // changes of indices or submeshes
  int tubePoints_ = 0, tubeSides_ = 0;  // shape the tube indices were built for
  glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
  mutable std::shared_ptr<GpuMesh> gpu_;
};

}  // namespace gfx
