// Batched 2D quads for overlays: analytic rounded rectangles and distance-field pictures.
#include "platform/render/GlPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/render/Shaders.h"
#include "platform/render/Window.h"

namespace gfx {

bool GlPainter::Init(std::string* error) {
  program_ = BuildProgram(shaders::kPaintVertex, shaders::kPaintFragment, error);
  if (!program_) return false;
  targetLoc_ = glGetUniformLocation(program_, "uTarget");
  texLoc_ = glGetUniformLocation(program_, "uTex");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers the index buffer, so Submit only has to bind vao_ to fill it or
  // draw from it. The vertex buffer binding is not remembered, which is why Submit binds it again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(Vertex);
  const std::size_t offsets[] = {offsetof(Vertex, pos),   offsetof(Vertex, local), offsetof(Vertex, half),
                                 offsetof(Vertex, uv),    offsetof(Vertex, fill),  offsetof(Vertex, second),
                                 offsetof(Vertex, shape), offsetof(Vertex, mode)};
  for (GLuint i = 0; i < 8; ++i) {
    glEnableVertexAttribArray(i);
    // The attribute's location is its index in `offsets`: the first four are vec2, the rest vec4.
    // Reordering the Vertex fields is harmless, but reordering this list must be matched in the
    // vertex shader.
    glVertexAttribPointer(i, i < 4 ? 2 : 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsets[i]));
  }
  glBindVertexArray(0);
  return true;
}

