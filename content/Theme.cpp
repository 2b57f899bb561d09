// The game's look, built with the UI toolkit's Node helpers.
#include "content/Theme.h"

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace content {

// Built at the first call and kept for the rest of the program, so the reference can be held, and
// code that runs during static initialisation can use it too.
const Palette& Colors() {
  static const Palette palette;
  return palette;
}

const FontSizes& Fonts() {
  static const FontSizes sizes;
  return sizes;
}

glm::vec4 ButtonColor(ButtonKind kind) {
  const Palette& p = Colors();
  switch (kind) {
    case ButtonKind::Primary: return p.primary;
    case ButtonKind::Secondary: return p.secondary;
    case ButtonKind::Accent: return p.accent;
    case ButtonKind::Danger: return p.danger;
    case ButtonKind::Muted: return p.muted;
  }
  // Reached just by a value outside the listed kinds; such a button gets the primary colour.
  return p.primary;
}

namespace {

void CaptionStyle(const ui::Node& button, float size) {
  // Styles the first text found under the button and does nothing if there is none. Labels that a
  // caller adds later are not touched.
  if (auto* text = button.object()->GetComponentInChildren<ui::Text>()) {
    text->fontSize = size;
    text->bold = true;
    text->color = Colors().white;
    text->shadowOffset = 4.0f;
  }
}

// Straight blend, a at 0 and b at 1, alpha included. The factor is not clamped, so callers keep it
// between 0 and 1.
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }

}  // namespace

ui::Node MakeScreenCanvas(const std::string& name, int sortingOrder) {
  ui::Node canvas = ui::MakeCanvas(name, sortingOrder);
  // The screens are laid out on the full 1080-unit width: a phone narrower than 9:16
  // gets more height instead of losing the sides.
  canvas.Get<ui::Canvas>()->expand = true;
  return canvas;
}

ui::Node AddBackdrop(const ui::Node& parent, const std::string& name) {
  const Palette& p = Colors();
  ui::Node root = parent.AddPanel(name, p.skyTop);
  // A soft vertical gradient from bands, then a few pale bubbles for depth.
  constexpr int kBands = 24;
  for (int i = 0; i < kBands; ++i) {
    // Samples each band at its middle, so the colours run from about 0.02 to 0.98 of the way from
    // bottom to top.
    const float t = (i + 0.5f) / kBands;
    ui::Node band = root.AddPanel("Band" + std::to_string(i), Mix(p.skyBottom, p.skyTop, t));
    // Each band is 1920 / 24 = 80 units high plus 2 of overlap, so rounding leaves no seam between
    // neighbours. The bands end near 1920; on a taller canvas the root's own top colour carries on
    // above them.
    band.Place(ui::Anchor::StretchBottom, {0.0f, 1920.0f * i / kBands}, {0.0f, 1920.0f / kBands + 2.0f}).Blocks(false);
  }
  struct Bubble {
    glm::vec2 at;
    float size;
    float alpha;
  };
  const Bubble bubbles[] = {{{-380, 620}, 420, 0.10f}, {{420, 330}, 300, 0.08f}, {{-300, -520}, 260, 0.09f},
                            {{380, -760}, 480, 0.07f}, {{60, 860}, 180, 0.10f},  {{-470, 40}, 160, 0.08f}};
  int n = 0;
  for (const Bubble& b : bubbles)
    root.AddPanel("Bubble" + std::to_string(n++), glm::vec4(1.0f, 1.0f, 1.0f, b.alpha), b.size * 0.5f)
        .Place(ui::Anchor::Center, b.at, {b.size, b.size})
        .Blocks(false);
  return root;
}

// Builds the dialog's frame and leaves it visible, without a close button; the caller fills the
// body, adds AddCloseButton if wanted, and hides the root. Hiding the root hides the dimming and
// the card together.
Modal AddModal(const ui::Node& parent, const std::string& name, const std::string& title, glm::vec2 size) {
  const Palette& p = Colors();
  Modal m;
  m.root = parent.AddPanel(name, p.dim);
  m.card = m.root.AddPanel("Card", p.card, 56.0f).Place(ui::Anchor::Center, {0.0f, 0.0f}, size);
  m.card.Outline(8.0f, p.cardEdge).Shadow(18.0f);
  // The ribbon stands 60 units above the card's edge and reaches 90 below it. The body's top inset
  // of 130 keeps content 40 units clear of it.
  ui::Node ribbon =
      m.card.AddPanel("Ribbon", p.header, 48.0f).Place(ui::Anchor::Top, {0.0f, 60.0f}, {size.x * 0.72f, 150.0f});
  ribbon.Shade(0.18f).Shadow(8.0f);
  m.title = ribbon.AddLabel("Title", title, Fonts().title, p.white);
  m.title.FontSize(Fonts().title, true);
  if (auto* t = m.title.text()) t->shadowOffset = 5.0f;
  m.body = m.card.AddGroup("Body").Fill(50.0f, 50.0f, 50.0f, 130.0f);
  return m;
}

