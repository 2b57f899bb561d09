// Dresses a level layout when it opens: the equipped rope skin in each rope's own colour,
// the equipped pin skin on every head, and the hint pointer of tutorial layouts.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "gameplay/GameplayLaunch.h"
#include "platform/engine/Engine.h"

namespace gfx {
class MeshRenderer;
}
class DropingNode;
class PinsHandler;
class RopeHandler;

class LevelController : public eng::Component {
 public:
  /// The live level controller.
  static constinit inline eng::Ref<LevelController>& instance = gameplay::launch.levelController;

  std::vector<eng::Ref<gfx::MeshRenderer>> Ropes;  ///< the ropes' renderers; empty entries skipped
  std::vector<eng::Ref<PinsHandler>> AllPins;      ///< every head's pin handler
  /// The sockets and the ropes in level-file order, for whatever reads the live board
  /// (hints, the checker, the autoplayer); a released rope's entry goes empty.
  std::vector<eng::Ref<DropingNode>> Nodes;
  std::vector<eng::Ref<RopeHandler>> RopeHandlers;
  bool isTutorial = false;               ///< shows the hint pointer
  eng::Ref<eng::GameObject> Pointer;     ///< hidden as built
  eng::Ref<eng::GameObject> Circle;      ///< hidden as built
  eng::Ref<eng::GameObject> StartPoint;  ///< where the pointer's stroke starts
  eng::Ref<eng::GameObject> EndPoint;    ///< where it ends

  void Awake() override;
  void OnEnable() override;

  /// Shows a move with the hint pointer: the hand strokes from `from` to `to` (board
  /// positions; the pointer keeps its height) until HideHint or the win.
  void PointMove(glm::vec3 from, glm::vec3 to);
  void HideHint();

  /// Rope skins, then pin skins (`Store::SelectedPin`); also run when the store closes.
  void SetPins_Ropes();
  void SetRopes();
  void SetAllPins(int pinValue);

 private:
  eng::Routine MovePointer();
  void HidePointer();
  glm::vec4 colr{0.0f};  ///< colour for the next rope material, kept from rope to rope
};
