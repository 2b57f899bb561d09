// What several benchmarks share: the shipped content and its heaviest level (built with
// LE_SOURCE_CONTENT_DIR defined), and one headless GL context for the ones that draw.
#pragma once

#include <memory>
#include <string>

#include "content/Content.h"
#include "platform/render/Window.h"

namespace bench {

#ifdef LE_SOURCE_CONTENT_DIR
inline const content::Content& Shipped() {
  static const content::Content c = content::LoadContent(LE_SOURCE_CONTENT_DIR);
  return c;
}

/// The layout with the most rope particles.
inline int Heaviest() {
  int best = 0, most = -1;
  for (size_t i = 0; i < Shipped().levels.size(); ++i) {
    int n = 0;
    for (const auto& r : Shipped().levels[i].ropes) n += r.particles;
    if (n > most) most = n, best = static_cast<int>(i);
  }
  return best;
}
#endif

/// One headless GL context for the program, or null with the reason in `error`.
inline gfx::Window* Window(std::string& error) {
  static std::string reason;
  static std::unique_ptr<gfx::Window> window = [] {
    gfx::WindowSettings s;
    s.headless = true;
    return gfx::Window::Open(s, &reason);
  }();
  error = reason;
  return window.get();
}

}  // namespace bench
