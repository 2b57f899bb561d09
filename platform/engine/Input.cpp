/*
 * Buffers pointer and key events and turns them into per-frame state that the rest of the program
 * polls. Queue only appends; BeginFrame drains the queue into the one InputState behind S(), and
 * the getters read what it left. Pressed, released and key flags last until the next BeginFrame,
 * so it must run once per frame before they are read.
 */
#include "platform/engine/Input.h"

namespace eng {

namespace {
struct InputState {
  std::deque<InputEvent> queue;
  glm::vec2 position{0.0f};
  bool held = false, pressed = false, released = false, claimed = false, captured = false;
  std::set<std::string> keys;
  int width = 540, height = 960;
  float pixelRatio = 0;
};
InputState& S() {
  static InputState s;
  return s;
}
}  // namespace

void Input::Queue(const InputEvent& e) { S().queue.push_back(e); }

void Input::BeginFrame() {
  InputState& s = S();
  s.pressed = s.released = false;
  s.keys.clear();
  while (!s.queue.empty()) {
    const InputEvent e = s.queue.front();
    const bool transition = e.kind == InputEvent::Kind::Press || e.kind == InputEvent::Kind::Release;
    // Breaking before the pop leaves this event, and all behind it, for the next frame. With
    // Press, Move, Release queued, one frame takes the first two and the next takes Release.
    if (transition && (s.pressed || s.released)) break;  // one change of state per frame
    s.queue.pop_front();
    switch (e.kind) {
      case InputEvent::Kind::Press:
        s.position = e.position;
        // A second press while held only moves the pointer, so a claim on the current press
        // survives.
        if (!s.held) {
          s.pressed = true;
          s.claimed = s.captured = false;
        }
        s.held = true;
        break;
      case InputEvent::Kind::Move: s.position = e.position; break;
      case InputEvent::Kind::Release:
        s.position = e.position;
        if (s.held) s.released = true;
        s.held = false;
        break;
      case InputEvent::Kind::Key: s.keys.insert(e.key); break;
    }
  }
}

void Input::Reset() {
  const int w = S().width, h = S().height;
  const float ratio = S().pixelRatio;
  // Drops queued events too; the window's size and ratio outlive the reset.
  S() = InputState{};
  S().width = w;
  S().height = h;
  S().pixelRatio = ratio;
}

glm::vec2 Input::pointerPosition() { return S().position; }
bool Input::pointerHeld() { return S().held; }
bool Input::pointerPressedThisFrame() { return S().pressed; }
bool Input::pointerReleasedThisFrame() { return S().released; }
bool Input::GetKeyDown(const std::string& name) { return S().keys.count(name) > 0; }

void Input::ClaimPointer() { S().claimed = true; }
bool Input::pointerClaimed() { return S().claimed; }
void Input::CapturePointer() { S().claimed = S().captured = true; }
bool Input::pointerCaptured() { return S().captured; }

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
void Screen::SetSize(int w, int h) {
  S().width = w;
  S().height = h;
}
float Screen::pixelRatio() { return S().pixelRatio; }
// A negative or NaN ratio fails the comparison and becomes 0.
void Screen::SetPixelRatio(float ratio) { S().pixelRatio = ratio > 0 ? ratio : 0; }

}  // namespace eng
