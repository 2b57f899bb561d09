// Font faces: stb_truetype metrics and distance-field glyphs packed in rows of a growing
// atlas. Layout is in em units so a label's size only scales the result.
#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"
#include "platform/render/Texture.h"

namespace ui {

namespace {
// Turns text into measured lines and glyph images. Get loads each weight once; GetGlyph then
// renders characters on first use into a shared atlas, which doubles in height when full, and
// caches them. Measure and Layout go through GetGlyph, so measuring a text also bakes its glyphs.
// Glyphs are rendered at kBakeEm pixels per em and their metrics divided by it, so results are in
// em. DecodeUtf8 turns UTF-8 strings into the code points the other functions take.
constexpr float kBakeEm = 48.0f;  // atlas pixels per em
constexpr int kPadding = 6;       // texels around each glyph
}  // namespace

struct Font::Info {
  stbtt_fontinfo face;
};

// Defined here, after Info, because destroying the owned Info needs its complete type.
Font::~Font() = default;

std::string Font::FontPath(bool bold) {
  const char* dir = std::getenv("LE_FONT_DIR");
  // An empty variable counts as unset.
  const std::string base = dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
  return base + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

Font* Font::Get(bool bold) {
  static std::unique_ptr<Font> faces[2];
  static bool tried[2] = {false, false};
  const int i = bold ? 1 : 0;
  if (!tried[i]) {
    // Set before loading, so a failure is logged once and not retried. Get then keeps returning
    // null for that weight, and callers must check for it.
    tried[i] = true;
    auto f = std::unique_ptr<Font>(new Font());
    if (f->Load(FontPath(bold)))
      faces[i] = std::move(f);
    else
      eng::Debug::Log("UI: cannot read the font " + FontPath(bold) + "; text will not be drawn");
  }
  return faces[i].get();
}

bool Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // stb_truetype keeps a pointer into these bytes, so data_ must stay unchanged for as long as the
  // face is used.
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  info_ = std::make_unique<Info>();
  if (data_.empty() || !stbtt_InitFont(&info_->face, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)))
    return false;
  scale_ = stbtt_ScaleForMappingEmToPixels(&info_->face, kBakeEm);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->face, &asc, &desc, &gap);
  // scale_ turns font units into atlas pixels; dividing by kBakeEm turns them into ems. With 2048
  // units per em, this is 1/2048.
  const float emScale = scale_ / kBakeEm;
  ascent_ = asc * emScale;
  descent_ = desc * emScale;
  lineGap_ = gap * emScale;
  atlas_ = std::make_unique<gfx::Texture>(1024, 512, 1);
  return true;
}

