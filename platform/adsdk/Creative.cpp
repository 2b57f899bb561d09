// Painted with the UI toolkit's text and icon pictures, straight to the painter: the
// creative is no scene object, so nothing in the game's scenes changes while it is up.
#include "platform/adsdk/Creative.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Painter2D.h"
#include "platform/ui/Build.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace adsdk {

CreativeText CreativeTextFor(const Presentation& p, double rewardSecondsLeft) {
  CreativeText t;
  t.format = FormatName(p.format);
  t.unit = p.unit;
  if (p.rewardAt < 0) {
    t.status = "Close the ad to return to the game";
  } else if (p.rewardEarned || rewardSecondsLeft <= 0) {
    t.status = "Reward earned - you may close the ad";  // a rewarded video has paid already
  } else {
    const int left = std::max(1, static_cast<int>(std::ceil(rewardSecondsLeft - 1e-9)));
    t.status = "Reward in " + std::to_string(left) + " s";
  }
  return t;
}

namespace {

void Panel(gfx::Painter2D& painter, ui::Rect r, glm::vec4 fill, float radius, float outline = 0.0f,
           glm::vec4 outlineColor = glm::vec4(0.0f)) {
  gfx::RectStyle s;
  s.fill = fill;
  s.radius = radius;
  s.outlineWidth = outline;
  s.outlineColor = outlineColor;
  painter.Rect(r.min, r.size, s);
}

}  // namespace

void PaintCreative(gfx::Painter2D& painter, const CreativeLayout& layout, const CreativeText& text) {
  painter.SetTransform(glm::mat3(1.0f));
  const Rect& s = layout.screen;
  const float u = std::max(0.25f, s.w / 360.0f);  // pixels per dp
  Panel(painter, {{s.x, s.y}, {s.w, s.h}}, ui::Hex(0x20263A), 0.0f);

  // The card in the middle: the title, the format and the unit.
  const float cardW = std::min(s.w - 32 * u, 320 * u), cardH = 250 * u;
  const ui::Rect card{{s.x + (s.w - cardW) / 2, s.y + (s.h - cardH) / 2 + 20 * u}, {cardW, cardH}};
  Panel(painter, card, ui::Hex(0xFFF8EE), 18 * u, 3 * u, ui::Hex(0x3E9BF2));
  const float pad = 16 * u, x = card.min.x + pad, w = cardW - 2 * pad;
  ui::Text::PaintLabel(painter, text.title, {{x, card.max().y - 96 * u}, {w, 76 * u}}, 52 * u, ui::Hex(0x3A3F55), true,
                       ui::HAlign::Center, true);
  ui::Text::PaintLabel(painter, text.format, {{x, card.max().y - 150 * u}, {w, 40 * u}}, 26 * u, ui::Hex(0x3E9BF2),
                       true, ui::HAlign::Center, true);
  ui::Text::PaintLabel(painter, text.unit, {{x, card.min.y + 40 * u}, {w, 36 * u}}, 15 * u, ui::Hex(0x6A7088), false,
                       ui::HAlign::Center, true);

  ui::Text::PaintLabel(painter, text.status, {{s.x + 16 * u, card.min.y - 70 * u}, {s.w - 32 * u, 40 * u}}, 18 * u,
                       ui::Hex(0xFFFFFF), false, ui::HAlign::Center, true);

  // The close button.
  const Rect& c = layout.close;
  Panel(painter, {{c.x, c.y}, {c.w, c.h}}, ui::Hex(0xFFFFFF, 0.92f), c.w / 2);
  ui::Image cross;
  cross.icon = ui::Icon::Close;
  cross.color = ui::Hex(0x20263A);
  cross.iconDetail = ui::Hex(0x20263A);
  const float inset = c.w * 0.22f;
  cross.Paint(painter, {{c.x + inset, c.y + inset}, {c.w - 2 * inset, c.h - 2 * inset}}, glm::vec4(1.0f));
}

}  // namespace adsdk