ui::Node AddActionButton(const ui::Node& parent, const std::string& name, const std::string& caption, ButtonKind kind,
                         ui::Icon icon, glm::vec2 size) {
  ui::Node b = parent.AddButton(name, caption, ButtonColor(kind), icon);
  // The corner radius follows the height passed in, about 59 for 140, and is not updated by a
  // later Place. Callers that move the button should therefore place it at a height close to the
  // one they passed here.
  b.Place(ui::Anchor::Center, {0.0f, 0.0f}, size).Radius(size.y * 0.42f).Shade(0.16f).Shadow(10.0f);
  CaptionStyle(b, Fonts().button);
  // A white icon's inner marks (the "i", the shield's tick) take the button's colour.
  for (eng::Transform* child : b.object()->transform().children())
    if (child->gameObject().name() == "Icon")
      if (auto* image = child->gameObject().GetComponent<ui::Image>(); image && image->color == Colors().white)
        image->iconDetail = ButtonColor(kind);
  return b;
}

ui::Node AddRoundButton(const ui::Node& parent, const std::string& name, ui::Icon icon, ButtonKind kind, float size) {
  ui::Node b = parent.AddIconButton(name, icon, size, ButtonColor(kind));
  b.Shadow(8.0f);
  return b;
}

ui::Node AddCloseButton(const Modal& modal, const std::string& name) {
  ui::Node b = AddRoundButton(modal.card, name, ui::Icon::Close, ButtonKind::Danger, 140.0f);
  // Hangs 30 units outside the card's corner. It belongs to the card rather than the body, so the
  // body's insets do not shift it, and no size is given because the round button already has one.
  b.Place(ui::Anchor::TopRight, {30.0f, 30.0f});
  return b;
}

Counter AddCounter(const ui::Node& parent, const std::string& name, ui::Icon icon, const std::string& text) {
  const Palette& p = Colors();
  Counter c;
  c.pill = parent.AddPanel(name, p.bar, 48.0f).Size({310.0f, 96.0f});
  c.pill.Outline(4.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.25f));
  // The icon is larger than the 96-unit pill and sticks out 20 units on the left. It ends at -20 +
  // 116 = 96, exactly where the label's left inset begins.
  c.pill.AddIcon("Icon", icon, 116.0f).Place(ui::Anchor::Left, {-20.0f, 0.0f}, {116.0f, 116.0f});
  c.label = c.pill.AddLabel("Value", text, Fonts().counter, p.white).Fill(96.0f, 0.0f, 24.0f, 0.0f);
  c.label.FontSize(Fonts().counter, true);
  return c;
}

ui::Node AddText(const ui::Node& parent, const std::string& name, const std::string& text, float size,
                 glm::vec4 color) {
  // A size of zero or less means the body size, and a negative red component means the ink colour,
  // so callers can leave either one to the theme.
  const float s = size > 0.0f ? size : Fonts().body;
  const glm::vec4 c = color.x >= 0.0f ? color : Colors().ink;
  return parent.AddLabel(name, text, s, c);
}

ui::Node AddLoadingBar(const ui::Node& parent, const std::string& name) {
  ui::Node bar = parent.AddBar(name, Colors().gold);
  bar.Place(ui::Anchor::Center, {0.0f, 0.0f}, {780.0f, 72.0f});
  return bar;
}

namespace {
void AddRope(const ui::Node& badge, const std::string& name, glm::vec4 color, float degrees, glm::vec2 offset) {
  constexpr float kLength = 400.0f, kThick = 56.0f;
  const float a = glm::radians(degrees);
  ui::Node rope = badge.AddPanel(name, color, kThick * 0.5f).Place(ui::Anchor::Center, offset, {kLength, kThick});
  rope.Shade(0.25f).Blocks(false);
  rope.object()->transform().SetLocalRotation(glm::angleAxis(a, glm::vec3(0.0f, 0.0f, 1.0f)));
  // Half the rope as a vector, used to set a pin on each end. At 32 degrees it is about (170,
  // 106), so with an offset of (0, 40) the pins land near (170, 146) and (-170, -66).
  const glm::vec2 half = 0.5f * kLength * glm::vec2(std::cos(a), std::sin(a));
  for (int end = 0; end < 2; ++end) {
    const glm::vec2 at = offset + (end == 0 ? -half : half);
    // The pins belong to the badge, not the rope, so their positions must include the rope's
    // offset and they do not turn with it. They are added after the rope and cover its ends, in
    // the same colour darkened by a fifth.
    badge.AddPanel(name + "Pin" + std::to_string(end), color * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f), 45.0f)
        .Place(ui::Anchor::Center, at, {90.0f, 90.0f})
        .Outline(8.0f, Colors().white)
        .Shade(0.3f)
        .Shadow(6.0f)
        .Blocks(false);
  }
}
}  // namespace

