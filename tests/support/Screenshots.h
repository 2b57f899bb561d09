// Pictures in tests: one headless GL window (a real context through SDL's offscreen driver)
// for the whole test program. LookReference.h holds a drawn screen to its reference picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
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

}  // namespace test
