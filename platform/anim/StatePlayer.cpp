// StatePlayer: the clock of the playing state, its events and its pose on a transform.
#include "platform/anim/StatePlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace anim {

namespace {

// Runs the clock of one playing state and turns it into a pose on a transform. Play selects a
// state and freezes the pose shown at that moment as the start of the blend; Advance then moves
// the clock and fires the events it passed; ApplyTo writes the sampled pose on top of the rest
// pose. Time is kept as seconds within the current pass plus a count of finished passes, and event
// crossing is judged on the two combined as normalised time.
float Smooth01(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void StatePlayer::Add(AnimState state) {
  // Replacing in place keeps the state's index, so current_ still refers to the right slot.
  if (AnimState* same = Find(state.name)) {
    *same = std::move(state);  // a state of the same name is replaced
    return;
  }
  states_.push_back(std::move(state));
}

AnimState* StatePlayer::Find(const std::string& name) {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimState* StatePlayer::Find(const std::string& name) const { return const_cast<StatePlayer*>(this)->Find(name); }

bool StatePlayer::Play(const std::string& name, float normalizedTime) {
  const AnimState* s = Find(name);
  if (!s) return false;
  fadeFrom_ = pose();
  current_ = static_cast<int>(s - states_.data());
  time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * s->length();
  loops_ = 0;
  fresh_ = true;
  shownFrom_ = StatePlayer::normalizedTime();
  ++generation_;
  return true;
}

void StatePlayer::Stop() {
  current_ = -1;
  time_ = 0.0f;
  loops_ = 0;
  shownFrom_ = 0.0f;
}

float StatePlayer::normalizedTime() const {
  const AnimState* s = current();
  if (!s) return 0.0f;
  const float len = s->length();
  // A state without length counts as ended, which also avoids dividing by zero.
  if (len <= 0.0f) return 1.0f;
  return static_cast<float>(loops_) + time_ / len;
}

bool StatePlayer::playing() const {
  const AnimState* s = current();
  return s && (s->loop || time_ < s->length());
}

// How far the game's clock is past its last tick of `s.rate` a second: every state posed at
// one rate changes on the same frames, so two pulses on a screen cost the frames of one.
float StatePlayer::Phase(const AnimState& s) const {
  if (s.rate <= 0.0f || !eng::Engine::HasCurrent()) return 0.0f;
  return static_cast<float>(std::fmod(eng::Engine::Current().time(), 1.0 / s.rate));
}

// A state posed a few times a second shows the pose of its last tick until the next one,
// which may have fallen in the pass before.
float StatePlayer::ShownTime(const AnimState& s) const {
  if (s.rate <= 0.0f || !playing()) return time_;
  const float t = time_ - Phase(s);
  return t < 0.0f && loops_ > 0 ? t + s.length() : std::max(0.0f, t);
}

float StatePlayer::shownNormalizedTime() const {
  const AnimState* s = current();
  if (!s) return 0.0f;
  const float len = s->length();
  if (len <= 0.0f || s->rate <= 0.0f || !playing()) return normalizedTime();
  return std::max(0.0f, static_cast<float>(loops_) + (time_ - Phase(*s)) / len);
}

Pose StatePlayer::pose() const {
  const AnimState* s = current();
  if (!s) return {};
  const Pose p = s->Sample(ShownTime(*s));
  if (s->fadeIn <= 0.0f || loops_ > 0 || time_ >= s->fadeIn) return p;
  return Mix(fadeFrom_, p, Smooth01(time_ / s->fadeIn));
}

void StatePlayer::Advance(float dt, float speed) {
  const AnimState* s = current();
  if (!s) return;
  const float len = s->length();
  lastSpeed_ = speed;
  const float step = std::max(0.0f, dt * s->speed * speed);
  // Events fire as the pose shown passes them: what is heard and read (the factor under a
  // needle) is what the player sees.
  const float from = shownFrom_;
  const bool fresh = fresh_;
  fresh_ = false;
  float t = time_ + step;
  if (!s->loop || len <= 0.0f) {
    time_ = std::min(t, len);
  } else {
    const float wraps = std::floor(t / len);
    loops_ += static_cast<int>(wraps);
    time_ = t - wraps * len;
  }
  shownFrom_ = std::max(from, shownNormalizedTime());
  FireEvents(*s, from, shownFrom_, fresh);
}

// Fires, in time order, every event whose normalised time lies in (from, to] (or [from, to]
// on the state's first advance); a loop crosses an event once per pass.
void StatePlayer::FireEvents(const AnimState& s, float from, float to, bool fresh) {
  if (s.events.empty()) return;
  struct Due {
    float at;
    size_t index;
  };
  std::vector<Due> due;
  for (size_t i = 0; i < s.events.size(); ++i) {
    const float e = std::clamp(s.events[i].normalizedTime, 0.0f, 1.0f);
    if (!s.loop) {
      if ((fresh ? from <= e : from < e) && e <= to) due.push_back({e, i});
      continue;
    }
    // k is the first pass in which the event is still due. For e 0.5, from 0.75 and to 2.25, k
    // starts at 1 and the event fires once, at 1.5.
    float k = fresh ? std::ceil(from - e) : std::floor(from - e) + 1.0f;
    for (k = std::max(k, 0.0f); e + k <= to; k += 1.0f) due.push_back({e + k, i});
  }
  if (due.empty()) return;
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  const int generation = generation_;
  const std::vector<AnimEvent> events = s.events;  // a callback may add or replace states
  for (const Due& d : due) {
    if (events[d.index].fn) events[d.index].fn();
    if (generation_ != generation) return;  // the callback switched states
  }
}

void StatePlayer::CaptureRest(const eng::Transform& t) {
  restPosition_ = t.localPosition();
  restRotation_ = t.localRotation();
  restScale_ = t.localScale();
  hasRest_ = true;
}

void StatePlayer::ApplyTo(eng::Transform& t) {
  if (!current()) return;
  if (!hasRest_) CaptureRest(t);
  if (const AnimState* s = current(); s->rate <= 0.0f && playing() && eng::Engine::HasCurrent()) {
    eng::Engine::Current().MovesOn();
  } else if (s->rate > 0.0f && playing()) {
    eng::Engine& e = eng::Engine::Current();
    e.StepWithin((1.0f / s->rate - Phase(*s)) / std::max(s->speed * lastSpeed_, 1e-3f));
    // Between ticks the pose is the same, but sampled anew it differs in its last bits, and a
    // transform that changes at all is drawn again: written once a tick.
    const long long tick = std::llround((e.time() - Phase(*s)) * s->rate);
    if (tick == posedTick_ && generation_ == posedGeneration_) return;
    posedTick_ = tick;
    posedGeneration_ = generation_;
  }
  const Pose p = pose();
  t.SetLocalPosition(restPosition_ + p.offset);
  t.SetLocalRotation(restRotation_ * glm::quat(glm::radians(p.euler)));
  t.SetLocalScale(restScale_ * p.scale);
}

}  // namespace anim
