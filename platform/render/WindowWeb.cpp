// The browser's window: the page's canvas and a WebGL2 context, through emscripten's html5
// API. The canvas fills the page; its drawing buffer has a pixel for every device pixel,
// so the game is sharp at any device pixel ratio. Touch, mouse, keys, focus and page
// visibility are queued by the browser's event callbacks and applied in PumpEvents, as the
// desktop applies SDL's. The first finger drives the pointer.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/render/Gl.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace gfx {

namespace {
constexpr const char* kCanvas = "#canvas";
int g_contexts = 0;
unsigned g_generation = 0;

// What the browser's callbacks saw, in CSS pixels of the canvas (top-left origin).
struct WebEvent {
  enum class Kind { Press, Move, Release, Key, Resize, Focus, Blur, Hidden, Shown } kind;
  glm::vec2 css{0.0f};
  std::string key;
};
std::deque<WebEvent> g_events;
long g_finger = -1;  // the touch that drives the pointer
bool g_mouseDown = false;
bool g_blurred = false, g_hidden = false;  // the game is paused while either holds

void Push(WebEvent e) { g_events.push_back(std::move(e)); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const glm::vec2 at(static_cast<float>(t.targetX), static_cast<float>(t.targetY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (g_finger != -1) continue;  // one pointer: later fingers are ignored
      g_finger = t.identifier;
      Push({WebEvent::Kind::Press, at, {}});
    } else if (t.identifier == g_finger) {
      const bool ended = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
      Push({ended ? WebEvent::Kind::Release : WebEvent::Kind::Move, at, {}});
      if (ended) g_finger = -1;
    }
  }
  // No scrolling, zooming, or mouse events made up from the touch; a cancel cannot be
  // prevented, and the browser complains when asked to.
  return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  const glm::vec2 at(static_cast<float>(e->targetX), static_cast<float>(e->targetY));
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    if (e->button != 0) return EM_FALSE;
    g_mouseDown = true;
    Push({WebEvent::Kind::Press, at, {}});
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    Push({WebEvent::Kind::Move, at, {}});
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    if (e->button != 0 || !g_mouseDown) return EM_FALSE;
    g_mouseDown = false;
    Push({WebEvent::Kind::Release, at, {}});
  }
  return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void*) {
  if (e->repeat) return EM_FALSE;
  std::string name = e->key;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  Push({WebEvent::Kind::Key, {}, name});
  return EM_FALSE;  // the browser's own keys (reload, zoom, developer tools) keep working
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
  Push({WebEvent::Kind::Resize, {}, {}});
  return EM_FALSE;
}

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void*) {
  Push({WebEvent::Kind::Resize, {}, {}});
  return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
  Push({type == EMSCRIPTEN_EVENT_BLUR ? WebEvent::Kind::Blur : WebEvent::Kind::Focus, {}, {}});
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  Push({e->hidden ? WebEvent::Kind::Hidden : WebEvent::Kind::Shown, {}, {}});
  return EM_FALSE;
}

void Listen() {
  const char* w = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(w, nullptr, EM_TRUE, OnMouse);  // a release off the canvas too
  emscripten_set_keydown_callback(w, nullptr, EM_TRUE, OnKey);
  emscripten_set_resize_callback(w, nullptr, EM_TRUE, OnResize);
  emscripten_set_orientationchange_callback(nullptr, EM_TRUE, OnOrientation);
  emscripten_set_focus_callback(w, nullptr, EM_TRUE, OnFocus);
  emscripten_set_blur_callback(w, nullptr, EM_TRUE, OnFocus);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
}

// Resolves at the next animation frame, or at once on an event that pauses or resumes
// the game: a hidden page gets no animation frames, yet its pause must be heard.
// clang-format off
EM_ASYNC_JS(void, WaitForNextFrame, (), {
  await new Promise((resolve) => {
    const events = ["visibilitychange", "blur", "focus", "pagehide"];
    const done = () => {
      events.forEach((e) => window.removeEventListener(e, done, true));
      resolve();
    };
    events.forEach((e) => window.addEventListener(e, done, true));
    requestAnimationFrame(done);
  });
});
// clang-format on

// For the page's tests: when the first drawn frame was handed to the browser.
// clang-format off
EM_JS(void, MarkFrameShown, (), {
  if (!Module.leFirstFrameAt) Module.leFirstFrameAt = performance.now();
});
// clang-format on

bool g_yielded = false;                 // the loop gave the browser a turn since the last PumpEvents
constexpr double kFrameJitter = 0.004;  // s

void Yield() {
  WaitForNextFrame();
  g_yielded = true;
}

