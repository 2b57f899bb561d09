// The engine: owns every scene object and runs the frame in one fixed order.
//
// Frame order (Step): input events -> fixed steps (0.02 s of scaled time each; per step
// FixedUpdate, then FixedStep hooks: rope solver and its collision event, triggers) ->
// Pointer hooks (UI first, then colliders) -> Update -> delayed calls and routines due ->
// LateUpdate -> Tween hooks -> MainThread hooks (ads SDK executor) -> Render hooks ->
// end of frame: destroys, then a pending scene load.
#pragma once

#include <algorithm>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace eng {

enum class Phase { Input, FixedStep, Pointer, Tween, MainThread, Render, EndOfFrame };

/// One scene of the build list: a builder creates its objects.
struct SceneEntry {
  std::string name;
  std::function<void()> build;
};

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this process (the most recently constructed one still alive).
  static Engine& Current();
  static bool HasCurrent();

  // --- frame ----------------------------------------------------------------
  /// Runs one frame that took `unscaledDt` seconds of real time.
  void Step(double unscaledDt);
  /// Time facade state.
  double timeScale() const { return timeScale_; }
  void SetTimeScale(double s) { timeScale_ = s < 0 ? 0 : s; }
  double deltaTime() const { return inFixedStep_ ? kFixedDelta : deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledTime() const { return unscaledTime_; }
  double fixedTime() const { return fixedTime_; }
  long frameCount() const { return frameCount_; }
  /// Fixed steps the last frame ran (none when it came sooner than one was due).
  int fixedStepsRun() const { return fixedStepsRun_; }
  /// Something will change by itself within `seconds` of real time (decoration posed a few
  /// times a second): a resting frame loop steps again by then.
  void StepWithin(double seconds) { stepWithin_ = std::min(stepWithin_, std::max(0.0, seconds)); }
  /// The soonest such request since the last call, or a negative figure when none.
  double TakeStepWithin() {
    const double s = stepWithin_;
    stepWithin_ = kNoRequest;
    return s == kNoRequest ? -1.0 : s;
  }
  /// Something moved this frame and moves on the next (a tween, an animation posed every
  /// frame): a frame loop that waits for timed poses alone must not wait now.
  void MovesOn() { movesOn_ = true; }
  /// Whether MovesOn was called since the last call.
  bool TakeMovesOn() { return std::exchange(movesOn_, false); }
  /// Delayed calls run and routines resumed by the last frame.
  int timersRun() const { return timersRun_; }
  static constexpr double kFixedDelta = 0.02;
  /// Longest scaled frame step counted, so a stall does not run hundreds of fixed steps.
  static constexpr double kMaxDelta = 1.0 / 3.0;

  // --- hooks and services for platform modules -------------------------------
  using HookId = int;
  /// Runs `fn` in `phase` each frame (each fixed step for FixedStep); lower order first.
  HookId AddHook(Phase phase, int order, std::function<void()> fn);
  void RemoveHook(HookId id);
  /// One instance per type per engine, created on first use, destroyed with the engine
  /// (after the objects, in reverse order of creation).
  template <class T>
  T& Service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return *static_cast<T*>(it->second.get());
    auto holder = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    T* raw = static_cast<T*>(holder.get());
    services_[std::type_index(typeid(T))] = holder;
    serviceOrder_.push_back(holder);
    return *raw;
  }
  template <class T>
  T* FindService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // --- objects ----------------------------------------------------------------
  GameObject* CreateObject(const std::string& name);
  /// Deferred to the end of the frame, or `delay` seconds of scaled time later.
  void Destroy(GameObject* obj, double delay = 0.0);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* obj);
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  /// Every live object, in creation order (destroyed ones skipped).
  std::vector<GameObject*> AllObjects() const;
  GameObject* Find(const std::string& name) const;
  /// Every object active in the hierarchy, in creation order; inactive ones cost the walks
  /// nothing. Do not activate or deactivate objects while walking it.
  const std::vector<GameObject*>& activeObjects() const { return activeObjects_; }
  /// Objects the engine's own per-frame walks have looked at since it was made.
  long objectsWalked() const { return objectsWalked_; }
  template <class T>
  T* FindFirstObjectOfType() const {
    for (GameObject* o : activeObjects_) {
      if (o->IsDestroyed()) continue;
      if (auto* t = o->GetComponent<T>(); t && t->enabled()) return t;
    }
    return nullptr;
  }

  // --- scenes -------------------------------------------------------------------
  void SetBuildList(std::vector<SceneEntry> scenes);
  const std::vector<SceneEntry>& buildList() const { return build_; }
  /// Deferred to the end of the frame; unknown scenes are reported and ignored.
  void LoadScene(int buildIndex);
  void LoadScene(const std::string& name);
  /// Loads at once (used to start the first scene and by tests).
  void LoadSceneNow(int buildIndex);
  SceneInfo activeScene() const { return active_; }
  bool hasPendingSceneLoad() const { return pendingScene_ >= 0; }

  /// Objects and components created between Begin and End get Awake/OnEnable afterwards,
  /// so a builder can set fields first, as a loaded scene has them.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }
  /// Remembers an object that got a component during a build, so EndBuild wakes it.
  void NoteBuilt(GameObject* obj) {
    if (buildDepth_ > 0) builtObjects_.push_back(obj);
  }

  // --- application --------------------------------------------------------------
  /// Sends OnApplicationPause to every active component.
  void NotifyApplicationPause(bool paused);

  // --- used by Component --------------------------------------------------------
  void Invoke(Component* owner, const std::string& name, double seconds, std::function<void()> fn);
  void CancelInvoke(Component* owner, const std::string* name);
  bool IsInvoking(const Component* owner, const std::string& name) const;
  void StartRoutine(Component* owner, Routine routine);
  void StopRoutines(Component* owner);
  void StopRoutinesBelow(GameObject* root);

  // --- lifecycle helpers used by GameObject -------------------------------------
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);

 private:
  friend class GameObject;
  /// Keeps `activeObjects_` in step with an object's activeInHierarchy.
  void NoteActive(GameObject* obj, bool active);

  struct Hook {
    HookId id;
    Phase phase;
    int order;
    std::function<void()> fn;
  };
  struct DelayedCall {
    Ref<Component> owner;
    Component* ownerRaw;
    std::string name;
    double due;
    long seq;
    std::function<void()> fn;
  };
  struct RunningRoutine {
    Ref<Component> owner;
    Component* ownerRaw;
    Routine::Handle handle;
    double waitStart;
    long frameStarted;
  };
  struct DelayedDestroy {
    Ref<GameObject> obj;
    double due;
  };

  void RunHooks(Phase phase);
  void RunFixedSteps();
  void ForEachActiveComponent(const std::function<void(Component&)>& fn);
  void RunPendingStarts();
  void RunDelayedCalls();
  void RunRoutines();
  void AskForNextTimer();
  bool ResumeRoutine(RunningRoutine& r);  // false when finished
  void EndOfFrame();
  void DestroyTrees(const std::vector<GameObject*>& roots);
  /// OnDisable and OnDestroy of every component, then marks the object destroyed.
  void Retire(GameObject* obj);
  void DestroyComponentNow(Component* c);
  void DoSceneLoad(int index);

  static Engine* current_;
  Engine* previous_ = nullptr;

  double timeScale_ = 1.0;
  static constexpr double kNoRequest = 1e300;
  double stepWithin_ = kNoRequest;
  double deltaTime_ = 0.0, unscaledDeltaTime_ = 0.0;
  double time_ = 0.0, unscaledTime_ = 0.0, fixedTime_ = 0.0, fixedAccumulator_ = 0.0;
  long frameCount_ = 0;
  int fixedStepsRun_ = 0;
  int timersRun_ = 0;
  bool movesOn_ = false;
  bool inFixedStep_ = false;

  std::vector<Hook> hooks_;
  HookId nextHookId_ = 1;
  std::map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::shared_ptr<void>> serviceOrder_;

  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<GameObject*> activeObjects_;  // sorted by creation, as objects_ is
  long objectsCreated_ = 0;
  long objectsWalked_ = 0;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<DelayedCall> calls_;
  long callSeq_ = 0;
  std::vector<RunningRoutine> routines_;
  RunningRoutine* resuming_ = nullptr;

  std::vector<SceneEntry> build_;
  SceneInfo active_;
  int pendingScene_ = -1;
  int sceneHandle_ = 0;
  int buildDepth_ = 0;
  std::vector<Ref<GameObject>> builtObjects_;
};

