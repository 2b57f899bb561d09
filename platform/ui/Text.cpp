// Text labels: lines laid out by the font in em units, aligned in the rect, drawn as
// distance-field glyphs.
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/render/Painter2D.h"
#include "platform/ui/Font.h"

namespace ui {

namespace {

// Text is laid out in em units and turned into canvas units by multiplying with a font size. Paint
// takes its lines and final size together from LayoutIn, because shrinking changes both, while
// PreferredSize measures at fontSize alone and ignores shrinkToFit. PaintLabel fills in a
// temporary Text and goes through the same Paint.
struct Block {
  std::vector<LaidOutLine> lines;
  float size = 0.0f;
};

// Retries at 0.9 of the last size until the text fits, or returns the thirteenth layout as it is.
// From 48 that ends near 13.6 (48 * 0.9^12). Each try lays out again because the wrap width in ems
// grows as the size falls: 480 units are 10 em at 48 and about 11.1 em at 43.2.
Block LayoutIn(Font& font, const Text& t, float width, float height) {
  const std::u32string text = DecodeUtf8(t.text);
  float size = t.fontSize;
  for (int attempt = 0;; ++attempt) {
    Block b{font.Layout(text, t.wrap && width > 0.0f ? width / size : 0.0f), size};
    if (!t.shrinkToFit || attempt >= 12) return b;
    float widest = 0.0f;
    for (auto& l : b.lines) widest = std::max(widest, l.width * size);
    // Three lines have two gaps between baselines, plus one ascent-to-descent extent.
    const float tall =
        (b.lines.size() - 1) * font.lineHeight() * t.lineSpacing * size + (font.ascent() - font.descent()) * size;
    if (widest <= width + 0.5f && tall <= height + 0.5f) return b;
    size *= 0.9f;
  }
}

}  // namespace

glm::vec2 Text::PreferredSize(float width) const {
  Font* font = Font::Get(bold);
  if (!font) return {0.0f, 0.0f};
  const auto lines = font->Layout(DecodeUtf8(text), wrap && width > 0.0f ? width / fontSize : 0.0f);
  float widest = 0.0f;
  for (auto& l : lines) widest = std::max(widest, l.width * fontSize);
  const float tall =
      (lines.size() - 1) * font->lineHeight() * lineSpacing * fontSize + (font->ascent() - font->descent()) * fontSize;
  return {widest, tall};
}

void Text::PaintLabel(gfx::Painter2D& painter, const std::string& s, const Rect& rect, float fontSize, glm::vec4 color,
                      bool bold, HAlign alignment, bool wrap) {
  Text text;
  text.text = s;
  text.fontSize = fontSize;
  text.bold = bold;
  text.color = color;
  text.alignment = alignment;
  text.wrap = wrap;
  text.shrinkToFit = true;
  text.Paint(painter, rect, glm::vec4(1.0f));
}

void Text::Paint(gfx::Painter2D& painter, const Rect& rect, glm::vec4 tint) {
  Font* font = Font::Get(bold);
  if (!font || text.empty() || color.a <= 0.0f) return;
  const Block b = LayoutIn(*font, *this, rect.size.x, rect.size.y);
  const float lh = font->lineHeight() * lineSpacing * b.size;
  const float blockH = (b.lines.size() - 1) * lh + (font->ascent() - font->descent()) * b.size;
  float top = rect.max().y;
  if (verticalAlignment == VAlign::Middle) top = rect.center().y + blockH * 0.5f;
  if (verticalAlignment == VAlign::Bottom) top = rect.min.y + blockH;
  auto draw = [&](glm::vec2 shift, glm::vec4 col) {
    gfx::SdfStyle style;
    style.color = col;
    style.pixelRange = Font::kPixelRange;
    style.bold = 0.0f;
    // The baseline starts one ascent under the top and moves down by lh, as y grows upwards.
    float baseline = top - font->ascent() * b.size;
    for (const auto& line : b.lines) {
      float x = rect.min.x;
      if (alignment == HAlign::Center) x = rect.center().x - line.width * b.size * 0.5f;
      if (alignment == HAlign::Right) x = rect.max().x - line.width * b.size;
      for (std::size_t i = 0; i < line.text.size(); ++i) {
        const Glyph& g = font->GetGlyph(line.text[i]);
        if (g.visible)
          painter.Sdf(font->atlas(), glm::vec2(x, baseline) + g.offset * b.size + shift, g.size * b.size, g.uv, style);
        x += g.advance * b.size;
        if (i + 1 < line.text.size()) x += font->Kerning(line.text[i], line.text[i + 1]) * b.size;
      }
      baseline -= lh;
    }
  };
  // Drawn first so that the text covers it. Only the alpha of tint and color reaches the shadow:
  // 0.3 under a tint alpha of 0.5 gives 0.15 for an opaque label.
  if (shadowOffset > 0.0f) draw({0.0f, -shadowOffset}, shadowColor * glm::vec4(1, 1, 1, tint.a * color.a));
  draw({0.0f, 0.0f}, color * tint);
}

}  // namespace ui
