// Inside the audio system: one OpenAL device and context (a real output or a loopback),
// the buffers uploaded to it, and a Voice, the play state of one source.
#pragma once

#include "platform/audio/Al.h"

#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

namespace audio {

class Device {
 public:
  /// A device of the kind asked for, or null when it cannot be opened.
  static std::shared_ptr<Device> Open(Output kind, int loopbackRate);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  void MakeCurrent();
  bool loopback() const { return render_ != nullptr; }
  int rate() const { return rate_; }
  int channels() const { return channels_; }
  /// Loopback only: renders `frames` frames of interleaved float samples into `out`.
  void Render(float* out, int frames);
  /// The buffer holding `clip`, uploaded on first use.
  ALuint BufferFor(const ClipPtr& clip);

 private:
  Device() = default;
  void SweepBuffers();

  struct Uploaded {
    std::weak_ptr<const AudioClip> clip;
    ALuint id;
  };
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  using RenderFn = void(ALC_APIENTRY*)(ALCdevice*, ALCvoid*, ALCsizei);
  RenderFn render_ = nullptr;
  int rate_ = 0;
  int channels_ = 1;
  std::map<const AudioClip*, Uploaded> buffers_;
};

/// The play state of one source: kept without a device, mirrored on one when present.
class Voice {
 public:
  ~Voice() { Detach(); }
  void Attach(std::shared_ptr<Device> device);
  void Detach();

  ClipPtr clip;           // the clip last started
  bool playing = false;   // started, not finished or stopped
  bool held = false;      // paused by the listener
  double position = 0.0;  // s into the clip
  std::shared_ptr<Device> device;
  ALuint source = 0;
};

}  // namespace audio
