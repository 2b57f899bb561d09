// The frame renderer, an engine service: once installed it draws, in eng::Phase::Render,
// every active MeshRenderer from the main camera with one directional light, ambient light
// and soft shadows, into a multisampled target; overlays (the UI) draw on top; then the
// frame is resolved to the window. Without a GL context it is never installed: components
// exist, nothing draws.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace gfx {

class Painter2D;

struct RenderSettings {
  int msaaSamples = 4;        ///< 1 turns multisampling off
  int shadowMapSize = 2048;   ///< texels per side
  bool shadows = true;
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

  /// Draws now (the Render hook calls this); mostly for tools.
  void RenderFrame();

  /// Overlays draw after the 3D scene in ascending order, with a painter in screen pixels.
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
  bool drawing() const { return drawing_; }

  const RenderSettings& settings() const { return settings_; }
  bool ready() const;
  long framesDrawn() const { return framesDrawn_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  RenderSettings settings_;
  long framesDrawn_ = 0;
  bool drawing_ = true;
  friend struct Impl;
};

}  // namespace gfx
