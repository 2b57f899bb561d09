// The game window and its GL 3.3 core context (SDL2 + libepoxy). Headless uses SDL's
// offscreen driver, a real GL context without a display, so the same GL code runs in tests.
// The browser build implements the same class on the page's canvas (WindowWeb.cpp).
// Pumping events feeds the one pointer of eng::Input and keeps eng::Screen's size current.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct SDL_Window;

namespace gfx {

/// A window point (window units, top-left origin) as a frame pixel (bottom-left origin).
/// On a high-DPI screen the drawable has more pixels than the window has units.
glm::vec2 WindowPointToPixels(glm::vec2 point, glm::ivec2 windowSize, glm::ivec2 drawableSize);

struct WindowSettings {
  int width = 540;        ///< window points
  int height = 960;       ///< window points
  bool headless = false;  ///< SDL offscreen driver: no display needed
  bool resizable = true;
  bool vsync = true;
  std::string title = "Loose Ends";
};

class Window {
 public:
  /// Opens the window and makes its context current; null with `error` filled on failure.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Moves pending SDL events into eng::Input (pixels, bottom-left origin), reports focus
  /// changes to the current engine as application pause/resume, and a close request to
  /// onCloseRequested (the app decides whether to quit).
  void PumpEvents();
  /// Waits up to `seconds` for an event, then pumps every pending one; true if any came.
  bool WaitEvents(double seconds);
  /// Shows the drawn frame: swaps buffers, or, when `areas` (x0, y0, x1, y1, rows from the
  /// bottom) leave some of the window as it is and the window can keep its picture, copies
  /// just those areas to the screen.
  void Swap(const std::vector<glm::ivec4>& areas = {});
  /// The window keeps what it shows between frames, so a frame may be shown area by area
  /// (X11 with GLX_MESA_copy_sub_buffer: Mesa's drivers, software GL included).
#ifdef __EMSCRIPTEN__
  bool swapsParts() const { return true; }  // the page's canvas keeps its pixels (WindowWeb.cpp)
#else
  bool swapsParts() const { return copySubBuffer_ != nullptr; }
#endif

  std::function<void()> onCloseRequested;
  bool closeRequested() const { return closeRequested_; }
  void ClearCloseRequest() { closeRequested_ = false; }

  /// Drawable size in pixels (larger than the window size on high-DPI screens).
  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;
  /// A point in window units (top-left origin, as SDL and scripts give them) in frame pixels.
  glm::vec2 PixelsFromWindow(glm::vec2 windowPoint) const;
  bool headless() const { return settings_.headless; }
  SDL_Window* sdl() const { return window_; }

  /// True while some Window's GL context is alive in this process.
  static bool ContextAlive();
  /// Changes with every context created, so GPU copies made by an older one are rebuilt.
  static unsigned ContextGeneration();

 private:
  Window() = default;
  void HandleEvent(const void* sdlEvent);
  void SyncScreenSize();
  void SetPaused(bool paused);
  void RequestClose();
  void FindCopySubBuffer();

  WindowSettings settings_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool closeRequested_ = false;
  bool mouseDown_ = false;
  bool paused_ = false;     // focus lost and not yet regained
  long long touchId_ = -1;  // the finger that drives the pointer
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
  CopySubBuffer copySubBuffer_ = nullptr;
  void* display_ = nullptr;
  unsigned long drawable_ = 0;
};

}  // namespace gfx
