// The backdrop: which items it holds, its targets, and drawing it into the frame.
#include "platform/render/Backdrop.h"

#include <algorithm>
#include <numeric>

#include "platform/engine/Log.h"
#include "platform/render/Shaders.h"
#include "platform/render/Window.h"

namespace gfx {

namespace {

// Allocates one level without contents and leaves the texture bound. The filters must be set: GL's
// default minifying filter expects mipmaps, and without them the texture would count as
// incomplete.
GLuint Texture2D(GLenum format, GLenum layout, GLenum type, int w, int h) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), w, h, 0, layout, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return t;
}

}  // namespace

// Release frees only what depends on the size; the programs and the vertex array outlive a resize
// and are deleted here.
Backdrop::~Backdrop() {
  Release();
  if (!Window::ContextAlive()) return;
  for (GLuint p : programs_)
    if (p) glDeleteProgram(p);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The names are zeroed even when the context is gone, since GL freed the objects with it.
// Forgetting the held items belongs here too: new targets start without their pixels, so the next
// Choose must ask for all of them.
void Backdrop::Release() {
  if (fbo_ && Window::ContextAlive()) {
    glDeleteFramebuffers(1, &fbo_);
    const GLuint textures[] = {dark_, bright_, depth_};
    glDeleteTextures(3, textures);
  }
  fbo_ = dark_ = bright_ = depth_ = 0;
  width_ = height_ = 0;
  Reset();
}

void Backdrop::Reset() {
  tracks_.clear();
  held_.Reset();
}

bool Backdrop::Resize(int w, int h) {
  // A failure is remembered, so an unsupported format is tried and logged once, not on every
  // frame.
  if (failed_) return false;
  if (fbo_ && w == width_ && h == height_) return true;
  Release();
  width_ = w, height_ = h;
  dark_ = Texture2D(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, w, h);
  bright_ = Texture2D(GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, w, h);
  depth_ = Texture2D(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, w, h);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, dark_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, bright_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum both[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  // The draw buffer list is stored in the framebuffer, so setting it once is enough. By default
  // only attachment 0 would be written and the bright colour lost.
  glDrawBuffers(2, both);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (complete) return true;
  eng::Debug::Log("Renderer: no backdrop (float colour targets cannot be drawn into here)");
  failed_ = true;
  Release();
  return false;
}

// Sorts the items by owner and slot, then walks them alongside last frame's tracks to count how
// long each has kept its hash. Items that are quiet long enough go to held_, whose Finish compares
// them with the set held before. An item that changes drops out at once, and its old box comes
// back as an area to redraw without it.
std::optional<std::vector<PixelRect>> Backdrop::Choose(const std::vector<Item>& items, std::uint64_t key,
                                                       const glm::mat4& viewProj, std::vector<char>& still) {
  auto before = [](const void* ao, int as, const void* bo, int bs) { return ao != bo ? ao < bo : as < bs; };
  // Indices are sorted instead of the items, so `still` can be filled in the caller's order.
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return before(items[a].owner, items[a].slot, items[b].owner, items[b].slot);
  });
  std::vector<Track> now;
  now.reserve(items.size());
  still.assign(items.size(), 0);
  held_.Begin();
  std::size_t j = 0;
  for (std::size_t i : order) {
    const Item& it = items[i];
    while (j < tracks_.size() && before(tracks_[j].owner, tracks_[j].slot, it.owner, it.slot)) ++j;
    const bool known = j < tracks_.size() && tracks_[j].owner == it.owner && tracks_[j].slot == it.slot;
    // A new or changed item starts at 0 and gains 1 per unchanged frame up to the cap: first seen
    // in frame 1, it reaches 8 and joins in frame 9.
    const int quiet = known && tracks_[j].hash == it.hash ? std::min(tracks_[j].quiet + 1, kQuietFrames) : 0;
    now.push_back({it.owner, it.slot, it.hash, quiet});
    if (quiet < kQuietFrames) continue;
    still[i] = 1;
    held_.Add({it.owner, it.slot, it.hash, it.lo, it.hi, false});  // no shadow of its own to sweep
  }
  tracks_ = std::move(now);
  // Reset drops only the previous set and keeps the items just added, so Finish returns null now
  // and has this frame to compare with next time.
  if (key != key_) held_.Reset();
  key_ = key;
  // No held item is a caster, so direction and floor move no box. The direction must still point
  // down, because Finish treats any other light as "redraw everything".
  return held_.Finish(viewProj, glm::vec3(0.0f, -1.0f, 0.0f), 0.0f, width_, height_);
}

// Rounds `taps` down to a supported count, so 9 taps use the 4-tap program. Each variant is built
// on first use and kept.
GLuint Backdrop::Program(int taps) {
  const int slot = taps >= 25 ? 3 : taps >= 4 ? 2 : taps >= 1 ? 1 : 0;
  if (programs_[slot]) return programs_[slot];
  const int counts[] = {0, 1, 4, 25};
  std::string error;
  const std::string fragment = std::string(shaders::kShadowLookup) + shaders::kBackdropFragment;
  const std::string defines = "#define SHADOW_TAPS " + std::to_string(counts[slot]) + "\n";
  const GLuint p = BuildProgram(shaders::kSkyVertex, fragment.c_str(), &error, defines);
  if (!p) {
    eng::Debug::Log("Renderer: backdrop shader failed: " + error);
    return 0;
  }
  glUseProgram(p);
  // Sampler units stay with the program, so they are set once. Units 2 to 4 must match the order
  // in which Draw binds its textures.
  glUniform1i(glGetUniformLocation(p, "uShadowMap"), 1);
  glUniform1i(glGetUniformLocation(p, "uDark"), 2);
  glUniform1i(glGetUniformLocation(p, "uBright"), 3);
  glUniform1i(glGetUniformLocation(p, "uDepth"), 4);
  // Core GL refuses to draw without a vertex array bound, even one with no attributes.
  if (!vao_) glGenVertexArrays(1, &vao_);
  return programs_[slot] = p;
}

void Backdrop::Draw(int taps, const glm::mat4& viewProj, const glm::mat4& lightViewProj, float shadowRadius) {
  const GLuint p = Program(taps);
  if (!p) return;
  glUseProgram(p);
  const glm::mat4 inv = glm::inverse(viewProj);
  glUniformMatrix4fv(glGetUniformLocation(p, "uInvViewProj"), 1, GL_FALSE, &inv[0][0]);
  glUniformMatrix4fv(glGetUniformLocation(p, "uLightViewProj"), 1, GL_FALSE, &lightViewProj[0][0]);
  glUniform2f(glGetUniformLocation(p, "uSize"), static_cast<float>(width_), static_cast<float>(height_));
  glUniform1f(glGetUniformLocation(p, "uShadowRadius"), shadowRadius);
  const GLuint textures[] = {dark_, bright_, depth_};
  for (int i = 0; i < 3; ++i) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE2 + i));
    glBindTexture(GL_TEXTURE_2D, textures[i]);
  }
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  // The test stays enabled but passes everywhere: GL writes no depth while the depth test is
  // disabled.
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Back to the usual comparison, so that items drawn next are tested against the backdrop's
  // depth.
  glDepthFunc(GL_LESS);
}

}  // namespace gfx
