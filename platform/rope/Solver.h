// The rope solver component: simulates every rope (RopeActor) below its object as XPBD
// particles in fixed sub-steps, collides them with the colliders of the ColliderWorld and
// with each other, and reports each step's particle–collider contacts.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Shapes.h"
#include "platform/rope/Contact.h"
#include "platform/rope/Lanes.h"
#include "platform/rope/Points.h"
#include "platform/rope/SegmentGaps.h"

namespace rope {

class RopeActor;

/// One rope's particles between two steps, in the solver's precision.
struct RopeParticles {
  std::vector<glm::dvec3> positions;
  std::vector<glm::vec4> velocities;
};

/// The ropes' state between two steps, rope by rope: enough to put every particle back.
struct SolverState {
  std::vector<RopeParticles> ropes;
};

struct SolverSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  ///< m/s²
  /// Sub-steps per fixed step, one constraint iteration each. 20 keeps a 100-particle
  /// rope within 0.5 % of its length under its own weight; fewer trade stiffness for time.
  int substeps = 20;
  float damping = 1.0f;          ///< 1/s, share of velocity taken away per second
  float staticFriction = 0.6f;   ///< against colliders: no slip below this ratio
  float dynamicFriction = 0.4f;  ///< against colliders while sliding
  float ropeFriction = 0.3f;     ///< between ropes
  /// m: a particle this close to a collider counts as touching it and is reported.
  float collisionMargin = 0.02f;
  /// Layers of the colliders particles collide with (solid) or report (trigger).
  std::uint32_t colliderLayers = phys::kAllLayers;
  bool ropeCollisions = true;  ///< particles of different ropes keep apart
  /// Rope contacts skip segment pairs that cannot have met since their gap was measured.
  /// The ropes move the same bit for bit either way; off only measures every pair, slowly.
  bool skipPairsApart = true;
  /// m/s: particles slower than this at the end of a step are held still, so a settled
  /// rope does not creep.
  float sleepThreshold = 0.001f;
  /// s: once every particle of a rope has stayed within `sleepDrift` of one spot this long
  /// with its heads still, the rope sleeps: steps leave it exactly where it is, other ropes
  /// meet it as a fixed obstacle, until one of its heads moves, a rope or collider near it
  /// moves, its velocities are written, or a rope joins or leaves. Once every rope sleeps a
  /// step costs next to nothing. 0 never sleeps.
  float sleepAfter = 0.5f;
  /// m: ropes pulled across each other can go on shaking by a few mm for many seconds; a
  /// centimetre is about a pixel of a phone's picture of the board.
  float sleepDrift = 0.01f;
  /// The same for a rope whose velocities the collision handlers wrote in the last step (a
  /// rope the game pushes, say afloat): it may drift slowly and steadily where it is meant
  /// to go, so it sleeps only once it barely moves.
  float pushedSleepAfter = 1.0f;
  float pushedSleepDrift = 0.003f;  ///< m
  /// m/s: no free particle moves faster (0: no limit); a fast drag is about 20.
  float maxSpeed = 50.0f;
  /// m/s: ropes found overlapping part at most this fast (ropes moving into each other are
  /// always stopped at once), so ropes jammed together do not fly apart.
  float maxDepenetration = 1.0f;
};

class Solver : public eng::Component {
 public:
  /// Order of the solver among FixedStep hooks: before the trigger pass.
  static constexpr int kStepOrder = 100;

  SolverSettings settings;

  glm::vec3 gravity() const { return settings.gravity; }
  /// Ropes being simulated, in the order they joined.
  const std::vector<RopeActor*>& actors() const { return actors_; }
  /// Particle index of each simplex (a rope has one simplex per particle).
  const std::vector<int>& simplices() const { return simplices_; }
  /// Per particle: xyz world position, w inverse mass (0 while pinned to a head).
  const std::vector<glm::vec4>& positions() const { return positions_; }
  /// Per particle: xyz velocity in m/s (w unused); may be written between steps.
  std::vector<glm::vec4>& velocities() { return velocities_; }
  const std::vector<glm::vec4>& velocities() const { return velocities_; }
  int particleCount() const { return static_cast<int>(positions_.size()); }
  float particleRadius(int particle) const { return radius_.at(inner_.at(particle)); }
  /// Contacts of the last step.
  const std::vector<Contact>& contacts() const { return event_.contacts; }

  /// Adds a rope: its particles start from RopeActor::InitialPositions.
  void AddActor(RopeActor& actor);
  /// Removes a rope: its particles stop being simulated and drawn. Safe inside a
  /// collision handler (the arrays shrink before the next step).
  bool RemoveActor(RopeActor& actor);

