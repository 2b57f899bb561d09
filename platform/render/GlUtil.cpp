// GL helpers: program building, mesh and texture uploads that refresh only on a new
// version, and render targets.
#include "platform/render/GlUtil.h"

#include <vector>

#include "platform/render/Window.h"

namespace gfx {

namespace {

// Turns shader sources, meshes, textures and target sizes into GL objects, and ties uploaded
// copies to the context that made them. Both Upload functions keep the GPU copy on the CPU object
// through SetGpu, stamped with the context generation, and refill it when the version numbers
// differ. Names from a lost context mean nothing in the next one and could match unrelated objects
// there, so the mesh and texture destructors ask Owned before they delete. The render targets
// instead compare their requested shape with the held one, and release the old objects before
// building new ones.
bool Owned(unsigned generation) { return Window::ContextAlive() && generation == Window::ContextGeneration(); }

// GL joins the three strings in order, so the prelude's version line stays first and the defines
// take effect before the body. A failed shader is deleted here, and the 0 returned is what
// BuildProgram tests.
GLuint Compile(GLenum type, const char* body, const std::string& defines, std::string* error) {
  const char* sources[] = {kShaderPrelude, defines.c_str(), body};
  GLuint s = glCreateShader(type);
  glShaderSource(s, 3, sources, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zero-filled, so the message is a valid string even if GL writes nothing; longer logs are cut
    // to fit.
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GLuint BuildProgram(const char* vertex, const char* fragment, std::string* error, const std::string& defines) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Deleting an attached shader only marks it; GL frees it together with the program, so callers
  // have just one name to manage.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

GpuMesh::~GpuMesh() {
  if (!Owned(generation)) return;
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
  glDeleteVertexArrays(1, &vao);
}

GpuTexture::~GpuTexture() {
  if (Owned(generation)) glDeleteTextures(1, &name);
}

GpuMesh* Upload(const Mesh& mesh) {
  if (mesh.indices.empty() || mesh.positions.empty()) return nullptr;
  GpuMesh* g = mesh.gpu();
  // A fresh copy has version 0 and capacity 0 while a mesh starts at version 1, so it falls
  // through to a full upload of vertices and indices.
  if (!g || g->generation != Window::ContextGeneration()) {
    auto fresh = std::make_shared<GpuMesh>();
    fresh->generation = Window::ContextGeneration();
    glGenVertexArrays(1, &fresh->vao);
    glGenBuffers(1, &fresh->vbo);
    glGenBuffers(1, &fresh->ibo);
    // The mesh shares ownership from here on, which keeps the raw pointer valid after `fresh` goes
    // out of scope. A replaced copy from an older context is destroyed without touching GL.
    mesh.SetGpu(fresh);
    g = fresh.get();
  }
  if (g->version == mesh.version()) return g;
  // Interleaved position, normal, uv; the scratch buffer lives on so ropes do not allocate.
  static thread_local std::vector<float> scratch;
  const std::size_t n = mesh.positions.size();
  scratch.resize(n * 8);
  for (std::size_t i = 0; i < n; ++i) {
    float* v = &scratch[i * 8];
    const glm::vec3 p = mesh.positions[i];
    // Missing normals point up and missing uvs are zero, so shorter arrays are never read past
    // their end.
    const glm::vec3 nr = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
    v[0] = p.x, v[1] = p.y, v[2] = p.z, v[3] = nr.x, v[4] = nr.y, v[5] = nr.z, v[6] = uv.x, v[7] = uv.y;
  }
  // The vertex array must be bound first because it records the index buffer binding. That is why
  // later uploads can skip the index block and still draw with the right buffer.
  glBindVertexArray(g->vao);
  glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
  const auto vbytes = static_cast<GLsizeiptr>(scratch.size() * sizeof(float));
  // Capacity counts vertices and never shrinks: sizes 100, 80, 120 allocate, overwrite in place,
  // then allocate again.
  if (n > g->vertexCapacity) {
    glBufferData(GL_ARRAY_BUFFER, vbytes, scratch.data(), GL_DYNAMIC_DRAW);
    g->vertexCapacity = n;
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, scratch.data());
  }
  if (g->indexVersion != mesh.indexVersion()) {  // a rope's tube keeps its indices
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
    const auto ibytes = static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t));
    if (mesh.indices.size() > g->indexCapacity) {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, ibytes, mesh.indices.data(), GL_DYNAMIC_DRAW);
      g->indexCapacity = mesh.indices.size();
    } else {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, mesh.indices.data());
    }
    g->indexVersion = mesh.indexVersion();
  }
  // Eight floats make 32 bytes per vertex, with the position at byte 0, the normal at 12 and the
  // uv at 24.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  // Unbound so that a later index buffer binding elsewhere cannot change this mesh's vertex array.
  glBindVertexArray(0);
  g->version = mesh.version();
  return g;
}

