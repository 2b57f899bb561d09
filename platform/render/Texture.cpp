// CPU picture storage; the GPU copy is made by the renderer.
#include "platform/render/Texture.h"

namespace gfx {

Texture::Texture(int width, int height, int channels)
    : pixels(static_cast<std::size_t>(width) * height * channels, 0),
      width_(width),
      height_(height),
      channels_(channels) {}

Texture::~Texture() = default;

}  // namespace gfx
