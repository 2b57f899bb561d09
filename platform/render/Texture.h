// A CPU picture (one, two or four 8-bit channels) with a lazy GPU copy, like Mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace gfx {

struct GpuTexture;

class Texture {
 public:
  Texture(int width, int height, int channels);  ///< channels: 1, 2 or 4
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int channels() const { return channels_; }
  /// Rows from the bottom, `channels` bytes per texel; call MarkChanged() after writing.
  std::vector<std::uint8_t> pixels;
  void MarkChanged() { ++version_; }
  std::uint64_t version() const { return version_; }
  bool linear = true;  ///< bilinear filtering (SDF atlases need it)

  GpuTexture* gpu() const { return gpu_.get(); }
  void SetGpu(std::shared_ptr<GpuTexture> g) const { gpu_ = std::move(g); }

 private:
  int width_, height_, channels_;
  std::uint64_t version_ = 1;
  mutable std::shared_ptr<GpuTexture> gpu_;
};

}  // namespace gfx
