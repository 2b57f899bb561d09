// Batched 2D quads for overlays: analytic rounded rectangles and distance-field pictures.
#include "platform/render/GlPainter.h"

#include <algorithm>
#include <cstddef>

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
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(Vertex);
  const std::size_t offsets[] = {offsetof(Vertex, pos), offsetof(Vertex, local), offsetof(Vertex, half),
                                 offsetof(Vertex, uv), offsetof(Vertex, fill), offsetof(Vertex, second),
                                 offsetof(Vertex, shape), offsetof(Vertex, mode)};
  for (GLuint i = 0; i < 8; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, i < 4 ? 2 : 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsets[i]));
  }
  glBindVertexArray(0);
  return true;
}

GlPainter::~GlPainter() {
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
  texture_ = 0;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_SCISSOR_TEST);
}

void GlPainter::End() {
  Flush();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

void GlPainter::PushClip(glm::vec4 r) {
  if (!clips_.empty()) {
    const glm::vec4 c = clips_.back();
    const float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
    const float x1 = std::min(r.x + r.z, c.x + c.z), y1 = std::min(r.y + r.w, c.y + c.w);
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  Flush();
  clips_.push_back(r);
  ApplyClip();
}

void GlPainter::PopClip() {
  if (clips_.empty()) return;
  Flush();
  clips_.pop_back();
  ApplyClip();
}

void GlPainter::ApplyClip() {
  if (clips_.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const glm::vec4 c = clips_.back();
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(std::floor(c.x)), static_cast<GLint>(std::floor(c.y)),
            static_cast<GLsizei>(std::ceil(c.z)), static_cast<GLsizei>(std::ceil(c.w)));
}

void GlPainter::Quad(glm::vec2 min, glm::vec2 max, glm::vec2 centre, glm::vec2 half, glm::vec4 uv,
                     glm::vec4 fill, glm::vec4 second, glm::vec4 shape, glm::vec4 mode) {
  const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 p = xf_ * glm::vec3(corners[i], 1.0f);
    vertices_.push_back({glm::vec2(p), corners[i] - centre, half, uvs[i], fill, second, shape, mode});
  }
}

void GlPainter::Rect(glm::vec2 min, glm::vec2 size, const RectStyle& s) {
  if (size.x <= 0.0f || size.y <= 0.0f || (s.fill.a <= 0.0f && (s.outlineWidth <= 0.0f || s.outlineColor.a <= 0.0f)))
    return;
  const float pixelsPerUnit = std::max(glm::length(glm::vec2(xf_[0])), 1e-4f);
  const float pad = 1.5f / pixelsPerUnit + s.softness * 2.0f;
  const glm::vec2 half = size * 0.5f, centre = min + half;
  Quad(min - pad, min + size + pad, centre, half, glm::vec4(0.0f), s.fill, s.outlineColor,
       {s.radius, s.outlineWidth, s.softness, s.shade}, {0.0f, 0.0f, 0.0f, 0.0f});
}

void GlPainter::Sdf(const Texture& tex, glm::vec2 min, glm::vec2 size, glm::vec4 uv, const SdfStyle& s) {
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const GLuint name = Upload(tex);
  if (name != texture_) {
    Flush();
    texture_ = name;
  }
  const glm::vec2 half = size * 0.5f;
  Quad(min, min + size, min + half, half, uv, s.color, s.accent, glm::vec4(0.0f), {1.0f, s.pixelRange, s.bold, 0.0f});
}

void GlPainter::Flush() {
  if (vertices_.empty()) return;
  const std::size_t quads = vertices_.size() / 4;
  glUseProgram(program_);
  glUniform2f(targetLoc_, size_.x, size_.y);
  glUniform1i(texLoc_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  if (quads > indexQuads_) {
    std::vector<std::uint32_t> idx;
    indexQuads_ = std::max(quads, indexQuads_ * 2);
    for (std::uint32_t q = 0; q < indexQuads_; ++q)
      idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  }
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  vertices_.clear();
}

}  // namespace gfx
