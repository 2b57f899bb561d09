// A rope head the player drags: it follows the pointer at its pick-up depth, snaps onto the
// free node it is released over or flies back, gives way when the rope is stretched too
// far, and after each release confines both heads and schedules the tangle check.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "gameplay/GameplayLaunch.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"

namespace anim {
class Animator;
}
namespace phys {
class CapsuleCollider;
}
class ObjectLimit;
class RopeTensionColorizer;
namespace rope {
class RopeActor;
}

class ObjectDragger : public eng::Component {
 public:
  /// Delays and limits of a head (s, m, and LerfFactor values).
  static constexpr double kSetHeadsDelay = 0.2;      ///< activation to SetHeads
  static constexpr double kFirstReleaseDelay = 0.5;  ///< SetHeads to the simulated release
  static constexpr float kNodeRayLength = 15.0f;
  static constexpr float kMaxHeadDistance = 5.0f;  ///< between the two heads while dragging
  static constexpr float kForcedReleaseTension = 1.5f;
  static constexpr float kRefusedDropTension = 1.3f;
  static constexpr float kSnapSeconds = 0.2f;       ///< onto a new node
  static constexpr float kReturnSeconds = 0.3f;     ///< back to the previous node
  static constexpr double kDragLimiterDelay = 0.3;  ///< release to DragLimiter
  static constexpr double kCheckDelay = 0.1;        ///< DragLimiter to the tangle check
  /// A carried rope is let go once its head has reached its node; the rope volumes come
  /// on this long after (s), when it has fallen from its carry height and lies still.
  static constexpr double kFallSeconds = 0.7;
  /// From a release to the tangle check: the head's move, the rope's fall, the check's delay.
  static constexpr double kConnectToCheck = kSnapSeconds + kFallSeconds + kCheckDelay;
  static constexpr double kReturnToCheck = kReturnSeconds + kFallSeconds + kCheckDelay;

  eng::Ref<eng::GameObject> RayPos;  ///< origin of the downward ray that finds the node below
  /// True while any head is dragged.
  static constinit inline bool& DraggingRope = gameplay::launch.DraggingRope;
  /// From a forced release until the next DragLimiter; a press then does not pick up.
  bool ForceFullyOff = false;
  uint32_t nodeLayer = 0;                        ///< layer mask of the nodes' trigger volumes
  uint32_t boardLayer = 1u;                      ///< layer mask of the board under the sockets (the default layer)
  eng::Ref<eng::GameObject> currentNode;         ///< the last free node the head entered
  eng::Ref<eng::GameObject> prevNode;            ///< the node the head was lifted from
  bool newNodeSelected = false;                  ///< inside a free node that offered itself
  eng::Ref<RopeTensionColorizer> RopeTenserRef;  ///< the head's rope
  float DistanceValue = 5.0f;                    ///< half-size of the square around the other head, m
  eng::Ref<ObjectLimit> InitialPoint;            ///< this head's limiter
  eng::Ref<ObjectLimit> FinalPoint;              ///< the other head's limiter
  eng::Ref<phys::CapsuleCollider> CapCol;        ///< found on this object when it becomes active
  eng::Ref<anim::Animator> ObjectAnim;           ///< "Up" on a press, "Down" on a release

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

  /// The release handler (also run for the simulated and the forced release).
  void Release();
  /// Where a released head goes: onto the node it is over, or back.
  void SetNewNodeConnection();
  /// Why a drop just released goes back, in the words the player is shown ("" when it is
  /// simply not over a free socket).
  static constexpr const char* kTooTight = "Rope too tight";
  static constexpr const char* kOffBoard = "Off the board";
  static constexpr const char* kOutOfReach = "Too far to reach";
  const char* CancelReason() const;
  /// Confines both heads around each other, switches the rope volumes on, schedules Check.
  void DragLimiter();

 private:
  void SetHeads();
  void Check();
  void PickS();
  void DropS();
  void FindNodeBelow();
  void ReturnToPrevNode();
  void MoveTo(const eng::GameObject& node, float seconds);
  glm::vec3 PointerWorld() const;
  rope::RopeActor* Rope() const;
  void LetRopeFall();
  eng::Routine CheckOnceLanded();

  glm::vec3 screenPoint{0.0f};     ///< head on screen at pick-up; z = depth from the camera
  glm::vec3 offset{0.0f};          ///< head minus the pointer's world point at pick-up
  bool FirstPlay = false;          ///< during the simulated release at level start
  float pitchValue = 0.0f;         ///< pitch of the last pick-up sound
  bool flewBack = false;           ///< the last release sent the head back to prevNode
  bool atReach_ = false;           ///< the last drag frame held the head at its reach from the other head
  bool toldWhy_ = false;           ///< this press's cancel was already explained
  bool carrying_ = false;          ///< the rope is held above the board (in the hand, then the snap or flight)
  double fellAt_ = -kFallSeconds;  ///< when the carried rope was last let go
  tween::Handle move_;             ///< the head's snap or flight to its node
};
