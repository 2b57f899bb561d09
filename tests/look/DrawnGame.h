// The look tests' ground: the whole game on a small headless frame, with the renderer and
// the UI installed as a window has them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include <glm/glm.hpp>

#include "platform/engine/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UISystem.h"
#include "tests/menus/MenusFixture.h"
#include "tests/support/Screenshots.h"

namespace look_test {

class DrawnGame : public menus_test::GameTest {
 protected:
  void SetUp() override { StartDrawn(); }
  /// Skips the test on a machine with no GL context: a caller goes on only if !IsSkipped().
  void StartDrawn(const gfx::RenderSettings& settings = {}, glm::ivec2 size = {270, 480}) {
    if (!test::SharedWindow()) GTEST_SKIP() << "no GL context on this machine";
    StartGame();
    eng::Screen::SetSize(size.x, size.y);  // a small frame: the same decisions, drawn sooner
    renderer = &gfx::Renderer::Install(settings);
    ui::UISystem::Get();
  }
  /// How far the frame on screen, drawn in parts, is from the same frame drawn whole: the
  /// largest difference in any channel of any pixel.
  int PartsFromWhole() {
    const gfx::Picture parts = renderer->Capture();
    renderer->RenderFrame();
    const gfx::Picture whole = renderer->Capture();
    if (parts.rgba.size() != whole.rgba.size()) return 255;
    int most = 0;
    for (std::size_t i = 0; i < parts.rgba.size(); ++i)
      most = std::max(most, std::abs(int{parts.rgba[i]} - int{whole.rgba[i]}));
    return most;
  }
  gfx::Renderer* renderer = nullptr;
};

}  // namespace look_test
