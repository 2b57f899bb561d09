// DejaVu Sans (regular and bold) through stb_truetype: metrics and line layout on the CPU,
// glyphs as distance fields in one atlas texture per face that grows on demand.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace gfx {
class Texture;
}

namespace ui {

struct Glyph {
  glm::vec2 offset{0.0f};  ///< quad's lower-left from the pen, in em units (y up)
  glm::vec2 size{0.0f};    ///< quad size, em units
  glm::vec4 uv{0.0f};      ///< in the atlas
  float advance = 0.0f;    ///< em units
  bool visible = false;
};

struct LaidOutLine {
  std::u32string text;
  float width = 0.0f;  ///< em units
};

class Font {
 public:
  /// The process-wide face; null (with one logged message) if the font file is missing.
  static Font* Get(bool bold);
  /// Where the faces are read from (DejaVu Sans under /usr/share/fonts by default).
  static std::string FontPath(bool bold);

  const Glyph& GetGlyph(char32_t c);
  float Kerning(char32_t a, char32_t b) const;  ///< em units
  float ascent() const { return ascent_; }      ///< em units above the baseline
  float descent() const { return descent_; }    ///< em units below (negative)
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  /// Width of a line in em units.
  float Measure(std::u32string_view line);
  /// Breaks text into lines at newlines and, with maxWidth > 0 (em units), at spaces.
  std::vector<LaidOutLine> Layout(std::u32string_view text, float maxWidth);

  const gfx::Texture& atlas() const { return *atlas_; }
  static constexpr float kPixelRange = 8.0f;  ///< distance-field spread, atlas texels

  ~Font();

 private:
  Font() = default;
  bool Load(const std::string& path);
  bool Pack(int w, int h, glm::ivec2* at);
  void GrowAtlas();

  std::vector<unsigned char> data_;
  struct Info;
  std::unique_ptr<Info> info_;
  float scale_ = 0.0f;  // font units to atlas pixels
  float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unique_ptr<gfx::Texture> atlas_;
  glm::ivec2 cursor_{1, 1};
  int rowHeight_ = 0;
};

std::u32string DecodeUtf8(std::string_view s);

}  // namespace ui