  using CollisionHandler = std::function<void(Solver& sender, const CollisionEvent& e)>;
  /// Called after every step with that step's contacts; returns an id for Unsubscribe.
  int SubscribeCollision(CollisionHandler handler);
  void UnsubscribeCollision(int id);

  /// One fixed step of `dt` seconds (the engine calls it from its FixedStep phase).
  void Step(float dt);
  /// Calls the collision handlers with `e` as if a step had produced it (tools, tests).
  void RaiseCollision(const CollisionEvent& e);

  /// The state of `ropes` (this solver's, in the order given).
  SolverState SaveState(const std::vector<const RopeActor*>& ropes) const;
  /// Puts back a state saved from ropes of the same particle counts, in the order the
  /// solver's ropes joined, and wakes them (ropes at rest sleep again where they lie); false,
  /// changing nothing, when it does not fit.
  bool RestoreState(const SolverState& state);

  /// Position-only sum over every particle, for determinism checks.
  std::uint64_t StateHash() const;
  /// Every rope is asleep (see SolverSettings::sleepAfter).
  bool asleep() const { return asleep_; }
  bool asleep(const RopeActor& actor) const;
  int sleepingRopes() const;
  /// Wakes every rope; whoever sets particles by hand (a restored snapshot) calls it.
  void Wake();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The next particle along a rope is this many places further on in the solver's arrays.
  static constexpr int kNext = Lanes::kWidth;

  struct Slot {
    RopeActor* actor;          // the actor leaves (OnDisable) before it is destroyed
    int first = 0, count = 0;  // particles, as handed out
    int inner = 0;             // place of the first in the solver's arrays
    float segment = 0, radius = 0, invMass = 0, stretchCompliance = 0, bendCompliance = 0;
    bool pinStart = false, pinEnd = false;
    glm::vec3 startFrom{0}, startTo{0}, endFrom{0}, endTo{0};
    float headMotion = 0;                   // m, the farther of the two heads' moves this step
    float reach = 0;                        // m any particle may move this step, padding the broad phases
    bool hadStart = false, hadEnd = false;  // a target existed last step
    bool removed = false;
    bool held = false;  // every particle on the actor's heldAt() this step
    // Sleep: how long its quiet spell has lasted (-1: none begun), and its particles'
    // bounds after the last step.
    bool sleeping = false;
    bool pushed = false;  // the collision handlers wrote its velocities in the last step
    double quietFor = -1.0;
    phys::Bounds box{};
  };
  struct ColliderMark {  // what of a collider can wake a rope near it
    bool on = false, trigger = false;
    phys::Bounds box;
    bool operator==(const ColliderMark& o) const {
      return on == o.on && trigger == o.trigger && box.min == o.box.min && box.max == o.box.max;
    }
  };
  struct Proxy {
    phys::Shape shape;
    phys::Bounds bounds;
    int handle;
    bool trigger;
    const eng::GameObject* object;
    glm::dvec3 centre, axes[3], half;  // a box's, in the solver's precision
    bool aligned;                      // the box's axes are the world's
  };
  struct ParticleCandidate {
    int particle, proxy;
  };
  struct Touch {                       // a rope-rope contact pushed apart in this sub-step
    int a, b;                          // first particle of each segment
    double s, t;                       // contact point along each
    glm::dvec3 n;                      // from b towards a
    double wa0, wa1, wb0, wb1, scale;  // particle shares; impulse per unit of relative motion
    double pushed;                     // m the contact points were pushed apart along n
  };
  struct Pushed {  // a particle pushed out of a collider in this sub-step
    int particle;
    glm::dvec3 n;
    double pushed;  // m
  };
  struct Chunk {  // a run of segments of one rope: their first particles, and their box
    int begin, end;
    phys::Bounds box;
  };
  struct RopeBox {
    int slot, chunkBegin, chunkEnd;
    phys::Bounds box;
  };
  struct Handler {
    int id;
    CollisionHandler fn;
  };

  static int Last(const Slot& s) { return s.inner + kNext * (s.count - 1); }
  /// m between the centres of the particles p and q when they touch.
  double Reach(int p, int q) const { return static_cast<double>(radius_[p]) + radius_[q]; }

