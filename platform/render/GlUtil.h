// Small GL helpers shared by the renderer and the 2D painter: programs, GPU copies of
// meshes and textures, render targets. Only used while a context is current.
#pragma once

#include "platform/render/Gl.h"

#include <string>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace gfx {

/// Links a program from GLES-3.0-style sources (the desktop version line and `defines`,
/// "#define" lines, are prepended); 0 with the compiler's message in `error` on failure.
GLuint BuildProgram(const char* vertex, const char* fragment, std::string* error, const std::string& defines = "");

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::uint64_t version = 0, indexVersion = 0;
  std::size_t vertexCapacity = 0, indexCapacity = 0;
  unsigned generation = 0;  // the context that made the names
  ~GpuMesh();
};

struct GpuTexture {
  GLuint name = 0;
  std::uint64_t version = 0;
  unsigned generation = 0;
  ~GpuTexture();
};

/// Uploads the mesh if it has no current GPU copy; returns it (null for an empty mesh).
GpuMesh* Upload(const Mesh& mesh);
GLuint Upload(const Texture& tex);

/// A colour (+ optional depth) target, multisampled when samples > 1.
struct RenderTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 1;
  bool colorIsTexture = false;
  void Resize(int w, int h, int samples, bool withDepth, bool textureColor);
  void Release();
  ~RenderTarget() { Release(); }
};

/// A depth-only texture target for the shadow map, with hardware comparison.
struct ShadowTarget {
  GLuint fbo = 0, depth = 0;
  int size = 0;
  void Resize(int s);
  void Release();
  ~ShadowTarget() { Release(); }
};

}  // namespace gfx