GLuint Upload(const Texture& tex) {
  GpuTexture* g = tex.gpu();
  if (!g || g->generation != Window::ContextGeneration()) {
    auto fresh = std::make_shared<GpuTexture>();
    fresh->generation = Window::ContextGeneration();
    glGenTextures(1, &fresh->name);
    tex.SetGpu(fresh);
    g = fresh.get();
  }
  if (g->version == tex.version()) return g->name;
  // Both tables are indexed by channel count; only 1, 2 and 4 have a format.
  static const GLenum formats[] = {0, GL_R8, GL_RG8, 0, GL_RGBA8};
  static const GLenum layouts[] = {0, GL_RED, GL_RG, 0, GL_RGBA};
  glBindTexture(GL_TEXTURE_2D, g->name);
  // Rows are tightly packed. With GL's default alignment of 4, a one-channel row 5 pixels wide
  // would be read as 8 bytes and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, formats[tex.channels()], tex.width(), tex.height(), 0, layouts[tex.channels()],
               GL_UNSIGNED_BYTE, tex.pixels.data());
  // Only level 0 is uploaded, so the minifying filter must be one that needs no mipmaps; GL's
  // default would leave the texture incomplete. `linear` is read only when the version has
  // changed.
  const GLint filter = tex.linear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  g->version = tex.version();
  return g->name;
}

void RenderTarget::Release() {
  if (!fbo) return;
  // Without a context the names died with it, so they are just forgotten below.
  if (Window::ContextAlive()) {
    glDeleteFramebuffers(1, &fbo);
    if (colorIsTexture)
      glDeleteTextures(1, &color);
    else
      glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
  }
  fbo = color = depth = 0;
  width = height = 0;
}

void RenderTarget::Resize(int w, int h, int s, bool withDepth, bool textureColor) {
  // An unchanged shape returns without binding anything, while a rebuild leaves the new
  // framebuffer bound, so callers bind the one they need afterwards.
  if (fbo && w == width && h == height && s == samples && withDepth == (depth != 0) && textureColor == colorIsTexture)
    return;
  // Must come before the fields are overwritten: Release reads the old colorIsTexture to pick the
  // matching delete call.
  Release();
  width = w, height = h, samples = s, colorIsTexture = textureColor;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  if (textureColor) {
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  } else {
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    // Zero samples gives plain storage. Colour and depth use the same count, as a complete
    // framebuffer requires.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s > 1 ? s : 0, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  }
  if (withDepth) {
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, s > 1 ? s : 0, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  }
}

void ShadowTarget::Release() {
  if (!fbo) return;
  if (Window::ContextAlive()) {
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &depth);
  }
  fbo = depth = 0;
  size = 0;
}

void ShadowTarget::Resize(int s) {
  // The contents survive when the size is unchanged, which lets the renderer redraw only parts of
  // the map.
  if (fbo && s == size) return;
  Release();
  size = s;
  glGenTextures(1, &depth);
  glBindTexture(GL_TEXTURE_2D, depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, s, s, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling yields a comparison result instead of a depth: lit where the reference is at most the
  // stored value. With the linear filter the hardware can blend neighbouring results.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  // There is no colour attachment, so drawing and reading colour are switched off; desktop GL may
  // otherwise call the framebuffer incomplete.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

}  // namespace gfx