  // Solver.cpp
  void Compact();
  std::vector<glm::dvec3> PositionsInOrder() const;
  void Lay(const std::vector<glm::dvec3>& at);
  void RebuildSimplices();
  void Publish();
  void UpdateTargets();
  void Weigh();
  void Substep(float h, float blend, bool forward);
  void PinEnds(float blend);
  void PrepareLanes(float h);
  void SolveChains(bool forward);
  void LimitSpeed(float h);
  void TakeVelocities();
  void EndStep();
  void Raise();
  friend class RopeActor;  // a rope taken in or out of the hand wakes the solver
  // SolverSleep.cpp
  void WatchForSleep(float dt);
  phys::Bounds BoundsOf(const Slot& s) const;
  bool WakeTouched();
  bool HeadsChanged(const Slot& s) const;
  bool VelocitiesWritten(const Slot& s) const;
  void WakeNearChangedColliders();
  void HoldSleepers();
  void RaiseAndWatchPushes();
  void GroupRopes();
  int GroupOf(int slot);
  void WakeGroups();
  void WakeRope(Slot& s);
  bool Pinned(int i) const;
  // SolverCollisions.cpp
  void GatherProxies();
  void ComputeReach(float dt);
  void FindColliderCandidates();
  void FindSegmentPairs();
  void PairRopes(const RopeBox& a, const RopeBox& b);
  double MeetLimit2(int p, int q) const;
  bool CanMeet(int p, int q) const;
  bool HeldTogether(int p, int q) const;
  void WidenReachAcrossPairs();
  void SolveColliderContacts();
  bool PushOut(const Proxy& proxy, int particle, glm::dvec3& normal, double& depth) const;
  bool PushOutOfShape(const Proxy& proxy, int particle, glm::dvec3& normal, double& depth) const;
  void TakeBackPushes(float h);
  float ThroughTheSide(const phys::Shape& shape, int particle, phys::SurfaceContact& c) const;
  // SolverRopeContacts.cpp
  void SolveRopeContacts(float h);
  void StartTravel();
  void CountTravel();
  /// The travel of its particles at which a pair measured `gap` apart (touching at `reach`),
  /// when they had travelled `travel`, is to be measured again.
  static double Mark(double gap, double reach, double travel);
  void AddTouch(int a, int b, double s, double t, const glm::dvec3& n, const glm::dvec4& shares, double scale,
                double pushed);
  void ReportContacts();

  std::vector<RopeActor*> actors_;
  std::vector<Slot> slots_;
  // Positions are solved in double: a 1 ms sub-step moves a particle by only a few units
  // of float precision, and rounding then shows as jitter that grows with distance from
  // the origin. `positions_` is the float copy handed out, refreshed after each step.
  // These arrays are in the lanes' order, with gaps; the ones handed out are packed, rope
  // after rope. `inner_` gives each handed-out particle's place, `outer_` the way back (-1:
  // a gap).
  Points x_, previous_;
  std::vector<int> inner_, outer_;
  std::vector<double> w_;   // inverse mass, 0 while pinned
  std::vector<int> still_;  // the particles with w = 0 this step
  std::vector<double> stillScratch_;
  std::vector<LaneRope> laneRopes_;
  Lanes lanes_;  // distances, tethers and bending, four ropes at a time
  std::vector<glm::vec4> positions_, velocities_;
  Points v_;  // the velocities during a step, in the solver's precision
  std::vector<float> radius_;
  std::vector<int> slotOf_;
  std::vector<int> simplices_;
  std::vector<Proxy> proxies_;
  std::vector<ParticleCandidate> colliderCandidates_;
  std::vector<SegmentPair> segmentPairs_;
  // Rope contacts skip the pairs that cannot have met: each particle's travel this step (at
  // least the distance it moved) and where it was when that was last counted; per pair, the
  // travel of its four particles by which it may have closed the gap it had when measured.
  std::vector<double> travel_, pairMark_;
  Points counted_;
  std::vector<Touch> touches_;
  std::vector<ParticleCandidate> pushCandidates_;  // of those, the ones that push a particle
  std::vector<Pushed> pushedOut_;                  // this sub-step's push-outs
  // The rope-pair search's boxes, kept between steps for their memory; segment boxes are
  // indexed by their first particle.
  std::vector<phys::Bounds> segBoxes_;
  std::vector<glm::vec4> segSpheres_;  // around each segment's middle, padded as its box
  std::vector<Chunk> chunks_;
  std::vector<RopeBox> ropeBoxes_;
  std::vector<SegmentPair> boxPairs_;  // pairs whose boxes overlap
  std::vector<double> boxGaps_;
  CollisionEvent event_;
  std::vector<Handler> handlers_;
  int nextHandlerId_ = 1;
  // Sleep, per particle as handed out: where it was when its rope's quiet spell began, the
  // velocities its rope fell asleep with, and what the collision handlers left in them;
  // the colliders and gravity as the last step saw them.
  std::vector<glm::dvec3> sleepAnchor_;
  std::vector<glm::vec4> restVelocities_, beforeRaise_, afterRaise_;
  std::vector<ColliderMark> colliderMarks_;
  std::vector<int> group_;  // per rope, a rope of its group nearer the root
  std::vector<char> groupReady_;
  glm::vec3 gravityMark_{0.0f};
  bool asleep_ = false;
  bool busy_ = false;  // inside Step or a handler: removals wait
  bool needsCompact_ = false;
  eng::Engine::HookId hook_ = 0;
};

}  // namespace rope
