// The audio backend, one per engine (a service): OpenAL Soft on the default device, a
// loopback device whose mix is kept for reading back (tests), or no device at all. Sources
// keep their settings and their play state in every mode; with no device they are silent.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace audio {

class AudioSource;
class Device;
class Voice;

/// One Play call, as scenario tests read it back.
struct PlayEvent {
  long frame = 0;
  std::string clip;    ///< the clip's name
  std::string object;  ///< the source's object
  float pitch = 1.0f;
  float gain = 1.0f;  ///< heard loudness at the start: 0 when muted or silenced by the listener
  bool held = false;  ///< started under the listener pause
};

enum class Output {
  Auto,      ///< the default device if one opens, else None
  Device,    ///< the default device (ALSOFT_DRIVERS=null gives a silent one)
  Loopback,  ///< ALC_SOFT_loopback: the mix is rendered each frame into a buffer
  None,      ///< no OpenAL at all
};

struct AudioSettings {
  Output output = Output::Auto;
  int loopbackRate = 48000;    ///< Hz, the loopback mix rate
  double keepSeconds = 120.0;  ///< s of loopback mix kept for reading back (oldest dropped)
};

class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The current engine's audio system.
  static AudioSystem& Get();
  /// Settings used by audio systems that open without an explicit Open (e.g. the app's
  /// --headless choice). Process-wide.
  static void SetDefaults(const AudioSettings& settings);

  /// (Re)opens the backend. Sources keep their settings; those playing carry on from where
  /// they were.
  void Open(const AudioSettings& settings);
  /// Opens the backend with the defaults now, unless it is open (the first Play does it
  /// otherwise): opening a device can take a while, which a start-up may want apart. In a
  /// browser the device waits for the player's first touch of the page (the browser keeps
  /// the sound still until then); sources play silently meanwhile and are heard from where
  /// they have got to once it opens.
  void EnsureOpen();
  /// What actually opened (Auto resolves to Device or None).
  Output output() const;

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float v);
  bool listenerPause() const { return listenerPause_; }
  void SetListenerPause(bool p) { listenerPause_ = p; }

  /// Every Play since Open or ClearPlayed, oldest first (the newest 1000 are kept).
  const std::deque<PlayEvent>& played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

  // --- loopback read-back ------------------------------------------------------------
  int mixRate() const;
  /// Mono frames rendered since Open.
  int64_t mixFrames() const { return mixEnd_; }
  /// The mono mix between two frame counts (clamped to what is kept).
  std::vector<float> Mix(int64_t from, int64_t to) const;
  /// Renders `seconds` more of the mix now (the frame hook does this every frame).
  void Render(double seconds);

  /// Applies every source's settings to the backend and advances play clocks. Runs in
  /// the Render phase; exposed for tests.
  void Sync(double unscaledDt);

 private:
  friend class AudioSource;
  void Register(AudioSource* s);
  std::vector<AudioSource*> LiveSources();
  void OpenOnceThePageMaySound();
  void Start(AudioSource& s);
  void Stop(AudioSource& s);
  void Resume(AudioSource& s);
  void Apply(const AudioSource& s);
  void SyncOne(AudioSource& s, double dt);
  void AdvanceClock(AudioSource& s, double dt);
  bool HeldByListener(const AudioSource& s) const;
  bool Holds(const AudioSource& s) const;  // by the listener, or by a pitch of 0
  float GainOf(const AudioSource& s) const;
  void Note(const AudioSource& s);

  eng::Engine& engine_;
  eng::Engine::HookId hook_ = 0;
  AudioSettings settings_;
  bool opened_ = false;
  bool waitingForPage_ = false;
  std::shared_ptr<Device> device_;
  std::vector<eng::Ref<AudioSource>> sources_;  // every source that has played
  float listenerVolume_ = 1.0f;
  bool listenerPause_ = false;
  double renderCarry_ = 0.0;
  std::deque<PlayEvent> played_;
  std::vector<float> mix_;  // ring of kept frames
  int64_t mixEnd_ = 0;
};

}  // namespace audio
