// The UI builder: placement presets, looks, and the few compound widgets the game's panels
// are made of.
#include "platform/ui/Build.h"

#include <algorithm>

namespace ui {

namespace {

// Builds UI trees in code: every Add method creates a child object through Child, gives it its
// components and default look, and returns a Node for it. A Node is just a pointer, so copies
// refer to the same object, and the chained setters act on that object at once, a later call
// overwriting an earlier one. Setters do nothing when the object or the component they need is
// absent. A colour with negative red stands for "not given" and is replaced by a theme colour,
// which is copied into the widget when it is built.
glm::vec4 Or(glm::vec4 given, glm::vec4 fallback) { return given.r < 0.0f ? fallback : given; }

// Leaves alpha alone, so the outline of a transparent button is transparent too.
glm::vec4 Darker(glm::vec4 c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

struct Preset {
  glm::vec2 min, max, pivot;
};

// Equal min and max on an axis pin the rect to a point there; min below max makes it stretch.
// Place relies on this difference to interpret the size.
Preset PresetOf(Anchor a) {
  switch (a) {
    case Anchor::TopLeft: return {{0, 1}, {0, 1}, {0, 1}};
    case Anchor::Top: return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
    case Anchor::TopRight: return {{1, 1}, {1, 1}, {1, 1}};
    case Anchor::Left: return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
    case Anchor::Center: return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    case Anchor::Right: return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
    case Anchor::BottomLeft: return {{0, 0}, {0, 0}, {0, 0}};
    case Anchor::Bottom: return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
    case Anchor::BottomRight: return {{1, 0}, {1, 0}, {1, 0}};
    case Anchor::Stretch: return {{0, 0}, {1, 1}, {0.5f, 0.5f}};
    // Stretches in x only. Anchor and pivot both sit on the top edge, so a negative y position
    // moves the rect down from it.
    case Anchor::StretchTop: return {{0, 1}, {1, 1}, {0.5f, 1}};
    case Anchor::StretchMiddle: return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
    case Anchor::StretchBottom: return {{0, 0}, {1, 0}, {0.5f, 0}};
    case Anchor::StretchLeft: return {{0, 0}, {0, 1}, {0, 0.5f}};
    case Anchor::StretchCenter: return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}};
    case Anchor::StretchRight: return {{1, 0}, {1, 1}, {1, 0.5f}};
  }
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
}

}  // namespace

