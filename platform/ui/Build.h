// Short-hand for building UI in code: a Node wraps a UI object and offers chainable setters
// and child makers, so a panel with a title, buttons and labels takes a few lines:
//
//   ui::Node canvas = ui::MakeCanvas("Menu");
//   ui::Node panel = canvas.AddPanel("Settings", ui::theme().panel, 48).Place(ui::Anchor::Center, {}, {900, 1100});
//   panel.AddLabel("Title", "Settings", 80).Place(ui::Anchor::StretchTop, {0, -40}, {0, 120});
//   panel.AddButton("Close", "OK").Place(ui::Anchor::Bottom, {0, 80}).OnClick([] { ... });
//
// Sizes and positions are canvas units (1080x1920 reference).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace ui {

/// Anchor presets: a point of the parent (anchors and pivot there), or a stretch along
/// one or both axes (size along a stretched axis is added to the parent's, so 0 = equal).
enum class Anchor {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
  Stretch,
  StretchTop,
  StretchMiddle,
  StretchBottom,
  StretchLeft,
  StretchCenter,
  StretchRight
};

/// "Leave as it is" for a size given to Place.
inline constexpr float kKeep = -1e30f;

/// 0xRRGGBB to a colour.
glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f);

/// The game's palette and default sizes.
struct Theme {
  glm::vec4 panel = Hex(0xFFF8EE);
  glm::vec4 panelOutline = Hex(0xE4D3BC);
  glm::vec4 dim = Hex(0x1B2233, 0.55f);  ///< full-screen shade behind a modal panel
  glm::vec4 text = Hex(0x3A3F55);
  glm::vec4 textLight = Hex(0xFFFFFF);
  glm::vec4 primary = Hex(0x4CC764);    ///< main action (play, next, buy)
  glm::vec4 secondary = Hex(0xFFA836);  ///< side action
  glm::vec4 accent = Hex(0x3E9BF2);
  glm::vec4 danger = Hex(0xF2555A);
  glm::vec4 muted = Hex(0xB8BFCC);
  glm::vec2 buttonSize{460.0f, 150.0f};
  float buttonFont = 60.0f;
  float labelFont = 56.0f;
  float radius = 36.0f;
};
Theme& theme();

class Node {
 public:
  Node() = default;
  explicit Node(eng::GameObject* object) : object_(object) {}

  eng::GameObject* object() const { return object_; }
  RectTransform* rect() const;
  Image* image() const;
  Text* text() const;
  Button* button() const;
  template <class T>
  T* Get() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
  }
  explicit operator bool() const { return object_ != nullptr; }

  // --- placement -------------------------------------------------------------
  /// Anchors and pivot from the preset, the anchored position, and the size: sizeDelta on a
  /// stretched axis (0 = as wide as the parent), the size itself on the others; kKeep keeps
  /// a point axis's size and makes a stretched one 0.
  Node& Place(Anchor anchor, glm::vec2 position = {0.0f, 0.0f}, glm::vec2 size = {kKeep, kKeep});
  Node& At(glm::vec2 anchoredPosition);
  Node& Size(glm::vec2 size);  ///< sizeDelta
  Node& Pivot(glm::vec2 pivot);
  /// Stretch over the parent with insets (left, bottom, right, top).
  Node& Fill(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
  Node& Scale(float s);
  Node& Active(bool on);

  // --- looks (act on the Image or Text of this object) ---------------------------
  Node& Color(glm::vec4 c);
  Node& Radius(float r);
  Node& Outline(float width, glm::vec4 color);
  Node& Shade(float s);
  Node& Shadow(float offset);
  Node& FontSize(float size, bool bold = false);
  Node& Align(HAlign h, VAlign v = VAlign::Middle);
  Node& Say(const std::string& s);  ///< sets the text (of this label or its first label child)
  Node& OnClick(std::function<void()> fn);
  Node& Interactable(bool on);
  Node& Blocks(bool raycast);  ///< whether its image catches presses

  // --- children (each returned Node is the new child) -----------------------------
  /// An empty rect that fills this one.
  Node AddGroup(const std::string& name) const;
  /// A filled (rounded) rectangle that fills this one.
  Node AddPanel(const std::string& name, glm::vec4 color, float radius = 0.0f) const;
  /// A text label that fills this one, centred.
  Node AddLabel(const std::string& name, const std::string& text, float fontSize = -1.0f,
                glm::vec4 color = glm::vec4(-1.0f)) const;
  Node AddIcon(const std::string& name, Icon icon, float size = 120.0f) const;
  /// A rounded, shaded button with a bold caption (and an optional icon at its left).
  Node AddButton(const std::string& name, const std::string& caption, glm::vec4 color = glm::vec4(-1.0f),
                 Icon icon = Icon::None) const;
  /// A round button with only an icon.
  Node AddIconButton(const std::string& name, Icon icon, float size = 150.0f, glm::vec4 color = glm::vec4(-1.0f)) const;
  /// A rounded progress bar with a track and a fill.
  Node AddBar(const std::string& name, glm::vec4 fillColor = glm::vec4(-1.0f)) const;
  /// A vertical scroll view that fills this one; content() of the result is its content.
  Node AddScroll(const std::string& name, float contentHeight) const;
  /// The content rect of a scroll view node.
  Node content() const;

 private:
  Node Child(const std::string& name) const;
  eng::GameObject* object_ = nullptr;
};

/// A new canvas object (top-level) ready for children.
Node MakeCanvas(const std::string& name, int sortingOrder = 0);

}  // namespace ui
