// Root of a UI tree drawn over the 3D scene. Canvas units follow a 1080x1920 reference:
// the scale to pixels blends matching the reference width and height (in log space), or
// keeps the whole reference area on the screen (`expand`).
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace ui {

class Canvas : public eng::Component {
 public:
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;  ///< 0 match width .. 1 match height
  /// Ignores matchWidthOrHeight and matches the tighter of width and height, so the whole
  /// reference area is on screen and a screen of another shape adds room along its longer
  /// side: a layout made for the reference width then fits a phone narrower than 9:16.
  bool expand = false;
  int sortingOrder = 0;  ///< higher draws later, on top, and is hit first

  /// Pixels per canvas unit for the current eng::Screen size.
  float scaleFactor() const;
  /// The canvas size in canvas units (the screen divided by scaleFactor).
  glm::vec2 size() const;

  void Awake() override;
};

}  // namespace ui
