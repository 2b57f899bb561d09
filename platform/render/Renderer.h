// The frame renderer, an engine service: once installed it draws, in eng::Phase::Render,
// every active MeshRenderer from the main camera with one directional light, ambient light
// and soft shadows; overlays (the UI) draw on top; then the frame goes to the window.
// Frames are drawn on demand: a Render phase whose scene and overlays would paint exactly
// what the last drawn frame shows draws nothing. Without a GL context it is never
// installed: components exist, nothing draws.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Quality.h"

namespace gfx {

class Painter2D;

struct RenderSettings {
  /// Auto starts at High on a GPU and at Medium on software GL.
  Quality quality = Quality::Auto;
  /// With Auto: step quality down while drawn frames take too long, and back up when they
  /// are quick again; below the level's scale, draw the 3D scene as large as the frame
  /// times allow. Off keeps the starting level at its scale (tests, benchmarks).
  bool adaptive = false;
  bool shadows = true;
  /// Keep the opaque items that stay unchanged in a backdrop between frames, so a frame
  /// draws only what moves (off: every item every frame, which must look the same).
  bool backdrop = true;
  /// Copy each drawn frame to the window. Off for offscreen runs nobody sees; Capture and
  /// Screenshot still read the frame.
  bool present = true;
  /// The window shows a frame area by area (Window::swapsParts): copy only what was drawn.
  bool presentParts = false;
};

/// An RGBA8 picture, rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  glm::u8vec4 At(int x, int y) const;  ///< x from left, y from top
};

class Renderer {
 public:
  Renderer();
  ~Renderer();

  /// Creates the service on the current engine, using the GL context that is current now,
  /// and hooks it into the Render phase. Returns the existing one when already installed.
  static Renderer& Install(const RenderSettings& settings = {});
  /// The installed renderer of the current engine, or null.
  static Renderer* Find();

  /// Draws now, changed or not (tools, screenshots).
  void RenderFrame();
  /// The next Render phase draws even if nothing changed (the window was uncovered).
  void RequestFrame() { requested_ = true; }
  /// Whether the latest Render phase (or RenderFrame) drew: only then is there a new frame
  /// to show.
  bool drewLastFrame() const { return drewLast_; }

  /// Overlays draw after the 3D scene in ascending order, with a painter in screen pixels.
  /// They are called every Render phase, also when nothing is drawn, and must paint the
  /// same when nothing changed.
  using Overlay = std::function<void(Painter2D&)>;
  int AddOverlay(int order, Overlay fn);
  void RemoveOverlay(int id);

  /// The last frame drawn, read back from the GPU.
  Picture Capture() const;
  /// Writes the last frame as PNG; false with a message in `error` on failure.
  bool Screenshot(const std::string& path, std::string* error = nullptr) const;

  /// Off: the Render phase draws nothing (a headless run that only needs some frames;
  /// software GL makes every drawn frame costly). RenderFrame still draws when called.
  void SetDrawing(bool on) { drawing_ = on; }
  void SetBackdrop(bool on) { settings_.backdrop = on; }
  bool drawing() const { return drawing_; }

  const RenderSettings& settings() const { return settings_; }
  /// The level frames are drawn at now.
  Quality quality() const;
  /// The share of the frame's width and height the 3D scene is drawn at now: the level's
  /// scale, and with Auto and `adaptive` what the frame times allow below it.
  float sceneScale() const;
  bool ready() const;
  long framesDrawn() const { return framesDrawn_; }
  /// Render phases that found nothing changed and drew nothing.
  long framesSkipped() const { return framesSkipped_; }
  /// Opaque items the last drawn frame took from its backdrop instead of drawing them.
  int itemsHeld() const;
  /// The pixel rectangles (x0, y0, x1, y1, rows from the bottom) the last drawn frame
  /// painted; everything else kept the frame before's pixels.
  const std::vector<glm::ivec4>& lastAreas() const { return lastAreas_; }

 private:
  void Frame(bool force);
  void Adapt(double seconds);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderSettings settings_;
  long framesDrawn_ = 0, framesSkipped_ = 0;
  std::vector<glm::ivec4> lastAreas_;
  bool drawing_ = true, requested_ = false, drewLast_ = false;
  friend struct Impl;
};

}  // namespace gfx