// Fills rows from left to right with a one-texel gap. A full row starts the next one below its
// tallest glyph. On failure the cursor stays on the new row, so a retry after growing continues
// there.
bool Font::Pack(int w, int h, glm::ivec2* at) {
  if (cursor_.x + w + 1 > atlas_->width()) {
    cursor_ = {1, cursor_.y + rowHeight_ + 1};
    rowHeight_ = 0;
  }
  if (cursor_.y + h + 1 > atlas_->height()) return false;
  *at = cursor_;
  cursor_.x += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

void Font::GrowAtlas() {
  auto bigger = std::make_unique<gfx::Texture>(atlas_->width(), atlas_->height() * 2, 1);
  // The width is unchanged, so the old pixels form the first half of the new atlas and each glyph
  // keeps its texel position. Only v halves: row 256 was 0.5 of 512 and is 0.25 of 1024. Texture
  // coordinates copied out earlier no longer fit.
  std::copy(atlas_->pixels.begin(), atlas_->pixels.end(), bigger->pixels.begin());
  for (auto& [c, g] : glyphs_) {
    g.uv.y *= 0.5f;
    g.uv.w *= 0.5f;
  }
  atlas_ = std::move(bigger);
}

const Glyph& Font::GetGlyph(char32_t c) {
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
  Glyph g;
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&info_->face, static_cast<int>(c), &adv, &lsb);
  g.advance = adv * scale_ / kBakeEm;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // Edge texels get the value 128, which falls to 0 at kPixelRange texels outside the shape. Blank
  // characters such as a space may give no bitmap; they keep their advance and are cached as well.
  unsigned char* bmp = stbtt_GetCodepointSDF(&info_->face, scale_, static_cast<int>(c), kPadding, 128,
                                             128.0f / kPixelRange, &w, &h, &xoff, &yoff);
  if (bmp && w > 0 && h > 0) {
    glm::ivec2 at;
    while (!Pack(w, h, &at)) GrowAtlas();
    // Read only after packing, since GrowAtlas may have replaced the atlas.
    const int aw = atlas_->width(), ah = atlas_->height();
    for (int r = 0; r < h; ++r)  // bitmap rows run down, atlas rows up
      std::copy_n(bmp + r * w, w, &atlas_->pixels[static_cast<std::size_t>(at.y + h - 1 - r) * aw + at.x]);
    atlas_->MarkChanged();
    g.visible = true;
    // stb measures y downwards from the baseline and this layout upwards, so the bottom edge yoff
    // + h is negated. With yoff = -40 and h = 46 it lies 6 texels below the baseline, at -0.125
    // em.
    g.offset = {xoff / kBakeEm, -(yoff + h) / kBakeEm};
    g.size = {w / kBakeEm, h / kBakeEm};
    g.uv = {float(at.x) / aw, float(at.y) / ah, float(at.x + w) / aw, float(at.y + h) / ah};
  }
  if (bmp) stbtt_FreeSDF(bmp, nullptr);
  return glyphs_.emplace(c, g).first->second;
}

float Font::Kerning(char32_t a, char32_t b) const {
  return stbtt_GetCodepointKernAdvance(&info_->face, static_cast<int>(a), static_cast<int>(b)) * scale_ / kBakeEm;
}

float Font::Measure(std::u32string_view line) {
  float w = 0.0f;
  for (std::size_t i = 0; i < line.size(); ++i) {
    w += GetGlyph(line[i]).advance;
    // Kerning applies between neighbours only, so nothing is added after the last character.
    if (i + 1 < line.size()) w += Kerning(line[i], line[i + 1]);
  }
  return w;
}

std::vector<LaidOutLine> Font::Layout(std::u32string_view text, float maxWidth) {
  std::vector<LaidOutLine> lines;
  std::size_t start = 0;
  // The <= lets empty text yield one empty line, and a trailing newline yield an empty last line.
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    if (end == std::u32string_view::npos) end = text.size();
    const std::u32string_view para = text.substr(start, end - start);
    std::u32string current;
    std::size_t pos = 0;
    while (pos <= para.size()) {
      std::size_t space = para.find(U' ', pos);
      if (space == std::u32string_view::npos) space = para.size();
      const std::u32string_view word = para.substr(pos, space - pos);
      std::u32string trial = current.empty() ? std::u32string(word) : current + U' ' + std::u32string(word);
      // A word is never split: one wider than maxWidth gets a line of its own. A maxWidth of 0 or
      // less turns wrapping off. The space at a break is dropped.
      if (maxWidth > 0.0f && !current.empty() && Measure(trial) > maxWidth) {
        lines.push_back({current, Measure(current)});
        current = std::u32string(word);
      } else {
        current = std::move(trial);
      }
      pos = space + 1;
    }
    lines.push_back({current, Measure(current)});
    start = end + 1;
  }
  return lines;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length. A stray continuation byte gets 0 and is handled as
    // broken.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {  // a broken byte shows as a replacement mark
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The shift keeps the payload bits of the lead byte. For C3 A9 the mask is 0x1F, leaving 3,
    // and the next byte adds 0x29, giving U+00E9.
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += len;
  }
  return out;
}

}  // namespace ui