GlPainter::~GlPainter() {
  // Without a live context the GL names are already gone and no GL call may be made. A zero
  // program means Init created no buffers.
  if (!Window::ContextAlive() || !program_) return;
  glDeleteProgram(program_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
}

void GlPainter::Begin(int width, int height) {
  size_ = {static_cast<float>(width), static_cast<float>(height)};
  xf_ = glm::mat3(1.0f);
  clips_.clear();
  vertices_.clear();
  batches_.clear();
  // There must always be an open batch: Quad, Sdf and the clip calls use batches_.back()
  // unchecked, so Begin has to come before them.
  NewBatch(0, 0);
}

void GlPainter::NewBatch(GLuint texture, std::uint64_t version) {
  // An open batch that received no quads is replaced, so pushing and popping clips with nothing
  // drawn in between does not pile up empty batches.
  if (!batches_.empty() && batches_.back().count == 0) batches_.pop_back();
  const glm::vec4 clip = clips_.empty() ? glm::vec4(0, 0, 0, -1) : clips_.back();
  batches_.push_back({texture, version, clip, vertices_.size(), 0});
}

// Each entry is stored already cut by the one below it, so PopClip restores the outer clip just by
// dropping the top. (50, 50, 100, 100) inside (0, 0, 100, 100) is kept as (50, 50, 50, 50).
void GlPainter::PushClip(glm::vec4 r) {
  if (!clips_.empty()) {
    const glm::vec4 c = clips_.back();
    const float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
    const float x1 = std::min(r.x + r.z, c.x + c.z), y1 = std::min(r.y + r.w, c.y + c.w);
    // Clips that do not meet must end at height 0, which hides everything; a negative height would
    // read as no clip at all in ApplyClip.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
  NewBatch(batches_.back().texture, batches_.back().textureVersion);
}

void GlPainter::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  NewBatch(batches_.back().texture, batches_.back().textureVersion);
}

void GlPainter::ApplyClip(const Batch& b, glm::ivec4 s) const {
  glm::ivec4 r = s;
  if (b.clip.w >= 0.0f) {
    const glm::ivec4 c{static_cast<int>(std::floor(b.clip.x)), static_cast<int>(std::floor(b.clip.y)),
                       static_cast<int>(std::ceil(b.clip.z)), static_cast<int>(std::ceil(b.clip.w))};
    const int x0 = std::max(c.x, s.x), y0 = std::max(c.y, s.y);
    const int x1 = std::min(c.x + c.z, s.x + s.z), y1 = std::min(c.y + c.w, s.y + s.w);
    // glScissor rejects negative sizes and would leave the previous scissor in force, so a clip
    // outside the part becomes an empty one.
    r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  glScissor(r.x, r.y, r.z, r.w);
}

// Positions are transformed while recording, so a later SetTransform does not move quads already
// recorded. `local` keeps the untransformed offset from the centre, in the same units as `half`. A
// quad is four consecutive vertices going round its edge; Select, Changes and the index pattern in
// Submit all rely on that.
void GlPainter::Quad(glm::vec2 min, glm::vec2 max, glm::vec2 centre, glm::vec2 half, glm::vec4 uv, glm::vec4 fill,
                     glm::vec4 second, glm::vec4 shape, glm::vec4 mode) {
  const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  batches_.back().count += 4;
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 p = xf_ * glm::vec3(corners[i], 1.0f);
    vertices_.push_back({glm::vec2(p), corners[i] - centre, half, uvs[i], fill, second, shape, mode});
  }
}

void GlPainter::Rect(glm::vec2 min, glm::vec2 size, const RectStyle& s) {
  if (size.x <= 0.0f || size.y <= 0.0f || (s.fill.a <= 0.0f && (s.outlineWidth <= 0.0f || s.outlineColor.a <= 0.0f)))
    return;
  // The length of the transformed x axis is taken as the scale for both directions; the lower
  // bound keeps a collapsed transform from dividing by zero.
  const float pixelsPerUnit = std::max(glm::length(glm::vec2(xf_[0])), 1e-4f);
  // Room for the smoothed edge and the soft rim: 1.5 pixels are 0.75 units at scale 2. Only the
  // quad grows, while `centre` and `half` still describe the shape itself.
  const float pad = 1.5f / pixelsPerUnit + s.softness * 2.0f;
  const glm::vec2 half = size * 0.5f, centre = min + half;
  // The batch's texture is left alone, so a rectangle between two pictures from one texture does
  // not split their batch. The leading 0 in `mode` marks it as a rectangle where Sdf writes 1.
  Quad(min - pad, min + size + pad, centre, half, glm::vec4(0.0f), s.fill, s.outlineColor,
       {s.radius, s.outlineWidth, s.softness, s.shade}, {0.0f, 0.0f, 0.0f, 0.0f});
}

void GlPainter::Sdf(const Texture& tex, glm::vec2 min, glm::vec2 size, glm::vec4 uv, const SdfStyle& s) {
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const GLuint name = Upload(tex);
  // The version counts as well as the name: when a texture's content changes under the same name,
  // the vertices can be identical, and only the batch tells SameBatches that the picture differs.
  if (name != batches_.back().texture || tex.version() != batches_.back().textureVersion) NewBatch(name, tex.version());
  const glm::vec2 half = size * 0.5f;
  Quad(min, min + size, min + half, half, uv, s.color, s.accent, glm::vec4(0.0f), {1.0f, s.pixelRange, s.bold, 0.0f});
}

namespace {
// A quad's pixel box (x0, y0, x1, y1); edge smoothing reaches a pixel past its corners.
template <class V>
glm::ivec4 QuadBox(const V* q) {
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 4; ++i) lo = glm::min(lo, q[i].pos), hi = glm::max(hi, q[i].pos);
  return glm::ivec4(std::floor(lo.x) - 2, std::floor(lo.y) - 2, std::ceil(hi.x) + 2, std::ceil(hi.y) + 2);
}

// The two kinds of rectangle differ: `box` holds two corners, a scissor a corner and a size.
// Rectangles that merely touch do not meet.
bool Meets(glm::ivec4 box, const std::vector<glm::ivec4>& scissors) {
  return std::any_of(scissors.begin(), scissors.end(), [&](const glm::ivec4& s) {
    return box.x < s.x + s.z && s.x < box.z && box.y < s.y + s.w && s.y < box.w;
  });
}
}  // namespace

// A frame drawn in parts sends only the quads that reach a part: the GPU would otherwise
// transform and bin every quad of the UI once for each part.
void GlPainter::Select(const std::vector<glm::ivec4>& scissors) {
  drawn_.clear();
  drawnBatches_.clear();
  for (const Batch& b : batches_) {
    // `first` is counted anew because it must index drawn_, not vertices_. Quads and batches keep
    // their recorded order, which blending depends on.
    Batch kept{b.texture, b.textureVersion, b.clip, drawn_.size(), 0};
    for (std::size_t q = b.first; q < b.first + b.count; q += 4) {
      if (!Meets(QuadBox(&vertices_[q]), scissors)) continue;
      drawn_.insert(drawn_.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(q),
                    vertices_.begin() + static_cast<std::ptrdiff_t>(q + 4));
      kept.count += 4;
    }
    if (kept.count) drawnBatches_.push_back(kept);
  }
}

