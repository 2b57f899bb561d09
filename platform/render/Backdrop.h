// The still part of the scene, kept between frames: the opaque items that have not changed
// for a few frames, drawn once into a dark and a bright colour and a depth. A frame then
// draws the backdrop with one shadow lookup a pixel (a moving rope's shadow still falls on
// it, since the colour is dark + lit × bright) and draws only the items that move on top.
// On software GL the board's looks and the sockets cost most of a frame; they rarely change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/DirtyRegion.h"
#include "platform/render/GlUtil.h"

namespace gfx {

class Backdrop {
 public:
  /// An opaque item of this frame (whether it casts a shadow does not matter here).
  using Item = DirtyRegion::Item;
  /// Frames an item must stay unchanged before it joins the backdrop.
  static constexpr int kQuietFrames = 8;

  Backdrop() = default;
  Backdrop(const Backdrop&) = delete;
  Backdrop& operator=(const Backdrop&) = delete;
  ~Backdrop();

  /// Sizes the targets; false when this GL cannot draw into them (then draw without one).
  bool Resize(int width, int height);
  /// Takes this frame's opaque items and `key`, everything else the backdrop's pixels depend
  /// on (camera, light, sky, shadow strength); sets `still[i]` for the items it holds, and
  /// returns the areas of it to draw again (null: all of it).
  std::optional<std::vector<PixelRect>> Choose(const std::vector<Item>& items, std::uint64_t key,
                                               const glm::mat4& viewProj, std::vector<char>& still);
  /// Forgets what it holds: the next Choose redraws all of it.
  void Reset();

  GLuint fbo() const { return fbo_; }
  /// Into the bound frame, inside the scissor: the backdrop's colour lit by the shadow map
  /// bound to texture unit 1 (`taps` as the scene's), and its depth.
  void Draw(int taps, const glm::mat4& viewProj, const glm::mat4& lightViewProj, float shadowRadius);

 private:
  struct Track {
    const void* owner;
    int slot;
    std::uint64_t hash;
    int quiet;
  };
  void Release();
  GLuint Program(int taps);

  GLuint fbo_ = 0, dark_ = 0, bright_ = 0, depth_ = 0, vao_ = 0;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
  GLuint programs_[4] = {};
  std::vector<Track> tracks_;  // sorted by owner, slot
  DirtyRegion held_;
  std::uint64_t key_ = 0;
};

}  // namespace gfx
