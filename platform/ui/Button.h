// A pressable UI element: pressed look while held, click on release inside. onClick is
// any operation (capture an integer in the lambda for buttons that pass one).
#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace ui {

class Graphic;

class Button : public eng::Component {
 public:
  std::function<void()> onClick;
  bool interactable = true;
  float pressedScale = 0.94f;  ///< of the rect, about its pivot
  glm::vec4 pressedTint{0.86f, 0.86f, 0.86f, 1.0f};
  glm::vec4 disabledTint{0.75f, 0.75f, 0.75f, 0.6f};

  /// Held down with the pointer still inside.
  bool isPressed() const { return pressed_ && inside_; }
  /// Runs onClick as a release inside would (tests and scripted input).
  void Click();

 private:
  friend class UISystem;
  bool pressed_ = false;
  bool inside_ = false;
};

}  // namespace ui
