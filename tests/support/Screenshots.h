// Pictures in tests: one headless GL window (a real context through SDL's offscreen driver)
// for the whole test program, and a frame written as a PNG next to the test program (or into
// $LE_SHOTS) for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UISystem.h"

namespace test {

/// Null when the machine has no GL context. Kept open until the process ends: closing it
/// unloads the GL driver, whose few remaining blocks the leak checker would then report from
/// an unknown module.
inline gfx::Window* SharedWindow() {
  static gfx::Window* window = [] {
    gfx::WindowSettings s;
    s.headless = true;
    std::string error;
    auto w = gfx::Window::Open(s, &error);
    if (!w) std::fprintf(stderr, "no GL context: %s\n", error.c_str());
    return w.release();
  }();
  return window;
}

/// Draws one frame with `frame`, writes it as `name`.png and returns how many distinct
/// colours it holds. The renderer comes with the first picture, so the frames before it can
/// run undrawn (drawing is the slow part).
inline size_t Shoot(const std::string& name, const std::function<void()>& frame) {
  if (!gfx::Renderer::Find()) {
    gfx::Renderer::Install();
    ui::UISystem::Get();  // hands the UI's painting to the new renderer
  }
  frame();
  const char* dir = std::getenv("LE_SHOTS");
  const std::string path = std::string(dir ? dir : ".") + "/" + name + ".png";
  std::string error;
  EXPECT_TRUE(gfx::Renderer::Find()->Screenshot(path, &error)) << error;
  const gfx::Picture p = gfx::Renderer::Find()->Capture();
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4 * 7)
    colours.insert(p.rgba[i] << 16 | p.rgba[i + 1] << 8 | p.rgba[i + 2]);
  return colours.size();
}

}  // namespace test
