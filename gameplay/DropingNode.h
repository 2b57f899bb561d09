// A socket on the board: offers itself to a dragged head that enters its trigger volume,
// unless a head sits on it.
#pragma once

#include "platform/engine/Engine.h"

class DropingNode : public eng::Component {
 public:
  /// A head sits here or is being lifted from here; such a node never offers itself.
  bool IsOccupied = false;
  eng::Ref<eng::GameObject> moveAbleRounded;    ///< shown while offered to a dragged head
  eng::Ref<eng::GameObject> SelectorHighlight;  ///< shown under the node a head left

  void OnTriggerEnter(eng::Component& other) override;
  void OnTriggerExit(eng::Component& other) override;
};