ui::Node AddLogo(const ui::Node& parent, const std::string& name, bool tagline) {
  const Palette& p = Colors();
  ui::Node logo = parent.AddGroup(name).Place(ui::Anchor::Center, {0.0f, 0.0f}, {600.0f, 600.0f});
  // A radius of half the side makes the badge a circle.
  ui::Node badge = logo.AddPanel("Badge", p.card, 300.0f).Place(ui::Anchor::Center, {0.0f, 0.0f}, {600.0f, 600.0f});
  badge.Outline(18.0f, p.gold).Shadow(20.0f).Blocks(false);
  AddRope(badge, "RopeA", ui::Hex(0xF2555A), 32.0f, {0.0f, 40.0f});
  AddRope(badge, "RopeB", ui::Hex(0x3E9BF2), -32.0f, {0.0f, 40.0f});
  AddRope(badge, "RopeC", ui::Hex(0x4CC764), 0.0f, {0.0f, -120.0f});
  // The name hangs below the 600-unit box, from 20 to 190 units under it, and the tagline reaches
  // 290. Whoever places the logo must leave that room, as the box's size does not include it.
  ui::Node title = logo.AddLabel("Name", "Loose Ends", Fonts().display, p.white)
                       .Place(ui::Anchor::Bottom, {0.0f, -190.0f}, {1000.0f, 170.0f});
  title.FontSize(Fonts().display, true);
  if (auto* t = title.text()) {
    t->shadowOffset = 8.0f;
    t->shadowColor = glm::vec4(0.1f, 0.2f, 0.35f, 0.45f);
  }
  if (tagline)
    logo.AddLabel("Tagline", "Untangle every rope", Fonts().body, p.white)
        .Place(ui::Anchor::Bottom, {0.0f, -290.0f}, {1000.0f, 80.0f});
  return logo;
}

// Both sprites are made on the first call, whichever is asked for, and the same two are shared by
// every footer button afterwards.
ui::SpritePtr FooterSprite(bool selected) {
  static const ui::SpritePtr normal = [] {
    auto s = std::make_shared<ui::Sprite>();
    s->name = "FooterBtn";
    s->size = {176.0f, 150.0f};
    s->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.10f);
    s->cornerRadius = 40.0f;
    return ui::SpritePtr(s);
  }();
  static const ui::SpritePtr chosen = [] {
    auto s = std::make_shared<ui::Sprite>();
    s->name = "FooterBtnSelected";
    s->size = {196.0f, 172.0f};  // inside the bar and 10 CSS px clear of its neighbours on a phone
    s->color = Colors().secondary;
    s->cornerRadius = 52.0f;
    s->shade = 0.2f;
    s->outlineWidth = 6.0f;
    s->outlineColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.7f);
    return ui::SpritePtr(s);
  }();
  return selected ? chosen : normal;
}

// Returns the buttons and captions in the order of the items, so one index serves all three. With
// no items the loop is skipped, and the division by n never happens.
Footer AddFooter(const ui::Node& parent, const std::vector<FooterItem>& items) {
  const Palette& p = Colors();
  Footer f;
  // Opaque, as the store's is: the map scrolls under it, and its chapter signs showed through.
  f.bar = parent.AddPanel("Footer", glm::vec4(glm::vec3(p.bar), 1.0f))
              .Place(ui::Anchor::StretchBottom, {0.0f, 0.0f}, {0.0f, 200.0f});
  const float n = static_cast<float>(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const FooterItem& item = items[i];
    // Spreads the centres evenly over 1080 units: five items give -432, -216, 0, 216 and 432. A
    // wider screen stretches the bar but not this spacing.
    const float x = 1080.0f * ((static_cast<float>(i) + 0.5f) / n - 0.5f);
    ui::Node b = f.bar.AddButton(item.name, "", glm::vec4(1.0f));
    // The pivot at the bottom centre lets a button grow upwards when it takes the selected
    // sprite's size: 24 + 172 = 196, still inside the 200-unit bar.
    b.Pivot({0.5f, 0.0f}).Place(ui::Anchor::Bottom, {x, 24.0f}, FooterSprite(false)->size);
    if (auto* image = b.image()) image->SetSprite(FooterSprite(false));
    b.AddIcon("Icon", item.icon, 104.0f).Place(ui::Anchor::Top, {0.0f, -16.0f}, {104.0f, 104.0f});
    ui::Node caption = b.AddLabel("Caption", item.caption, Fonts().small, p.white)
                           .Place(ui::Anchor::StretchBottom, {0.0f, 10.0f}, {0.0f, 52.0f});
    caption.FontSize(Fonts().small, true);
    // Captions start hidden, matching the unselected sprite that each button gets; the caller
    // switches them on through the returned list.
    caption.Active(false);
    if (item.onClick) b.OnClick(item.onClick);
    f.buttons.push_back(b);
    f.captions.push_back(caption);
  }
  return f;
}

}  // namespace content
