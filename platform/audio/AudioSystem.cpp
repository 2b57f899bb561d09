// AudioSystem: opening the backend, the per-frame sync of every source and the loopback mix.
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include "platform/audio/AudioSource.h"
#include "platform/audio/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace audio {

namespace {

// Keeps each source's playback in step with its plain settings fields. Start gives a source its
// voice and begins playback; from then on a per-frame hook runs Sync, which pushes settings to
// OpenAL and reads back state and position, or advances the position itself when the voice has no
// OpenAL source. In loopback mode the same hook then renders the frame's share of the mix into a
// ring buffer. The backend opens on the first Start unless Open was called earlier, and OpenAL
// calls on a source come after its device is made current.
AudioSettings& Defaults() {
  static AudioSettings settings;
  return settings;
}

constexpr float kMaxPitch = 8.0f;
// Below this a source stands still; OpenAL would hold the sample it stopped on as a hum.
constexpr float kMinPitch = 1e-3f;
// Audio runs on well before anything is drawn, so the render order puts it first.
constexpr int kHookOrder = -1000;

#if defined(__EMSCRIPTEN__)
// A browser keeps a page's sound still until the player first touches the page; making the
// sound device before that (tens of milliseconds of a phone's main thread) gains nothing.
// clang-format off
EM_JS(int, PageTouched, (), {
  return !navigator.userActivation || navigator.userActivation.hasBeenActive ? 1 : 0;
});
// clang-format on
bool DeviceMayOpen() { return PageTouched() != 0; }
#else
bool DeviceMayOpen() { return true; }
#endif

}  // namespace

AudioSystem::AudioSystem() : engine_(eng::Engine::Current()), settings_(Defaults()) {
  // Sync runs before Render so the mixed chunk already carries this frame's settings. Both use
  // unscaled time, so slowing or freezing game time does not change the sound.
  hook_ = engine_.AddHook(eng::Phase::Render, kHookOrder, [this] {
    Sync(engine_.unscaledDeltaTime());
    if (device_ && device_->loopback()) Render(engine_.unscaledDeltaTime());
  });
}

AudioSystem::~AudioSystem() {
  // The hook captures this, so it has to go before the object does.
  engine_.RemoveHook(hook_);
  for (AudioSource* s : LiveSources()) s->voice_->Detach();
}

AudioSystem& AudioSystem::Get() { return eng::Engine::Current().Service<AudioSystem>(); }

void AudioSystem::SetDefaults(const AudioSettings& settings) { Defaults() = settings; }

void AudioSystem::Open(const AudioSettings& settings) {
  settings_ = settings;
  waitingForPage_ = false;
  const auto sources = LiveSources();
  for (AudioSource* s : sources) s->voice_->Detach();
  device_.reset();
  opened_ = true;
  mix_.clear();
  mixEnd_ = 0;
  played_.clear();
  renderCarry_ = 0.0;
  const Output kind = settings.output == Output::Auto ? Output::Device : settings.output;
  if (kind != Output::None) device_ = Device::Open(kind, settings.loopbackRate);
  if (!device_ && kind != Output::None && settings.output != Output::Auto)
    eng::Debug::LogWarning("Audio: the output device could not be opened; running silent");
  for (AudioSource* s : sources) {
    s->voice_->Attach(device_);
    if (s->voice_->playing) Resume(*s);
  }
}

Output AudioSystem::output() const {
  if (!device_) return Output::None;
  return device_->loopback() ? Output::Loopback : Output::Device;
}

void AudioSystem::EnsureOpen() {
  if (opened_ || waitingForPage_) return;
  if (DeviceMayOpen()) return Open(settings_);
  waitingForPage_ = true;  // the sync opens it once the page may sound; sources run silent till then
}

void AudioSystem::OpenOnceThePageMaySound() {
  if (!waitingForPage_ || !DeviceMayOpen()) return;
  waitingForPage_ = false;
  auto played = std::move(played_);  // what played before is still what played
  Open(settings_);
  played_ = std::move(played);
}

void AudioSystem::SetListenerVolume(float v) { listenerVolume_ = std::clamp(v, 0.0f, 1.0f); }

// --- sources ---------------------------------------------------------------------------

void AudioSystem::Register(AudioSource* s) { sources_.emplace_back(s); }

std::vector<AudioSource*> AudioSystem::LiveSources() {
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](auto& r) { return !r; }), sources_.end());
  std::vector<AudioSource*> out;
  for (auto& r : sources_) out.push_back(r.get());
  return out;
}

void AudioSystem::Start(AudioSource& s) {
  EnsureOpen();
  // A source is registered only together with its voice, so loops over LiveSources can use voice_
  // without a null check.
  if (!s.voice_) {
    s.voice_ = std::make_shared<Voice>();
    s.voice_->Attach(device_);
    Register(&s);
  }
  Voice& v = *s.voice_;
  v.clip = s.clip;
  v.playing = true;
  v.position = 0.0;
  v.held = false;
  Resume(s);
  Note(s);
}

void AudioSystem::Note(const AudioSource& s) {
  constexpr size_t kKeep = 1000;
  played_.push_back({engine_.frameCount(), s.clip->name(), s.gameObject().name(), std::clamp(s.pitch, 0.0f, kMaxPitch),
                     GainOf(s), HeldByListener(s)});
  if (played_.size() > kKeep) played_.pop_front();
}

void AudioSystem::Stop(AudioSource& s) {
  if (!s.voice_) return;
  Voice& v = *s.voice_;
  v.playing = false;
  v.position = 0.0;
  if (v.source) {
    v.device->MakeCurrent();
    alSourceStop(v.source);
  }
}

