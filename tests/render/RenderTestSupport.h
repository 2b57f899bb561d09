// One headless window for the whole test program (a real GL context through SDL's offscreen
// driver) and a fresh engine with the renderer installed per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestDriver.h"

namespace rtest {

using test::SharedWindow;

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SharedWindow()) GTEST_SKIP() << "no GL context on this machine";
    eng::Input::Reset();
    eng::Screen::SetSize(540, 960);
    renderer = &gfx::Renderer::Install();
    ASSERT_TRUE(renderer->ready());
  }
  glm::u8vec4 PixelAt(const gfx::Picture& p, glm::vec2 screen) const {
    return p.At(static_cast<int>(screen.x), p.height - 1 - static_cast<int>(screen.y));
  }
  test::TestDriver driver;
  gfx::Renderer* renderer = nullptr;
};

/// A RenderTest for programs that also run under ThreadSanitizer: painting needs the GL
/// driver, which is not built for it and trips it from its own threads, so there it skips.
class PictureTest : public RenderTest {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the GL driver is not instrumented for ThreadSanitizer";
#endif
    RenderTest::SetUp();
  }
};

}  // namespace rtest
