// The UI's engine service: hit-tests pointer presses in eng::Phase::Pointer before the 3D
// scene (claiming the pointer when a press lands on the UI), drives buttons and scroll views,
// and paints every canvas over the 3D scene when a renderer is installed. Created by the
// first Canvas; works headless without any GL context.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Object.h"

namespace gfx {
class Painter2D;
}

namespace ui {

class Button;
class Canvas;
class Graphic;
class ScrollView;

class UISystem {
 public:
  /// Pointer hook order: before collider picking.
  static constexpr int kPointerOrder = -100;
  /// Overlay order in the renderer.
  static constexpr int kOverlayOrder = 100;

  UISystem();
  ~UISystem();
  /// The service of the current engine, created (and hooked in) on first use.
  static UISystem& Get();

  /// The topmost raycast-target graphic under a screen point, or null.
  Graphic* HitTest(glm::vec2 screenPoint) const;
  /// Paints every active canvas in sorting order.
  void Paint(gfx::Painter2D& painter) const;
  /// Active canvases, lowest sortingOrder first (creation order among equals).
  std::vector<Canvas*> canvases() const;

 private:
  void OnPointer();
  void OnPress(glm::vec2 p);
  void OnHeld(glm::vec2 p);
  void OnRelease(glm::vec2 p);
  void DropPress();
  void ConnectRenderer();

  int hook_ = 0;
  int overlay_ = -1;
  eng::Ref<Button> pressedButton_;
  eng::Ref<ScrollView> pressedScroll_;
  glm::vec2 pressStart_{0.0f}, lastPoint_{0.0f};
  double lastTime_ = 0.0;
  float dragVelocity_ = 0.0f;
  bool scrolling_ = false;
};

}  // namespace ui