// Binds the voice's clip and starts it at its position, with the source's settings.
void AudioSystem::Resume(AudioSource& s) {
  Voice& v = *s.voice_;
  if (!v.source) return;
  v.device->MakeCurrent();
  // OpenAL rejects a buffer change on a playing or paused source, so it is stopped first.
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(v.device->BufferFor(v.clip)));
  Apply(s);
  alSourcef(v.source, AL_SEC_OFFSET, static_cast<float>(v.position));
  // A held source starts paused, so the sync can resume it later.
  alSourcePlay(v.source);
  v.held = Holds(s);
  if (v.held) alSourcePause(v.source);
}

bool AudioSystem::Holds(const AudioSource& s) const { return HeldByListener(s) || s.pitch < kMinPitch; }

bool AudioSystem::HeldByListener(const AudioSource& s) const { return listenerPause_ && !s.ignoreListenerPause; }

float AudioSystem::GainOf(const AudioSource& s) const {
  if (s.mute) return 0.0f;
  const float listener = s.ignoreListenerVolume ? 1.0f : listenerVolume_;
  return std::clamp(s.volume, 0.0f, 1.0f) * listener;
}

void AudioSystem::Apply(const AudioSource& s) {
  const Voice& v = *s.voice_;
  alSourcef(v.source, AL_GAIN, GainOf(s));
  alSourcef(v.source, AL_PITCH, std::clamp(s.pitch, 0.0f, kMaxPitch));
  alSourcei(v.source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
}

void AudioSystem::Sync(double unscaledDt) {
  OpenOnceThePageMaySound();
  for (AudioSource* s : LiveSources())
    if (s->voice_->playing) SyncOne(*s, unscaledDt);
}

void AudioSystem::SyncOne(AudioSource& s, double dt) {
  Voice& v = *s.voice_;
  // Compares with the clip that was bound at Start, so assigning a different one ends the old
  // sound at the next sync.
  if (s.clip != v.clip) return Stop(s);  // a new clip waits for Play
  const bool held = Holds(s);
  if (!v.source) return AdvanceClock(s, held ? 0.0 : dt);
  v.device->MakeCurrent();
  Apply(s);
  ALint state = AL_STOPPED;
  // The state is read before the pause and play calls below, so a source resumed in this sync
  // still reads as paused and is not mistaken for a finished one.
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  if (held && state == AL_PLAYING) alSourcePause(v.source);
  if (!held && state == AL_PAUSED) alSourcePlay(v.source);
  v.held = held;
  // Stopped here means the clip ran out by itself.
  if (state == AL_STOPPED || state == AL_INITIAL) {
    v.playing = false;
    v.position = 0.0;
    return;
  }
  float offset = 0.0f;
  alGetSourcef(v.source, AL_SEC_OFFSET, &offset);
  v.position = offset;
}

// With no device the clock is ours: it runs at the pitch and stops at the clip's end.
void AudioSystem::AdvanceClock(AudioSource& s, double dt) {
  Voice& v = *s.voice_;
  v.held = Holds(s);
  const double length = v.clip ? v.clip->length() : 0.0;
  v.position += dt * std::clamp(s.pitch, 0.0f, kMaxPitch);
  // For a 2 s looping clip at 1.9 s, a dt of 0.1 at pitch 2 reaches 2.1 and wraps to 0.1. A clip
  // of zero length ends at once even when looping, since fmod by zero has no usable result.
  if (v.position < length) return;
  if (s.loop && length > 0.0) {
    v.position = std::fmod(v.position, length);
  } else {
    v.playing = false;
    v.position = 0.0;
  }
}

// --- loopback mix -------------------------------------------------------------------------

int AudioSystem::mixRate() const { return device_ ? device_->rate() : 0; }

void AudioSystem::Render(double seconds) {
  if (!device_ || !device_->loopback() || seconds <= 0.0) return;
  // The fraction of a frame left over is carried to the next call, so rounding down does not make
  // the mix drift behind the clock: 480.48 frames render 480 and carry 0.48.
  const double exact = seconds * device_->rate() + renderCarry_;
  const int frames = static_cast<int>(std::floor(exact));
  renderCarry_ = exact - frames;
  const int ch = device_->channels();
  const size_t keep = static_cast<size_t>(std::max(1.0, settings_.keepSeconds * device_->rate()));
  if (mix_.size() != keep) mix_.assign(keep, 0.0f);
  std::vector<float> chunk;
  for (int done = 0; done < frames;) {
    // Rendering in pieces bounds the temporary buffer however long the request is.
    const int n = std::min(frames - done, 4096);
    chunk.resize(static_cast<size_t>(n) * ch);
    device_->Render(chunk.data(), n);
    for (int i = 0; i < n; ++i) {
      float sum = 0.0f;
      for (int c = 0; c < ch; ++c) sum += chunk[static_cast<size_t>(i) * ch + c];
      // mixEnd_ counts frames since Open and never wraps; its remainder picks the slot. With 100
      // kept frames, frame 250 overwrites slot 50, which held frame 150.
      mix_[static_cast<size_t>(mixEnd_ % static_cast<int64_t>(keep))] = sum / static_cast<float>(ch);
      ++mixEnd_;
    }
    done += n;
  }
}

std::vector<float> AudioSystem::Mix(int64_t from, int64_t to) const {
  const int64_t kept = static_cast<int64_t>(mix_.size());
  // With 100 kept and mixEnd_ at 250, a request for 0 to 300 returns frames 150 to 249. An empty
  // ring leaves the range empty, so the modulo by kept is not reached.
  from = std::max({from, mixEnd_ - kept, int64_t{0}});
  to = std::min(to, mixEnd_);
  std::vector<float> out;
  for (int64_t i = from; i < to; ++i) out.push_back(mix_[static_cast<size_t>(i % kept)]);
  return out;
}

}  // namespace audio
