// A text label (DejaVu Sans through stb_truetype): size, colour, alignment and wrapping.
#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace ui {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;        ///< UTF-8
  float fontSize = 48.0f;  ///< canvas units (em height)
  bool bold = false;
  HAlign alignment = HAlign::Center;
  VAlign verticalAlignment = VAlign::Middle;
  bool wrap = true;          ///< break lines at spaces to fit the rect's width
  bool shrinkToFit = false;  ///< lower the size until the text fits the rect
  float lineSpacing = 1.0f;
  float shadowOffset = 0.0f;  ///< shadow copy below the text, canvas units
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.3f};

  /// Size the text occupies at its font size within `width` (wrapping if set).
  glm::vec2 PreferredSize(float width) const;
  void Paint(gfx::Painter2D& painter, const Rect& rect, glm::vec4 tint) override;

  /// Paints `s` shrunk to fit `rect`, for a label drawn straight onto a painter with no
  /// object of its own.
  static void PaintLabel(gfx::Painter2D& painter, const std::string& s, const Rect& rect, float fontSize,
                         glm::vec4 color, bool bold = false, HAlign alignment = HAlign::Center, bool wrap = false);
};

}  // namespace ui
