// The game's look: palette, type sizes and helpers that build its screens' parts (backdrop,
// modal panel with title and close button, buttons, counters, footer) with the UI toolkit.
// Every menu and in-level panel is made from these, so all screens match.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Engine.h"
#include "platform/ui/Build.h"

namespace content {

/// Poses a second of looping decoration (pulses): smooth enough for a slow swell, and each
/// pose redraws only the part of the screen it covers.
inline constexpr float kDecorationRate = 10.0f;

/// Holds the engine in build mode for its lifetime, so fields set after AddComponent are in
/// place before Awake even when a builder runs outside a scene load.
class Building {
 public:
  Building() { eng::Engine::Current().BeginBuild(); }
  ~Building() { eng::Engine::Current().EndBuild(); }
  Building(const Building&) = delete;
  Building& operator=(const Building&) = delete;
};

/// A button action that calls `fn` on `target` while it lives (a member pointer or a
/// callable taking T&); a destroyed target makes the click do nothing.
template <class T, class Fn>
std::function<void()> Call(T* target, Fn fn) {
  eng::Ref<T> ref = target;
  return [ref, fn] {
    if (T* t = ref.get()) std::invoke(fn, *t);
  };
}

/// Colours of the game (0..1 RGBA).
struct Palette {
  glm::vec4 skyTop = ui::Hex(0x5EC8F2);     ///< backdrop, top
  glm::vec4 skyBottom = ui::Hex(0xB8EEDD);  ///< backdrop, bottom
  glm::vec4 card = ui::Hex(0xFFF8EE);       ///< panel face
  glm::vec4 cardEdge = ui::Hex(0xE8D5BA);   ///< panel outline
  glm::vec4 header = ui::Hex(0xFF8A3D);     ///< panel title ribbon
  glm::vec4 ink = ui::Hex(0x3A3F55);        ///< text on light
  glm::vec4 inkSoft = ui::Hex(0x7A8099);    ///< secondary text
  glm::vec4 white = ui::Hex(0xFFFFFF);
  glm::vec4 primary = ui::Hex(0x4CC764);     ///< main action (play, agree, yes)
  glm::vec4 secondary = ui::Hex(0xFFA836);   ///< side action
  glm::vec4 accent = ui::Hex(0x3E9BF2);      ///< links, info
  glm::vec4 danger = ui::Hex(0xF2555A);      ///< close, quit
  glm::vec4 muted = ui::Hex(0xB8BFCC);       ///< locked, disabled
  glm::vec4 gold = ui::Hex(0xFFC83D);        ///< coins, highlights
  glm::vec4 dim = ui::Hex(0x1B2233, 0.6f);   ///< shade behind a modal panel
  glm::vec4 bar = ui::Hex(0x2F3A5C, 0.92f);  ///< footer and counters
};
const Palette& Colors();

/// Type sizes, canvas units (em height on the 1080x1920 canvas).
struct FontSizes {
  float display = 132.0f;  ///< the game's name
  float title = 76.0f;     ///< panel titles
  float body = 50.0f;
  float button = 58.0f;
  float small = 38.0f;
  float counter = 50.0f;
};
const FontSizes& Fonts();

enum class ButtonKind { Primary, Secondary, Accent, Danger, Muted };
glm::vec4 ButtonColor(ButtonKind kind);

/// A top-level canvas for a screen (sorting order: higher draws on top); it shows the
/// whole 1080-unit reference width on any screen shape (ui::Canvas::expand).
ui::Node MakeScreenCanvas(const std::string& name, int sortingOrder = 0);

/// A full-screen sky backdrop with soft decorative shapes; blocks presses below it.
ui::Node AddBackdrop(const ui::Node& parent, const std::string& name = "Backdrop");

/// A modal panel: `root` fills the parent with a dim shade (activate/deactivate it to show
/// the panel), `card` is the centred face of `size`, `title` its ribbon label and `body` the
/// area below the ribbon for content.
struct Modal {
  ui::Node root;
  ui::Node card;
  ui::Node title;
  ui::Node body;
};
Modal AddModal(const ui::Node& parent, const std::string& name, const std::string& title,
               glm::vec2 size = {900.0f, 1100.0f});

/// A big rounded action button with a caption (and an optional icon), `size` in canvas units.
ui::Node AddActionButton(const ui::Node& parent, const std::string& name, const std::string& caption,
                         ButtonKind kind = ButtonKind::Primary, ui::Icon icon = ui::Icon::None,
                         glm::vec2 size = {520.0f, 160.0f});
/// A round icon button.
ui::Node AddRoundButton(const ui::Node& parent, const std::string& name, ui::Icon icon,
                        ButtonKind kind = ButtonKind::Accent, float size = 150.0f);
/// The round close button at the top-right corner of a modal's card.
ui::Node AddCloseButton(const Modal& modal, const std::string& name = "CloseBtn");

/// A pill with an icon and a number; `label` is the text to keep up to date.
struct Counter {
  ui::Node pill;
  ui::Node label;
};
Counter AddCounter(const ui::Node& parent, const std::string& name, ui::Icon icon, const std::string& text = "0");

/// A label in the game's type (body size, ink colour unless given).
ui::Node AddText(const ui::Node& parent, const std::string& name, const std::string& text, float size = -1.0f,
                 glm::vec4 color = glm::vec4(-1.0f));

/// The loading bar's look: a rounded track with a golden fill. The node holds the bar.
ui::Node AddLoadingBar(const ui::Node& parent, const std::string& name = "Bar");

/// The game's emblem: a badge with crossing ropes and pins, the name and a tagline below.
/// The group is about 860 x 900 canvas units with its pivot at the badge's centre.
ui::Node AddLogo(const ui::Node& parent, const std::string& name = "Logo", bool tagline = true);

/// A footer button's two pictures: `normal` for every button, `selected` for the active one
/// (bigger, raised); a footer image takes a picture's own size.
ui::SpritePtr FooterSprite(bool selected);

struct FooterItem {
  std::string name;
  std::string caption;
  ui::Icon icon;
  std::function<void()> onClick;
};
/// A bar along the bottom with one button per item; each button's caption sits above it
/// and starts hidden (the owner shows the active one).
struct Footer {
  ui::Node bar;
  std::vector<ui::Node> buttons;
  std::vector<ui::Node> captions;
};
Footer AddFooter(const ui::Node& parent, const std::vector<FooterItem>& items);

}  // namespace content