// The canvas fills the page (the page's style sizes it); its buffer gets device pixels.
glm::ivec2 FitCanvasToPage() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  int curW = 0, curH = 0;
  emscripten_get_canvas_element_size(kCanvas, &curW, &curH);
  if (curW != w || curH != h) emscripten_set_canvas_element_size(kCanvas, w, h);
  return {w, h};
}
}  // namespace

bool Window::ContextAlive() { return g_contexts > 0; }
unsigned Window::ContextGeneration() { return g_generation; }

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
  std::unique_ptr<Window> w(new Window());
  w->settings_ = settings;
  FitCanvasToPage();
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_FALSE;  // the renderer draws into its own targets
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;
  // Kept between frames: a frame copies only its changed areas to the canvas (a whole copy
  // of a phone-sized canvas costs software WebGL more than a frame's drawing).
  attrs.preserveDrawingBuffer = EM_TRUE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attrs);
  if (context <= 0) {
    if (error) *error = "this browser cannot give the page a WebGL2 context";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  // Only the extensions the renderer draws with (the backdrop's float colour targets): the
  // build does not enable every one the browser has, which cost a slow phone's start-up.
  emscripten_webgl_enable_extension(context, "EXT_color_buffer_float");
  emscripten_webgl_enable_extension(context, "EXT_color_buffer_half_float");
  w->context_ = reinterpret_cast<void*>(static_cast<intptr_t>(context));
  ++g_contexts;
  ++g_generation;
  Listen();
  w->SyncScreenSize();
  return w;
}

Window::~Window() {
  if (!context_) return;
  --g_contexts;
  emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<intptr_t>(context_)));
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  double w = 0, h = 0;
  emscripten_get_element_css_size(kCanvas, &w, &h);
  return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

void Window::SyncScreenSize() {
  const glm::ivec2 d = FitCanvasToPage();
  eng::Screen::SetSize(d.x, d.y);
  eng::Screen::SetPixelRatio(static_cast<float>(emscripten_get_device_pixel_ratio()));
}

glm::vec2 Window::PixelsFromWindow(glm::vec2 p) const {
  // CSS sizes are fractional at most device pixel ratios: scale by the exact ones.
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  const glm::ivec2 d = drawableSize();
  const float sx = cssW > 0 ? static_cast<float>(d.x / cssW) : 1.0f;
  const float sy = cssH > 0 ? static_cast<float>(d.y / cssH) : 1.0f;
  return {p.x * sx, (static_cast<float>(cssH) - p.y) * sy};
}

void Window::PumpEvents() {
  // Every turn of the frame loop gives the browser one: a frame that drew nothing and had
  // no time to wait would otherwise run the next at once, and the page would freeze.
  if (!g_yielded) WaitForNextFrame();
  g_yielded = false;
  std::deque<WebEvent> events;
  events.swap(g_events);
  for (const WebEvent& e : events) HandleEvent(&e);
  SetPaused(g_blurred || g_hidden);
}

bool Window::WaitEvents(double seconds) {
  // A step that showed its frame has waited for the display already: what is left of its
  // interval is the animation frame's jitter, and another turn would halve the frame rate.
  if (g_yielded && seconds < kFrameJitter) return !g_events.empty();
  // The page's loop never blocks: an idle game waits for the next animation frame.
  Yield();
  const bool any = !g_events.empty();
  PumpEvents();
  g_yielded = true;  // the loop's next PumpEvents goes on at once
  return any;
}

void Window::HandleEvent(const void* raw) {
  const WebEvent& e = *static_cast<const WebEvent*>(raw);
  switch (e.kind) {
    case WebEvent::Kind::Press: eng::Input::Press(PixelsFromWindow(e.css)); break;
    case WebEvent::Kind::Move: eng::Input::Move(PixelsFromWindow(e.css)); break;
    case WebEvent::Kind::Release: eng::Input::Release(PixelsFromWindow(e.css)); break;
    case WebEvent::Kind::Key: eng::Input::Key(e.key); break;
    case WebEvent::Kind::Resize: SyncScreenSize(); break;
    case WebEvent::Kind::Blur: g_blurred = true; break;
    case WebEvent::Kind::Focus: g_blurred = false; break;
    case WebEvent::Kind::Hidden: g_hidden = true; break;
    case WebEvent::Kind::Shown:
      g_hidden = false;
      if (Renderer* r = Renderer::Find()) r->RequestFrame();  // in case the browser dropped the canvas's pixels
      break;
  }
}

void Window::RequestClose() {
  // A page is closed by the browser, never asked: the save is already flushed by then.
  closeRequested_ = true;
  if (onCloseRequested) onCloseRequested();
}

void Window::Swap(const std::vector<glm::ivec4>&) {
  // The frame is shown when control returns to the browser; the loop resumes with the
  // next animation frame, so the game runs at the display's rate and stops with the page.
  MarkFrameShown();
  Yield();
}

}  // namespace gfx
