/*
 * Draws the level pictures on an in-memory RGB canvas and writes them out as PNG files. The chart
 * is painted back to front, since later boxes cover earlier ones: shading and grid, then bars and
 * marks, then axes and legend. The contact sheets go one sheet at a time: its screenshots are
 * loaded and measured, a canvas is sized to the largest, and labels and shrunken pictures are
 * placed on it. Failures come back as false, with a message if the caller passed a place for one.
 */
#include "tools/Chart.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace tools {

namespace {

struct Rgb {
  unsigned char r, g, b;
};

// A plain RGB picture with a top-left origin.
class Canvas {
 public:
  // The pixel store is sized before Box fills it, which relies on px_ being declared after w_ and
  // h_.
  Canvas(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w * h * 3)) { Box(0, 0, w, h, fill); }
  int width() const { return w_; }
  int height() const { return h_; }

  // Clips to the canvas, so shapes and text may hang over an edge or lie wholly outside.
  void Box(int x, int y, int w, int h, Rgb c) {
    for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
      for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) Set(i, j, c);
  }
  // Checks no bounds: callers keep x and y inside the canvas, as Box does by clipping.
  void Set(int x, int y, Rgb c) {
    unsigned char* p = &px_[static_cast<size_t>((y * w_ + x) * 3)];
    p[0] = c.r, p[1] = c.g, p[2] = c.b;
  }
  /// Text in a 3x5 pixel font scaled by `scale`; knows digits, a few capitals and a space.
  void Text(int x, int y, const std::string& text, int scale, Rgb c) {
    for (char ch : text) {
      const auto g = Glyphs().find(ch);
      if (g != Glyphs().end())
        for (int row = 0; row < 5; ++row)
          for (int col = 0; col < 3; ++col)
            if (g->second[row * 3 + col] == '#') Box(x + col * scale, y + row * scale, scale, scale, c);
      // A character without a glyph still takes its place, as a blank. The step is three columns
      // and one of spacing, so 16 pixels at scale 4.
      x += 4 * scale;
    }
  }
  /// Copies an RGBA picture in, shrunk by a whole `factor` (each pixel the mean of a block).
  void Paste(const unsigned char* rgba, int w, int h, int factor, int x, int y) {
    // Whole blocks only: a remainder at the right or bottom is dropped, so 100 pixels at factor 3
    // give 33.
    for (int j = 0; j < h / factor; ++j)
      for (int i = 0; i < w / factor; ++i) {
        int sum[3] = {0, 0, 0};
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx)
            for (int k = 0; k < 3; ++k) sum[k] += rgba[((j * factor + dy) * w + i * factor + dx) * 4 + k];
        const int n = factor * factor;
        // Guards the right and bottom edges only; x and y must not be negative.
        if (x + i < w_ && y + j < h_)
          Set(x + i, y + j,
              {static_cast<unsigned char>(sum[0] / n), static_cast<unsigned char>(sum[1] / n),
               static_cast<unsigned char>(sum[2] / n)});
      }
  }
  bool Write(const std::string& path, std::string* error) const {
    if (stbi_write_png(path.c_str(), w_, h_, 3, px_.data(), w_ * 3)) return true;
    if (error) *error = "cannot write " + path;
    return false;
  }

 private:
  // Each glyph is 15 characters, five rows of three from the top, with '#' for ink. Text reads all
  // 15, so a new entry needs the full length.
  static const std::map<char, const char*>& Glyphs() {
    static const std::map<char, const char*> g = {
        {'0', "####.##.##.####"}, {'1', ".#.##..#..#.###"}, {'2', "###..#####..###"}, {'3', "###..###..#####"},
        {'4', "#.##.####..#..#"}, {'5', "####..###..####"}, {'6', "####..####.####"}, {'7', "###..#..#..#..#"},
        {'8', "####.#####.####"}, {'9', "####.####..####"}, {'P', "####.#####..#.."}, {'A', "####.#####.##.#"},
        {'R', "####.###.#.##.#"}, {'O', "####.##.##.####"}, {'E', "####..####..###"}, {'S', "####..###..####"},
        {'Z', "###..#.#.#..###"}, {'G', "####..#.##.####"}, {'L', "#..#..#..#..###"}, {'V', "#.##.##.##.#.#."},
        {'-', "......###......"}, {' ', "..............."}};
    return g;
  }
  int w_, h_;
  std::vector<unsigned char> px_;
};

constexpr Rgb kPaper{250, 248, 242}, kInk{40, 40, 40}, kGrid{215, 212, 205}, kPar{0, 114, 178}, kRopes{213, 94, 0},
    kZone{86, 180, 233}, kHandMade{236, 232, 222};

}  // namespace

