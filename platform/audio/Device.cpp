// Device and Voice: opening OpenAL (default device or ALC_SOFT_loopback), buffer uploads.
#include "platform/audio/Device.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace audio {

namespace {

using LoopbackOpenFn = ALCdevice*(ALC_APIENTRY*)(const ALCchar*);
using FormatSupportedFn = ALCboolean(ALC_APIENTRY*)(ALCdevice*, ALCsizei, ALCenum, ALCenum);

// Opens an OpenAL device with its context, uploads clips to it as 16-bit mono buffers and gives
// each attached Voice a source on it. OpenAL calls act on the current context, so the code makes
// its own current before using sources or buffers. Voices share ownership of the device, and
// Detach deletes the source before letting the device go.
template <class Fn>
Fn AlcProc(const char* name) {
  return reinterpret_cast<Fn>(alcGetProcAddress(nullptr, name));
}

}  // namespace

std::shared_ptr<Device> Device::Open(Output kind, int loopbackRate) {
  // Held from the start, so each early return below runs the destructor, which copes with a
  // missing context or device.
  std::shared_ptr<Device> d(new Device());
  if (kind == Output::Loopback) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = AlcProc<LoopbackOpenFn>("alcLoopbackOpenDeviceSOFT");
    auto supported = AlcProc<FormatSupportedFn>("alcIsRenderFormatSupportedSOFT");
    d->render_ = AlcProc<RenderFn>("alcRenderSamplesSOFT");
    if (!open || !supported || !d->render_) return nullptr;
    d->device_ = open(nullptr);
    if (!d->device_) return nullptr;
    d->rate_ = std::max(8000, loopbackRate);
    // Mono is preferred; otherwise the mix is stereo, and Render's caller must size its buffer by
    // channels().
    d->channels_ = supported(d->device_, d->rate_, ALC_MONO_SOFT, ALC_FLOAT_SOFT) ? 1 : 2;
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            d->channels_ == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            d->rate_,
                            0};
    d->context_ = alcCreateContext(d->device_, attrs);
  } else {
    d->device_ = alcOpenDevice(nullptr);
    if (!d->device_) return nullptr;
    d->context_ = alcCreateContext(d->device_, nullptr);
    ALCint rate = 0;
    alcGetIntegerv(d->device_, ALC_FREQUENCY, 1, &rate);
    d->rate_ = rate;
  }
  if (!d->context_) return nullptr;  // the destructor closes the device
  d->MakeCurrent();
  alDistanceModel(AL_NONE);  // every sound is heard as recorded, wherever it sits
  return d;
}

Device::~Device() {
  if (context_) {
    MakeCurrent();
    // Deleting buffers needs this context current, and the device is closed only after its context
    // is destroyed.
    for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
}

void Device::MakeCurrent() {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void Device::Render(float* out, int frames) {
  if (!render_) return;
  MakeCurrent();
  render_(device_, out, frames);
}

ALuint Device::BufferFor(const ClipPtr& clip) {
  MakeCurrent();
  auto it = buffers_.find(clip.get());
  // The key is a bare address, which a new clip may reuse after an old one dies. The expired weak
  // pointer exposes that, and the sweep drops the stale buffer before a fresh upload.
  if (it != buffers_.end() && !it->second.clip.expired()) return it->second.id;
  SweepBuffers();
  std::vector<int16_t> pcm(clip->data().size());
  // Clamping comes before scaling so that 1.5 becomes 32767 instead of overflowing 16 bits.
  std::transform(clip->data().begin(), clip->data().end(), pcm.begin(),
                 [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
  ALuint id = 0;
  alGenBuffers(1, &id);
  alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
  // Only a weak reference is kept, so the cache does not prolong a clip's life.
  buffers_[clip.get()] = {clip, id};
  return id;
}

// A clip that is gone is bound to no voice (a voice holds its clip), so its buffer is free.
void Device::SweepBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void Voice::Attach(std::shared_ptr<Device> d) {
  // Drops any earlier source first, so attaching again leaks nothing. A null device leaves source
  // at 0, which callers test for.
  Detach();
  device = std::move(d);
  if (!device) return;
  device->MakeCurrent();
  alGenSources(1, &source);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
}

void Voice::Detach() {
  // Clearing both fields afterwards makes a repeated call, such as the one from the destructor, do
  // nothing.
  if (device && source) {
    device->MakeCurrent();
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  source = 0;
  device.reset();
}

}  // namespace audio