void GlPainter::Submit(const std::vector<glm::ivec4>& scissors) {
  if (vertices_.empty()) return;
  // One scissor covering the whole target needs every quad anyway, so the recording is sent as it
  // is, without the copy Select makes.
  const bool whole = std::any_of(scissors.begin(), scissors.end(), [&](const glm::ivec4& s) {
    return s.x <= 0 && s.y <= 0 && s.x + s.z >= size_.x && s.y + s.w >= size_.y;
  });
  if (!whole) Select(scissors);
  const std::vector<Vertex>& vertices = whole ? vertices_ : drawn_;
  const std::vector<Batch>& batches = whole ? batches_ : drawnBatches_;
  if (vertices.empty()) return;
  glViewport(0, 0, static_cast<GLsizei>(size_.x), static_cast<GLsizei>(size_.y));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Source colours are added unscaled, so the fragment shader has to deliver them already
  // multiplied by alpha. Blending and the scissor test are switched off again at the end; depth
  // testing and culling stay off for whoever draws next.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program_);
  glUniform2f(targetLoc_, size_.x, size_.y);
  glUniform1i(texLoc_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STREAM_DRAW);
  const std::size_t quads = vertices.size() / 4;
  // The index pattern depends only on a quad's number, so the buffer is kept between frames and
  // rebuilt only when too short. It at least doubles: with 100 quads held and 120 needed it grows
  // to 200.
  if (quads > indexQuads_) {
    std::vector<std::uint32_t> idx;
    indexQuads_ = std::max(quads, indexQuads_ * 2);
    for (std::uint32_t q = 0; q < indexQuads_; ++q)
      idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  }
  for (const glm::ivec4& scissor : scissors)
    for (const Batch& b : batches) {
      if (b.count == 0) continue;
      ApplyClip(b, scissor);
      glBindTexture(GL_TEXTURE_2D, b.texture);
      // Converts vertices to indices, 4 to 6 for each quad: a batch with first = 8 and count = 4
      // draws 6 indices starting at index 12, byte 48.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.count / 4 * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(b.first / 4 * 6 * sizeof(std::uint32_t)));
    }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

bool GlPainter::SameBatches() const {
  // Equal vertex counts are also what lets Changes read kept_ at the same positions as vertices_.
  if (batches_.size() != keptBatches_.size() || vertices_.size() != kept_.size()) return false;
  for (std::size_t i = 0; i < batches_.size(); ++i) {
    const Batch &a = batches_[i], &b = keptBatches_[i];
    if (a.texture != b.texture || a.textureVersion != b.textureVersion || a.first != b.first || a.count != b.count ||
        a.clip != b.clip)
      return false;
  }
  return true;
}

std::optional<std::vector<glm::ivec4>> GlPainter::Changes() const {
  if (!SameBatches()) return std::nullopt;
  std::vector<glm::ivec4> rects;
  for (std::size_t q = 0; q + 4 <= vertices_.size(); q += 4) {
    // A bytewise comparison works because Vertex is nothing but floats. Values that are equal but
    // stored differently, such as 0 and -0, cost only a needless redraw.
    if (std::memcmp(&vertices_[q], &kept_[q], 4 * sizeof(Vertex)) == 0) continue;
    rects.push_back(QuadBox(&vertices_[q]));
    // The old box is needed too: where a quad has moved away or shrunk, its former pixels must be
    // painted over.
    rects.push_back(QuadBox(&kept_[q]));
  }
  return rects;
}

// Copies rather than swaps, so the recording can still be submitted afterwards. Changes has to be
// asked first; after this it would compare the recording with itself and find nothing.
void GlPainter::Keep() {
  kept_ = vertices_;
  keptBatches_ = batches_;
}

}  // namespace gfx