bool DrawCourseChart(const std::vector<content::LevelData>& levels, const std::string& path, std::string* error) {
  const int n = static_cast<int>(levels.size());
  const int step = 9, left = 70, top = 60, unit = 26, most = 18;
  const int w = left + n * step + 30, base = top + most * unit, h = base + 90;
  Canvas c(w, h, kPaper);
  c.Box(left, top, std::min(n, 50) * step, most * unit, kHandMade);  // the hand-made levels
  for (int v = 0; v <= most; v += 2) {
    c.Box(left, base - v * unit, n * step, 1, kGrid);
    // Right-aligns the number at 8 pixels a digit: "18" starts at 70 - 12 - 16 = 42. The 5 centres
    // its 10-pixel height on the grid line.
    c.Text(left - 12 - 8 * static_cast<int>(std::to_string(v).size()), base - v * unit - 5, std::to_string(v), 2, kInk);
  }
  for (int i = 0; i < n; i += 10) {
    c.Box(left + i * step, top, 1, most * unit, kGrid);
    c.Text(left + i * step + 1, base + 24, std::to_string(i + 1), 2, kInk);
  }
  for (int i = 0; i < n; ++i) {
    const content::LevelData& l = levels[static_cast<size_t>(i)];
    // A par above 18 is drawn as a full-height bar.
    const int par = std::min(l.par, most);
    c.Box(left + i * step + 1, base - par * unit, step - 2, par * unit, kPar);
    const int ropes = static_cast<int>(l.ropes.size());
    // Centred on the rope count and drawn after the bar, so it shows where the two overlap.
    c.Box(left + i * step + 1, base - ropes * unit - 3, step - 2, 6, kRopes);
    if (!l.zeroGravityZones.empty()) c.Box(left + i * step + 1, base + 4, step - 2, 12, kZone);
  }
  c.Box(left, base, n * step, 2, kInk);
  c.Box(left, top, 2, most * unit, kInk);
  c.Box(left, 18, 24, 24, kPar);
  c.Text(left + 32, 20, "PAR", 4, kInk);
  c.Box(left + 150, 26, 24, 8, kRopes);
  c.Text(left + 182, 20, "ROPES", 4, kInk);
  c.Box(left + 330, 18, 24, 24, kZone);
  c.Text(left + 362, 20, "ZERO G", 4, kInk);
  c.Box(left + 530, 18, 24, 24, kHandMade);
  c.Text(left + 562, 20, "LEVELS 1-50", 4, kInk);
  c.Text(left + n * step / 2 - 40, base + 54, "LEVEL", 4, kInk);
  return c.Write(path, error);
}

bool DrawContactSheets(const std::vector<content::LevelData>& levels, const std::string& shots, int from, int to,
                       const std::string& prefix, std::string* error) {
  constexpr int kAcross = 6, kDown = 5, kShrink = 3, kLabel = 34;
  int sheet = 0;
  for (int first = from; first <= to; first += kAcross * kDown) {
    int cellW = 0, cellH = 0;
    std::vector<std::vector<unsigned char>> pictures;
    std::vector<std::pair<int, int>> sizes;
    // A full first pass, because the cell size is known only once the sheet's largest picture is.
    // The last sheet may hold fewer than 30.
    for (int level = first; level <= std::min(to, first + kAcross * kDown - 1); ++level) {
      char name[32];
      std::snprintf(name, sizeof name, "/level%02d.png", level);
      int w = 0, h = 0, channels = 0;
      // Asks for four channels whatever the file holds, as Paste steps four bytes a pixel.
      unsigned char* data = stbi_load((shots + name).c_str(), &w, &h, &channels, 4);
      if (!data) {
        if (error) *error = "cannot read " + shots + name;
        return false;
      }
      pictures.emplace_back(data, data + static_cast<size_t>(w * h * 4));
      sizes.emplace_back(w, h);
      stbi_image_free(data);
      cellW = std::max(cellW, w / kShrink);
      cellH = std::max(cellH, h / kShrink);
    }
    Canvas c(kAcross * (cellW + 8) + 8, kDown * (cellH + kLabel + 8) + 8, kPaper);
    for (size_t k = 0; k < pictures.size(); ++k) {
      const int level = first + static_cast<int>(k);
      // Fills row by row: with `from` 51, level 60 has k = 9 and lands in column 3, row 1, counted
      // from 0.
      const int x = 8 + static_cast<int>(k % kAcross) * (cellW + 8),
                y = 8 + static_cast<int>(k / kAcross) * (cellH + kLabel + 8);
      // Level numbers start at 1 and the list at 0; at() throws for a level outside the list.
      const content::LevelData& l = levels.at(static_cast<size_t>(level - 1));
      c.Text(x, y + 4, std::to_string(level) + " P" + std::to_string(l.par) + " R" + std::to_string(l.ropes.size()), 4,
             kInk);
      c.Paste(pictures[k].data(), sizes[k].first, sizes[k].second, kShrink, x, y + kLabel);
    }
    // Sheets are numbered from 1 whatever `from` is. When one fails, those already written stay on
    // disk.
    if (!c.Write(prefix + std::to_string(++sheet) + ".png", error)) return false;
  }
  return true;
}

}  // namespace tools
