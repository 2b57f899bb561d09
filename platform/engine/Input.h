// One pointer (mouse or touch) and a few keys. Screen coordinates are pixels from the
// bottom-left corner of the window, y up. Events queue up and are applied one state change
// per frame, so a press and release in one frame still give a press frame and a release frame.
#pragma once

#include <deque>
#include <set>
#include <string>

#include <glm/glm.hpp>

namespace eng {

struct InputEvent {
  enum class Kind { Press, Move, Release, Key } kind;
  glm::vec2 position{0.0f};  ///< screen pixels, bottom-left origin
  std::string key;           ///< for Key: "escape", "f1", ...
};

class Input {
 public:
  static void Queue(const InputEvent& e);
  static void Press(glm::vec2 p) { Queue({InputEvent::Kind::Press, p, {}}); }
  static void Move(glm::vec2 p) { Queue({InputEvent::Kind::Move, p, {}}); }
  static void Release(glm::vec2 p) { Queue({InputEvent::Kind::Release, p, {}}); }
  static void Key(const std::string& name) { Queue({InputEvent::Kind::Key, {}, name}); }

  /// Called by the engine at the start of each frame.
  static void BeginFrame();
  static void Reset();

  static glm::vec2 pointerPosition();
  static bool pointerHeld();
  static bool pointerPressedThisFrame();
  static bool pointerReleasedThisFrame();
  static bool GetKeyDown(const std::string& name);

  /// The UI claims a press that lands on it, for the whole press, so the 3D scene below
  /// never sees it. Cleared when the next press begins.
  static void ClaimPointer();
  static bool pointerClaimed();
  /// An overlay above the whole game (a full-screen ad, a banner) takes the press: it is
  /// claimed, and the UI drops a button it holds, so nothing of the press, its release
  /// included, reaches the game. Cleared when the next press begins.
  static void CapturePointer();
  static bool pointerCaptured();
};

class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int w, int h);
  /// Screen pixels per CSS pixel (the browser's device pixel ratio); 0 where the platform
  /// does not say, as on the desktop.
  static float pixelRatio();
  static void SetPixelRatio(float ratio);
};

}  // namespace eng
