// SDL events through the window: mouse and touch become the one pointer in bottom-left
// pixels, focus reaches components as pause/resume, and a close is only a request.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "platform/engine/Input.h"
#include "platform/ui/Build.h"
#include "tests/render/RenderTestSupport.h"

namespace {

// Pushes made-up SDL events, lets the shared window translate them, and checks what the engine
// sees afterwards. The fixture's helpers build the events, and Step pumps the window and then runs
// one engine frame, so a pushed event has no effect until Step. PauseRecorder keeps the pause
// notices it gets in order, so repeats would show. The window outlives each test, so a test that
// changes its size or its close handler puts them back before it ends. The last test needs no
// window and checks the point conversion alone.
struct PauseRecorder : eng::Component {
  std::vector<bool> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class WindowEvents : public rtest::RenderTest {
 protected:
  gfx::Window& window() { return *rtest::SharedWindow(); }
  // SDL_PushEvent returns 1 for a queued event, 0 for a filtered one and a negative number on
  // failure. A failed ASSERT leaves Push but not the test that called it.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window().sdl());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window().sdl());
    e.window.event = what;
    Push(e);
  }
  void Step() {
    window().PumpEvents();
    driver.Frame();
  }
};

TEST_F(WindowEvents, MouseBecomesThePointerFromTheBottomLeft) {
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  Step();
  EXPECT_TRUE(eng::Input::pointerPressedThisFrame());
  // SDL counts y down from the top and the pointer counts up from the bottom: on a 960-pixel frame
  // 20 becomes 940, and the release at 900 becomes 60.
  EXPECT_EQ(eng::Input::pointerPosition(), glm::vec2(10, 940));
  Mouse(SDL_MOUSEBUTTONUP, 30, 900);
  Step();
  EXPECT_TRUE(eng::Input::pointerReleasedThisFrame());
  EXPECT_EQ(eng::Input::pointerPosition(), glm::vec2(30, 60));
}

TEST_F(WindowEvents, FirstFingerDrivesThePointerOthersAreIgnored) {
  // Finger coordinates are fractions of the window from its top-left corner: 0.5 × 540 = 270 and
  // 960 - 0.25 × 960 = 720. Finger 8 comes and goes in the same pump, so following it would move
  // or release the pointer.
  Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
  Finger(SDL_FINGERUP, 8, 0.9f, 0.9f);
  Step();
  EXPECT_TRUE(eng::Input::pointerPressedThisFrame());
  EXPECT_EQ(eng::Input::pointerPosition(), glm::vec2(270, 720));
  Step();
  EXPECT_TRUE(eng::Input::pointerHeld()) << "the second finger's lift does not end the press";
  Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  Step();
  EXPECT_TRUE(eng::Input::pointerReleasedThisFrame());
}

TEST_F(WindowEvents, FocusChangesPauseAndResumeOnce) {
  auto* rec = eng::GameObject::Create("rec")->AddComponent<PauseRecorder>();
  driver.Frame();                             // pause notices go to started components
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // already running: not a resume
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  Step();
  EXPECT_EQ(rec->calls, (std::vector<bool>{true, false}));
}

TEST_F(WindowEvents, CloseIsReportedNotCarriedOut) {
  int requests = 0;
  window().onCloseRequested = [&] { ++requests; };
  WindowEvent(SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  Step();
  EXPECT_EQ(requests, 1) << "a close and its quit are one request";
  EXPECT_TRUE(window().closeRequested());
  // Flag and handler live in the shared window, and the handler refers to a local of this test, so
  // both are cleared before returning.
  window().ClearCloseRequest();
  window().onCloseRequested = nullptr;
  EXPECT_NE(window().sdl(), nullptr);
}

TEST_F(WindowEvents, ResizingChangesTheFrameAndTheCanvasScale) {
  ui::Node canvas = ui::MakeCanvas("HUD");
  ui::Node bar = canvas.AddPanel("Bar", ui::Hex(0x202020), 0).Place(ui::Anchor::StretchTop, {0, 0}, {0, 192});
  SDL_SetWindowSize(window().sdl(), 360, 640);
  Step();
  EXPECT_EQ(eng::Screen::width(), 360);
  EXPECT_EQ(eng::Screen::height(), 640);
  const gfx::Picture p = renderer->Capture();
  EXPECT_EQ(p.width, 360);
  EXPECT_EQ(p.height, 640);
  // The scale of 1/3 turns the bar's 192 units into 64 pixels, which is a tenth of 640.
  EXPECT_NEAR(canvas.Get<ui::Canvas>()->scaleFactor(), 1.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(bar.rect()->screenRect().size.y, 64.0f, 0.01f) << "a tenth of the reference height stays a tenth";
  // Picture rows count from the top, so row 60 is inside the 64-pixel bar, whose red of 0x20 is
  // 32.
  EXPECT_LT(p.At(180, 60).r, 40) << "the bar is drawn at the new size";
  // The fixture's SetUp resets the engine's screen size but not the window's, so later tests rely
  // on this.
  SDL_SetWindowSize(window().sdl(), 540, 960);
  Step();
  EXPECT_EQ(renderer->Capture().width, 540);
}

// point and window are in window units with y down; drawable and pixels are in frame pixels, with
// pixels measured up from the bottom.
struct PointCase {
  const char* name;
  glm::vec2 point;
  glm::ivec2 window, drawable;
  glm::vec2 pixels;
};

TEST(WindowPoints, BecomeBottomLeftFramePixelsAtAnyDensity) {
  // Each axis scales by drawable / window, then y is taken from the drawable's height: {10, 20} at
  // double density gives 20 and 1920 - 40 = 1880. A window of size zero must count as scale 1
  // instead of dividing by zero, hence 0 - 5 = -5.
  const PointCase cases[] = {
      {"same density", {10, 20}, {540, 960}, {540, 960}, {10, 940}},
      {"double density", {10, 20}, {540, 960}, {1080, 1920}, {20, 1880}},
      {"one and a half", {540, 0}, {540, 960}, {810, 1440}, {810, 1440}},
      {"bottom-left corner", {0, 960}, {540, 960}, {1080, 1920}, {0, 0}},
      {"window not sized yet", {5, 5}, {0, 0}, {0, 0}, {5, -5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec2 got = gfx::WindowPointToPixels(c.point, c.window, c.drawable);
    EXPECT_NEAR(got.x, c.pixels.x, 1e-4f);
    EXPECT_NEAR(got.y, c.pixels.y, 1e-4f);
  }
}

}  // namespace
