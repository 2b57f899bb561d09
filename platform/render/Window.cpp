// SDL2 window and GL context; SDL events become the engine's one pointer, keys, pause and
// resume, and close requests.
#include "platform/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/render/Renderer.h"

namespace gfx {

namespace {
int g_contexts = 0;
unsigned g_generation = 0;

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// SDL video and the GL library start once and stay for the process: unloading the GL
// driver when the last window goes (as SDL does by default) tears down its allocations
// behind its back, which a leak checker reports at exit, and a next window would load it
// all again.
bool StartVideoOnce() {
  static bool started = false;
  if (started) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);  // a later attempt starts from scratch
    return false;
  }
  return started = true;
}
}  // namespace

bool Window::ContextAlive() { return g_contexts > 0; }
unsigned Window::ContextGeneration() { return g_generation; }

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  if (settings.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Signals belong to the process: SDL would turn SIGTERM and SIGINT into a close request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (!StartVideoOnce()) return fail("cannot start SDL video with OpenGL");
  std::unique_ptr<Window> w(new Window());
  w->settings_ = settings;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own targets
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                                settings.height, flags);
  if (!w->window_) return fail("cannot open the window");
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
    return fail("cannot create a GL 3.3 core context");
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  SDL_GL_SetSwapInterval(settings.vsync && !settings.headless ? 1 : 0);
  ++g_contexts;
  ++g_generation;
  w->SyncScreenSize();
  w->FindCopySubBuffer();
  return w;
}

Window::~Window() {
  if (context_) {
    --g_contexts;
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void Window::SyncScreenSize() {
  const glm::ivec2 d = drawableSize();
  if (d.x > 0 && d.y > 0) eng::Screen::SetSize(d.x, d.y);
}

glm::vec2 Window::PixelsFromWindow(glm::vec2 p) const { return WindowPointToPixels(p, windowSize(), drawableSize()); }

void Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(&e);
}

bool Window::WaitEvents(double seconds) {
  SDL_Event e;
  // Rounded up: a wait that ends before a timed pose is due steps for nothing, then waits a frame.
  if (!SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(std::ceil(seconds * 1000.0))))) return false;
  HandleEvent(&e);
  PumpEvents();
  return true;
}

void Window::HandleEvent(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  const glm::ivec2 ds = drawableSize();
  auto finger = [&](const SDL_TouchFingerEvent& f) { return glm::vec2(f.x * ds.x, (1.0f - f.y) * ds.y); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      eng::Input::Press(PixelsFromWindow({e.button.x, e.button.y}));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      eng::Input::Move(PixelsFromWindow({e.motion.x, e.motion.y}));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      eng::Input::Release(PixelsFromWindow({e.button.x, e.button.y}));
      break;
    case SDL_FINGERDOWN:
      if (touchId_ != -1) break;  // one pointer: later fingers are ignored
      touchId_ = static_cast<long long>(e.tfinger.fingerId);
      eng::Input::Press(finger(e.tfinger));
      break;
    case SDL_FINGERMOTION:
      if (static_cast<long long>(e.tfinger.fingerId) == touchId_) eng::Input::Move(finger(e.tfinger));
      break;
    case SDL_FINGERUP:
      if (static_cast<long long>(e.tfinger.fingerId) != touchId_) break;
      touchId_ = -1;
      eng::Input::Release(finger(e.tfinger));
      break;
    case SDL_KEYDOWN:
      if (!e.key.repeat) eng::Input::Key(KeyName(e.key.keysym.sym));
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreenSize();
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        if (Renderer* r = Renderer::Find()) r->RequestFrame();  // the window's picture was lost
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetPaused(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetPaused(false);
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) RequestClose();
      break;
    case SDL_QUIT: RequestClose(); break;
    default: break;
  }
}

void Window::RequestClose() {
  if (closeRequested_) return;  // a close and the quit that follows it are one request
  closeRequested_ = true;
  if (onCloseRequested) onCloseRequested();
}

// Looked up by name: the GLX entry points exist only where SDL drives X11 through GLX.
void Window::FindCopySubBuffer() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (settings_.headless || !driver || std::strcmp(driver, "x11") != 0) return;
  using CurrentDisplay = void* (*)();
  using CurrentDrawable = unsigned long (*)();
  using Extensions = const char* (*)(void* display, int screen);
  auto display = reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
  auto drawable = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
  auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  if (!display || !drawable || !extensions || !display()) return;
  const char* names = extensions(display(), 0);
  if (!names || !std::strstr(names, "GLX_MESA_copy_sub_buffer")) return;
  display_ = display();
  drawable_ = drawable();
  copySubBuffer_ = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
}

void Window::Swap(const std::vector<glm::ivec4>& areas) {
  const glm::ivec2 size = drawableSize();
  const bool whole = areas.empty() || std::any_of(areas.begin(), areas.end(), [&](const glm::ivec4& a) {
                       return a.x <= 0 && a.y <= 0 && a.z >= size.x && a.w >= size.y;
                     });
  if (whole || !copySubBuffer_) {
    SDL_GL_SwapWindow(window_);
    return;
  }
  for (const glm::ivec4& a : areas) copySubBuffer_(display_, drawable_, a.x, a.y, a.z - a.x, a.w - a.y);
}

}  // namespace gfx
