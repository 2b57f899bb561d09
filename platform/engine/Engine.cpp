/*
 * Drives the scene: Step advances the clocks and then runs hooks, starts, fixed steps, updates,
 * timers and routines in a fixed order. Callbacks may create, disable or destroy things at nearly
 * any point, so the loops work on snapshots, check state again before each call, and leave
 * ordinary destruction and scene loads to EndOfFrame. Objects created during a build are held back
 * until the outermost EndBuild wakes them. Delayed calls and routines each remember their owner,
 * and are dropped when it goes.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"

namespace eng {

namespace {
constexpr double kEpsilon = 1e-9;  // absorbs rounding in summed frame times
constexpr int kMaxFixedStepsPerFrame = 16;
}  // namespace

Engine* Engine::current_ = nullptr;

// Engines nest like a stack: each remembers the one it replaced and the destructor puts that back,
// so they must be destroyed in reverse order of creation.
Engine::Engine() : previous_(current_) {
  current_ = this;
  Input::Reset();
}

Engine::~Engine() {
  // Routines first: their frames may hold references into objects.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  calls_.clear();
  hooks_.clear();
  for (auto& o : objects_) o->engine_ = nullptr;  // no list to keep while they go
  activeObjects_.clear();
  objects_.clear();
  // The map only indexes the services; the order list owns the last references.
  services_.clear();
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
  current_ = previous_;
}

Engine& Engine::Current() {
  assert(current_ && "no engine");
  return *current_;
}

bool Engine::HasCurrent() { return current_ != nullptr; }

// --- hooks ----------------------------------------------------------------------

Engine::HookId Engine::AddHook(Phase phase, int order, std::function<void()> fn) {
  const HookId id = nextHookId_++;
  hooks_.push_back({id, phase, order, std::move(fn)});
  // The stable sort keeps hooks of equal order in the sequence they were added.
  std::stable_sort(hooks_.begin(), hooks_.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
  return id;
}

void Engine::RemoveHook(HookId id) {
  hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }), hooks_.end());
}

void Engine::RunHooks(Phase phase) {
  // Working on copies lets a hook add or remove hooks while running; one added now waits for the
  // next run of its phase.
  std::vector<Hook> due;
  for (auto& h : hooks_)
    if (h.phase == phase) due.push_back(h);
  // A hook may remove another (its owner destroyed at once); that one must not run after.
  for (auto& h : due) {
    const bool stillThere = std::any_of(hooks_.begin(), hooks_.end(), [&](const Hook& x) { return x.id == h.id; });
    if (stillThere) h.fn();
  }
}

// --- frame ------------------------------------------------------------------------

void Engine::Step(double unscaledDt) {
  ++frameCount_;
  unscaledDeltaTime_ = std::max(0.0, unscaledDt);
  unscaledTime_ += unscaledDeltaTime_;
  // The cap comes before the scale, so a long stall moves game time by at most kMaxDelta ×
  // timeScale_, while unscaledTime_ takes the whole stall.
  deltaTime_ = std::min(unscaledDeltaTime_, kMaxDelta) * timeScale_;
  time_ += deltaTime_;

  timersRun_ = 0;
  Input::BeginFrame();
  RunHooks(Phase::Input);
  // Start must come before the first FixedUpdate. The second pass below catches components made by
  // fixed steps or pointer hooks, so they still get this frame's Update; those made in Update wait
  // for the next frame.
  RunPendingStarts();
  RunFixedSteps();
  RunHooks(Phase::Pointer);
  // A held pointer drags: the frame loop follows it at frame rate.
  if (Input::pointerHeld() || Input::pointerPressedThisFrame() || Input::pointerReleasedThisFrame()) MovesOn();
  RunPendingStarts();
  ForEachActiveComponent([](Component& c) { c.Update(); });
  RunDelayedCalls();
  RunRoutines();
  // Asked after due calls and routines have run, so what they newly scheduled is counted too.
  AskForNextTimer();
  ForEachActiveComponent([](Component& c) { c.LateUpdate(); });
  RunHooks(Phase::Tween);
  RunHooks(Phase::MainThread);
  RunHooks(Phase::Render);
  EndOfFrame();
}

void Engine::RunFixedSteps() {
  // Leftover time carries over: a frame worth 2.5 fixed steps runs two and leaves half a step for
  // the next frame.
  fixedAccumulator_ += deltaTime_;
  int steps = 0;
  while (fixedAccumulator_ + kEpsilon >= kFixedDelta && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= kFixedDelta;
    fixedTime_ += kFixedDelta;
    ++steps;
    inFixedStep_ = true;
    ForEachActiveComponent([](Component& c) { c.FixedUpdate(); });
    RunHooks(Phase::FixedStep);
    inFixedStep_ = false;
  }
  // At the cap the backlog is dropped, or slow fixed steps would pile up more work each frame. A
  // frame worth 20 steps runs 16 and forgets four.
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;
  fixedStepsRun_ = steps;
}

void Engine::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
  // The snapshot lets callbacks create objects or change the active list during the walk. It holds
  // raw pointers, relying on Destroy to put removal off until EndOfFrame.
  std::vector<Component*> snapshot;
  snapshot.reserve(activeObjects_.size() * 2);
  objectsWalked_ += static_cast<long>(activeObjects_.size());
  for (GameObject* o : activeObjects_) {
    if (o->IsDestroyed()) continue;
    for (auto& c : o->components_) snapshot.push_back(c.get());
  }
  for (Component* c : snapshot)
    if (c->started_ && c->isActiveAndEnabled()) fn(*c);
}

void Engine::RunPendingStarts() {
  std::vector<Component*> pending;
  objectsWalked_ += static_cast<long>(activeObjects_.size());
  for (GameObject* o : activeObjects_) {
    if (o->IsDestroyed()) continue;
    for (auto& c : o->components_)
      if (!c->started_ && c->awoken_ && c->enabled_) pending.push_back(c.get());
  }
  for (Component* c : pending) {
    // Checked again because an earlier Start in this pass may have disabled the component or its
    // object.
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    // Set before the call, so a nested pass cannot start the component twice.
    c->started_ = true;
    c->Start();
  }
}

// --- delayed calls ------------------------------------------------------------------

void Engine::Invoke(Component* owner, const std::string& name, double seconds, std::function<void()> fn) {
  // Due times are in scaled time, so a time scale of zero holds the calls back. A negative delay
  // counts as zero.
  calls_.push_back({Ref<Component>(owner), owner, name, time_ + std::max(0.0, seconds), callSeq_++, std::move(fn)});
}

void Engine::CancelInvoke(Component* owner, const std::string* name) {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [&](const DelayedCall& c) { return c.ownerRaw == owner && (!name || c.name == *name); }),
               calls_.end());
}

bool Engine::IsInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const DelayedCall& c) { return c.ownerRaw == owner && c.name == name; });
}

void Engine::RunDelayedCalls() {
  // Calls scheduled while this runs wait for the next frame, so a zero delay cannot loop.
  const long seqLimit = callSeq_;
  for (;;) {
    auto best = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
      if (it->seq >= seqLimit || it->due > time_ + kEpsilon) continue;
      // The strict comparison leaves calls with equal due times in the order they were scheduled:
      // with due times 2, 1, 1 the second entry runs first, then the third, then the first.
      if (best == calls_.end() || it->due < best->due) best = it;
    }
    if (best == calls_.end()) return;
    // Moved out and erased before it runs, since the function may itself schedule or cancel calls
    // and so invalidate the iterator.
    DelayedCall call = std::move(*best);
    calls_.erase(best);
    ++timersRun_;
    if (call.owner) call.fn();
  }
}

// A resting frame loop steps again when the next delayed call or timed wait is due, so a
// timer is not seen up to a resting step late.
void Engine::AskForNextTimer() {
  double soonest = kNoRequest;
  const double scale = timeScale_;
  auto scaled = [&](double due) {
    // Converts game time to real time: 0.5 s left at half speed is 1 s of waiting. At scale zero
    // scaled timers can't fall due, so they ask for nothing.
    if (scale > 0.0) soonest = std::min(soonest, (due - time_) / scale);
  };
  for (const DelayedCall& c : calls_) scaled(c.due);
  for (const RunningRoutine& r : routines_) {
    if (!r.handle) continue;
    const auto& wait = r.handle.promise().wait;
    if (wait.kind == WaitCondition::Kind::Scaled) scaled(r.waitStart + wait.seconds);
    if (wait.kind == WaitCondition::Kind::Realtime)
      soonest = std::min(soonest, r.waitStart + wait.seconds - unscaledTime_);
  }
  if (soonest < kNoRequest) StepWithin(soonest);
}

// --- routines ---------------------------------------------------------------------------

void Engine::StartRoutine(Component* owner, Routine routine) {
  if (!owner->gameObject().activeInHierarchy()) {
    Debug::Log("Routine not started: object '" + owner->gameObject().name() + "' is inactive");
    return;
  }
  RunningRoutine r{Ref<Component>(owner), owner, routine.Release(), 0.0, frameCount_};
  // The first step runs here; a routine that finishes in it is never stored.
  if (ResumeRoutine(r)) routines_.push_back(r);
}

bool Engine::ResumeRoutine(RunningRoutine& r) {
  RunningRoutine* outer = resuming_;
  // Saved and restored because a running routine may start another, which resumes inside this one.
  // StopRoutines uses the pointer to reach the routine that is running.
  resuming_ = &r;
  r.handle.resume();
  resuming_ = outer;
  if (!r.handle || r.handle.done()) {
    if (r.handle) r.handle.destroy();
    r.handle = {};
    return false;
  }
  const auto& wait = r.handle.promise().wait;
  // The wait counts from the moment of suspension, on the clock its kind uses; RunRoutines
  // compares with the same clock.
  r.waitStart = wait.kind == WaitCondition::Kind::Realtime ? unscaledTime_ : time_;
  r.frameStarted = frameCount_;
  return true;
}

void Engine::StopRoutines(Component* owner) {
  for (auto& r : routines_) {
    if (r.ownerRaw != owner || !r.handle) continue;
    r.handle.destroy();
    // The entry stays, emptied, because RunRoutines may be walking the list by index; that method
    // erases the empty ones at its end.
    r.handle = {};
  }
  // A routine that deactivates its own object ends when it next suspends.
  if (resuming_ && resuming_->ownerRaw == owner) resuming_->owner = nullptr;
}

void Engine::StopRoutinesBelow(GameObject* root) {
  for (auto& c : root->components_) StopRoutines(c.get());
  for (Transform* child : root->transform().children()) StopRoutinesBelow(&child->gameObject());
}

void Engine::RunRoutines() {
  const size_t count = routines_.size();
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    // A copy, because resuming can start another routine and make the vector reallocate under a
    // reference.
    RunningRoutine r = routines_[i];
    if (!r.handle) continue;
    if (!r.owner) {
      r.handle.destroy();
      routines_[i].handle = {};
      continue;
    }
    // A routine that was started or resumed this frame waits at least until the next one, even
    // with a zero wait.
    if (r.frameStarted >= frameCount_) continue;
    const auto& wait = r.handle.promise().wait;
    bool due = true;
    if (wait.kind == WaitCondition::Kind::Scaled)
      due = time_ + kEpsilon >= r.waitStart + wait.seconds;
    else if (wait.kind == WaitCondition::Kind::Realtime)
      due = unscaledTime_ + kEpsilon >= r.waitStart + wait.seconds;
    if (!due) continue;
    routines_[i].handle = {};  // taken out while it runs; StopRoutines cannot reach it
    ++timersRun_;
    const bool alive = ResumeRoutine(r);
    // The owner was cleared if the routine stopped its own component's routines, or its object may
    // now be inactive; either way the suspended frame is destroyed instead of stored.
    if (alive && r.owner && r.ownerRaw->gameObject().activeInHierarchy())
      routines_[i] = r;
    else if (alive)
      r.handle.destroy();
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return !r.handle; }),
                  routines_.end());
}

// --- objects ------------------------------------------------------------------------------

GameObject* Engine::CreateObject(const std::string& name) {
  auto obj = std::make_shared<GameObject>(name);
  obj->sceneHandle_ = sceneHandle_;
  obj->engine_ = this;
  obj->creation_ = ++objectsCreated_;
  GameObject* raw = obj.get();
  objects_.push_back(std::move(obj));
  activeObjects_.push_back(raw);  // new objects are active, at the top, and the newest
  if (buildDepth_ > 0) builtObjects_.push_back(raw);
  return raw;
}

std::vector<GameObject*> Engine::AllObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->IsDestroyed()) out.push_back(o.get());
  return out;
}

GameObject* Engine::Find(const std::string& name) const {
  // The list is sorted by creation, so the oldest active object wins when names repeat.
  for (GameObject* o : activeObjects_)
    if (!o->IsDestroyed() && o->name() == name) return o;
  return nullptr;
}

void Engine::Destroy(GameObject* obj, double delay) {
  if (!obj || obj->IsDestroyed()) return;
  if (delay > 0.0) {
    delayedDestroy_.push_back({Ref<GameObject>(obj), time_ + delay});
    return;
  }
  // Only marked and queued here; EndOfFrame removes the object, so pointers held by callbacks stay
  // valid for the rest of the frame.
  obj->pendingDestroy_ = true;
  pendingDestroy_.push_back(obj);
}

void Engine::Destroy(Component* c) {
  if (c && !c->IsDestroyed()) pendingComponentDestroy_.push_back(c);
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  // The mark goes on the root because DoSceneLoad decides for whole trees by looking at their
  // roots.
  if (obj) obj->transform().root()->gameObject().dontDestroyOnLoad_ = true;
}

void Engine::NoteActive(GameObject* obj, bool active) {
  // The list must stay sorted by creation_ for this binary search, and the insertion point keeps
  // it so. An object activated again returns to its old place, not to the end.
  const auto at = std::lower_bound(activeObjects_.begin(), activeObjects_.end(), obj->creation_,
                                   [](const GameObject* o, long creation) { return o->creation_ < creation; });
  const bool listed = at != activeObjects_.end() && *at == obj;
  if (active && !listed) activeObjects_.insert(at, obj);
  if (!active && listed) activeObjects_.erase(at);
}

void Engine::ActivateComponent(Component* c) {
  // Awake runs once, even on a disabled component. The conditions below are tested after it
  // because Awake may disable or destroy the component or deactivate its object.
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  if (c->enabled_ && !c->enabledCalled_ && !c->IsDestroyed() && c->gameObject().activeInHierarchy()) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

void Engine::DeactivateComponent(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  StopRoutines(c);
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->IsDestroyed()) return;
  DeactivateComponent(c);
  // OnDestroy pairs with Awake: a component that never woke gets neither. The list entry is erased
  // last, since that can free c.
  if (c->awoken_) c->OnDestroy();
  c->destroyed_ = true;
  CancelInvoke(c, nullptr);
  auto& list = c->gameObject_->components_;
  auto keep = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (keep != list.end()) list.erase(keep);
}

// One pass over the objects for all the trees, so a scene of many objects unloads in time
// proportional to its size.
void Engine::DestroyTrees(const std::vector<GameObject*>& roots) {
  std::vector<GameObject*> order;  // each tree breadth-first, the trees in the order given
  std::vector<size_t> starts;
  for (GameObject* root : roots) {
    // A root listed twice, or already retired as part of an earlier tree, is skipped.
    if (root->IsDestroyed()) continue;
    starts.push_back(order.size());
    order.push_back(root);
    // The list grows while it is scanned, which gives breadth-first order. Two trees of 3 and 2
    // objects make starts 0 and 3, closed later by 5.
    for (size_t i = starts.back(); i < order.size(); ++i)
      for (Transform* child : order[i]->transform().children()) order.push_back(&child->gameObject());
    for (size_t i = starts.back(); i < order.size(); ++i) Retire(order[i]);
    // Unlinks the root from a parent that lives on, which would otherwise keep a dangling child.
    root->transform().SetParent(nullptr, false);
  }
  std::unordered_map<GameObject*, std::shared_ptr<GameObject>> doomed;
  for (GameObject* o : order) doomed.emplace(o, nullptr);
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](std::shared_ptr<GameObject>& o) {
                                  auto it = doomed.find(o.get());
                                  if (it == doomed.end()) return false;
                                  // Ownership moves into the map, so compacting the list frees
                                  // nothing and the loop below decides the order.
                                  it->second = std::move(o);
                                  return true;
                                }),
                 objects_.end());
  // Children go before their parents, so each Transform unlinks from a live parent.
  starts.push_back(order.size());
  for (size_t t = 0; t + 1 < starts.size(); ++t)
    for (size_t i = starts[t + 1]; i-- > starts[t];) doomed[order[i]].reset();
}

void Engine::Retire(GameObject* o) {
  // A copy, so a callback that changes the component list does not disturb the loop.
  const auto comps = o->components_;
  for (auto& c : comps) {
    DeactivateComponent(c.get());
    if (c->awoken_ && !c->IsDestroyed()) c->OnDestroy();
    c->destroyed_ = true;
    CancelInvoke(c.get(), nullptr);
  }
  o->destroyed_ = true;
  if (o->activeInHierarchy_) NoteActive(o, false);
  o->engine_ = nullptr;
}

void Engine::EndOfFrame() {
  RunHooks(Phase::EndOfFrame);
  for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
    if (!it->obj) {
      it = delayedDestroy_.erase(it);
    } else if (it->due <= time_ + kEpsilon) {
      pendingDestroy_.push_back(it->obj.get());
      it = delayedDestroy_.erase(it);
    } else {
      ++it;
    }
  }
  // Both queues are moved out before use, so anything destroyed from OnDisable or OnDestroy waits
  // for the next frame instead of growing the list being walked.
  auto components = std::move(pendingComponentDestroy_);
  pendingComponentDestroy_.clear();
  for (auto& c : components)
    if (c) DestroyComponentNow(c.get());
  auto doomed = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  std::vector<GameObject*> trees;
  for (auto& o : doomed)
    if (o) trees.push_back(o.get());
  DestroyTrees(trees);
  if (pendingScene_ >= 0) {
    const int index = pendingScene_;
    // Cleared before loading, so a LoadScene made while the new scene builds is kept for the next
    // frame.
    pendingScene_ = -1;
    DoSceneLoad(index);
  }
}

// --- scenes ----------------------------------------------------------------------------

void Engine::SetBuildList(std::vector<SceneEntry> scenes) { build_ = std::move(scenes); }

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  // Only noted here; when several loads are asked for in one frame, the last one wins.
  pendingScene_ = buildIndex;
}

void Engine::LoadScene(const std::string& name) {
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i].name == name) return LoadScene(static_cast<int>(i));
  Debug::LogError("Scene '" + name + "' is not in the build list");
}

void Engine::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(build_.size())) return;
  DoSceneLoad(buildIndex);
}

void Engine::DoSceneLoad(int index) {
  std::vector<GameObject*> leaving;
  for (auto& o : objects_)
    if (!o->IsDestroyed() && !o->transform().root()->gameObject().dontDestroyOnLoad_ && !o->transform().parent())
      leaving.push_back(o.get());
  // The old scene goes first, so its OnDestroy calls still see the old active_ and scene handle;
  // objects built below get the new ones.
  DestroyTrees(leaving);
  delayedDestroy_.erase(
      std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(), [](const DelayedDestroy& d) { return !d.obj; }),
      delayedDestroy_.end());
  active_ = {build_[index].name, index};
  ++sceneHandle_;
  BeginBuild();
  if (build_[index].build) build_[index].build();
  EndBuild();
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
  // Only the outermost EndBuild goes on, and an unmatched one returns before the depth could turn
  // negative.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  auto built = std::move(builtObjects_);
  builtObjects_.clear();
  for (auto& ref : built) {
    GameObject* o = ref.get();
    if (!o || !o->activeInHierarchy()) continue;
    const auto comps = o->components_;
    for (auto& c : comps) {
      // An Awake or OnEnable just run may have deactivated the object, so its remaining components
      // are left asleep.
      if (!o->activeInHierarchy()) break;
      if (!c->IsDestroyed()) ActivateComponent(c.get());
    }
  }
}

void Engine::NotifyApplicationPause(bool paused) {
  // Reaches only components that have started and are enabled on active objects.
  ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace eng