// Facades in the engine's own vocabulary, for game code.
namespace Time {
inline double timeScale() { return Engine::Current().timeScale(); }
inline void SetTimeScale(double s) { Engine::Current().SetTimeScale(s); }
inline double deltaTime() { return Engine::Current().deltaTime(); }
inline double unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
inline double time() { return Engine::Current().time(); }
inline double unscaledTime() { return Engine::Current().unscaledTime(); }
inline long frameCount() { return Engine::Current().frameCount(); }
inline constexpr double fixedDeltaTime = Engine::kFixedDelta;
}  // namespace Time

namespace SceneManager {
inline void LoadScene(int buildIndex) { Engine::Current().LoadScene(buildIndex); }
inline void LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
inline SceneInfo GetActiveScene() { return Engine::Current().activeScene(); }
}  // namespace SceneManager

inline void Destroy(GameObject* obj, double delay = 0.0) { Engine::Current().Destroy(obj, delay); }
inline void Destroy(Component* c) { Engine::Current().Destroy(c); }
inline void DontDestroyOnLoad(GameObject* obj) { Engine::Current().DontDestroyOnLoad(obj); }
template <class T>
T* FindFirstObjectOfType() {
  return Engine::Current().FindFirstObjectOfType<T>();
}

}  // namespace eng