// For 0xFFA836 the bytes 255, 168 and 54 become about 1.0, 0.66 and 0.21. Bits above the lowest 24
// are ignored.
glm::vec4 Hex(std::uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Created on first use and open to change. Widgets copy its values while being built, so a change
// shows only in those made afterwards.
Theme& theme() {
  static Theme t;
  return t;
}

RectTransform* Node::rect() const { return Get<RectTransform>(); }
Image* Node::image() const { return Get<Image>(); }
Text* Node::text() const { return Get<Text>(); }
Button* Node::button() const { return Get<ui::Button>(); }

Node& Node::Place(Anchor anchor, glm::vec2 position, glm::vec2 size) {
  RectTransform* rt = rect();
  if (!rt) return *this;
  const Preset p = PresetOf(anchor);
  rt->anchorMin = p.min;
  rt->anchorMax = p.max;
  rt->pivot = p.pivot;
  rt->SetAnchoredPosition(position);
  for (int axis = 0; axis < 2; ++axis) {
    const bool stretched = p.max[axis] > p.min[axis];
    // Compared exactly, so only kKeep itself means "not given"; 0 and negative sizes are applied.
    // Place(StretchTop, {0, -40}, {0, 120}) gives the parent's width and a height of 120.
    if (size[axis] != kKeep)
      rt->sizeDelta[axis] = size[axis];
    else if (stretched)
      rt->sizeDelta[axis] = 0.0f;
  }
  return *this;
}

Node& Node::At(glm::vec2 p) {
  if (auto* rt = rect()) rt->SetAnchoredPosition(p);
  return *this;
}

Node& Node::Size(glm::vec2 s) {
  if (auto* rt = rect()) rt->sizeDelta = s;
  return *this;
}

Node& Node::Pivot(glm::vec2 p) {
  if (auto* rt = rect()) rt->pivot = p;
  return *this;
}

Node& Node::Fill(float left, float bottom, float right, float top) {
  if (auto* rt = rect()) {
    rt->SetAnchors({0, 0}, {1, 1});
    rt->pivot = {0.5f, 0.5f};
    // Insets count inwards from each edge, so right and top are negated: Fill(24, 10, 24, 10) sets
    // the offsets {24, 10} and {-24, -10}.
    rt->SetOffsets({left, bottom}, {-right, -top});
  }
  return *this;
}

Node& Node::Scale(float s) {
  if (object_) object_->transform().SetLocalScale(s);
  return *this;
}

Node& Node::Active(bool on) {
  if (object_) object_->SetActive(on);
  return *this;
}

// The Image takes precedence, and a Text on the same object is then left alone. On a button this
// recolours the face but not the outline, whose colour was worked out at creation.
Node& Node::Color(glm::vec4 c) {
  if (auto* i = image())
    i->color = c;
  else if (auto* t = text())
    t->color = c;
  return *this;
}

Node& Node::Radius(float r) {
  if (auto* i = image()) i->cornerRadius = r;
  return *this;
}

Node& Node::Outline(float width, glm::vec4 c) {
  if (auto* i = image()) {
    i->outlineWidth = width;
    i->outlineColor = c;
  }
  return *this;
}

Node& Node::Shade(float s) {
  if (auto* i = image()) i->shade = s;
  return *this;
}

Node& Node::Shadow(float offset) {
  if (auto* i = image())
    i->dropShadow = offset;
  else if (auto* t = text())
    t->shadowOffset = offset;
  return *this;
}

Node& Node::FontSize(float size, bool bold) {
  // Falls back to a Text among the children, so the call also works on a button node and changes
  // its caption.
  Text* t = text() ? text() : (object_ ? object_->GetComponentInChildren<Text>() : nullptr);
  if (t) {
    t->fontSize = size;
    t->bold = bold;
  }
  return *this;
}

// Looks only at this object's own Text, unlike FontSize and Say; on a button node it has no
// effect.
Node& Node::Align(HAlign h, VAlign v) {
  if (auto* t = text()) {
    t->alignment = h;
    t->verticalAlignment = v;
  }
  return *this;
}

Node& Node::Say(const std::string& s) {
  Text* t = text() ? text() : (object_ ? object_->GetComponentInChildren<Text>() : nullptr);
  if (t) t->text = s;
  return *this;
}

// Replaces the handler set before; handlers do not add up.
Node& Node::OnClick(std::function<void()> fn) {
  if (auto* b = button()) b->onClick = std::move(fn);
  return *this;
}

Node& Node::Interactable(bool on) {
  if (auto* b = button()) b->interactable = on;
  return *this;
}

Node& Node::Blocks(bool raycast) {
  if (auto* i = image()) i->raycastTarget = raycast;
  return *this;
}

// Adds the RectTransform at once because the placement setters do nothing without one. The layer
// is copied from the parent at creation. An empty Node has no parent to offer, so the new object
// is top-level, on the layer MakeCanvas uses.
Node Node::Child(const std::string& name) const {
  eng::GameObject* o = eng::GameObject::Create(name);
  if (object_) o->transform().SetParent(&object_->transform(), false);
  o->set_layer(object_ ? object_->layer() : 5);
  o->AddComponent<RectTransform>();
  return Node(o);
}

// Fill returns a reference to the temporary Node, and returning by value copies it before the
// temporary goes away.
Node Node::AddGroup(const std::string& name) const { return Child(name).Fill(); }

Node Node::AddPanel(const std::string& name, glm::vec4 color, float radius) const {
  Node n = Child(name);
  Image* img = n.object()->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = radius;
  return n.Fill();
}

Node Node::AddLabel(const std::string& name, const std::string& text, float fontSize, glm::vec4 color) const {
  Node n = Child(name);
  Text* t = n.object()->AddComponent<Text>();
  t->text = text;
  // Zero and negative sizes, including the default of -1, select the theme's label size.
  t->fontSize = fontSize > 0.0f ? fontSize : theme().labelFont;
  t->color = Or(color, theme().text);
  return n.Fill();
}

Node Node::AddIcon(const std::string& name, Icon icon, float size) const {
  Node n = Child(name);
  Image* img = n.object()->AddComponent<Image>();
  img->icon = icon;
  const IconColors c = DefaultIconColors(icon);
  img->color = c.main;
  img->iconDetail = c.detail;
  // Lets presses pass through to what lies behind, which a button needs when its icon covers part
  // of it.
  img->raycastTarget = false;
  return n.Place(Anchor::Center, {0, 0}, {size, size});
}

Node Node::AddButton(const std::string& name, const std::string& caption, glm::vec4 color, Icon icon) const {
  const Theme& th = theme();
  const glm::vec2 size = th.buttonSize;
  Node n = Child(name);
  Image* img = n.object()->AddComponent<Image>();
  img->color = Or(color, th.primary);
  img->cornerRadius = size.y * 0.34f;
  img->shade = 0.12f;
  img->dropShadow = 10.0f;
  img->outlineWidth = 5.0f;
  // Derived from the colour already resolved above, so it also fits the theme default.
  img->outlineColor = Darker(img->color, 0.78f);
  n.object()->AddComponent<ui::Button>();
  n.Place(Anchor::Center, {0, 0}, size);
  float inset = 24.0f;
  if (icon != Icon::None) {
    // With the theme's height of 150 the icon is 87 wide and starts at x = 45, so it ends at 132.
    // The caption inset of 142.5 below leaves a gap of 10.5.
    Node ic = n.AddIcon("Icon", icon, size.y * 0.58f)
                  .Place(Anchor::Left, {size.y * 0.3f, 0}, {size.y * 0.58f, size.y * 0.58f});
    // Coins, diamonds and stars keep their own colours; other icons get the light text colour.
    // Only the main colour changes, not the detail colour.
    if (icon != Icon::Coin && icon != Icon::Diamond && icon != Icon::Star) ic.Color(th.textLight);
    inset = size.y * 0.95f;
  }
  Node label = n.AddLabel("Caption", caption, th.buttonFont, th.textLight).Fill(inset, 10, 24, 10);
  label.text()->bold = true;
  // With wrapping off, a long caption stays on one line and shrinks to fit instead.
  label.text()->shrinkToFit = true;
  label.text()->wrap = false;
  label.text()->shadowOffset = 4.0f;
  label.text()->shadowColor =
      glm::vec4(Darker(img->color, 0.55f).r, Darker(img->color, 0.55f).g, Darker(img->color, 0.55f).b, 0.6f);
  return n;
}

Node Node::AddIconButton(const std::string& name, Icon icon, float size, glm::vec4 color) const {
  Node n = Child(name);
  Image* img = n.object()->AddComponent<Image>();
  img->color = Or(color, theme().accent);
  // Half the side length turns the square into a circle.
  img->cornerRadius = size * 0.5f;
  img->shade = 0.12f;
  // A fully transparent colour gives a bare icon: no shadow, and below no tint either, so the icon
  // keeps its own colours.
  img->dropShadow = img->color.a > 0.0f ? 8.0f : 0.0f;
  img->outlineWidth = 4.0f;
  img->outlineColor = Darker(img->color, 0.78f);
  n.object()->AddComponent<ui::Button>();
  n.Place(Anchor::Center, {0, 0}, {size, size});
  Node ic = n.AddIcon("Icon", icon, size * 0.58f);
  if (img->color.a > 0.0f && icon != Icon::Coin && icon != Icon::Diamond && icon != Icon::Star)
    ic.Color(theme().textLight);
  return n;
}

Node Node::AddBar(const std::string& name, glm::vec4 fillColor) const {
  Node n = Child(name);
  Image* track = n.object()->AddComponent<Image>();
  track->color = Hex(0x283048, 0.35f);
  track->cornerRadius = 1000.0f;
  track->raycastTarget = false;
  n.Place(Anchor::Center, {0, 0}, {720, 56});
  // The insets leave a 6-unit rim of track, so the fill area is 708 by 44 at the default size.
  // Being stretched, it follows when the bar is resized.
  Node f = n.AddPanel("Fill", Or(fillColor, theme().primary), 1000.0f).Fill(6, 6, 6, 6);
  f.image()->shade = 0.18f;
  f.image()->raycastTarget = false;
  auto* bar = n.object()->AddComponent<ProgressBar>();
  // The fill image is bound before the first SetValue, so the bar has it when it is set to empty.
  bar->fill = f.image();
  bar->SetValue(0.0f);
  return n;
}

Node Node::AddScroll(const std::string& name, float contentHeight) const {
  Node view = Child(name).Fill();
  Image* catcher = view.object()->AddComponent<Image>();
  catcher->color = glm::vec4(0.0f);  // invisible, but catches drags between items
  // Hangs from the top edge at the view's full width. Items belong in this child, reached through
  // content(), and not in the view itself.
  Node content = view.Child("Content").Place(Anchor::StretchTop, {0, 0}, {0, contentHeight});
  auto* scroll = view.object()->AddComponent<ScrollView>();
  scroll->content = content.rect();
  return view;
}

// Gives an empty Node when there is no scroll view or no content. Setters on that do nothing, but
// its Add methods would create top-level objects.
Node Node::content() const {
  auto* s = Get<ScrollView>();
  return s && s->content ? Node(&s->content->gameObject()) : Node();
}

Node MakeCanvas(const std::string& name, int sortingOrder) {
  eng::GameObject* o = eng::GameObject::Create(name);
  o->set_layer(5);
  // Added before the Canvas, whose Awake adds a RectTransform only if there is none.
  o->AddComponent<RectTransform>();
  o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return Node(o);
}

}  // namespace ui
