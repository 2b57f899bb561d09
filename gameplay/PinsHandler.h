// Shows one pin variant of a head (or of a store sample) in the pin colour: the variant
// index is the pin skin.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "menus/SamplePin.h"
#include "platform/engine/Engine.h"

namespace anim {
class Animator;
}

class PinsHandler : public SamplePin {
 public:
  std::vector<eng::Ref<eng::GameObject>> AllPins;  ///< variants, index = pin skin
  bool PinLocked = false;                          ///< always variant 0, colour and selection ignored
  glm::vec4 PinsCol{1.0f};                         ///< colour given to the variants (a head takes its rope's)
  /// Plays "Store" on a store sample; on a head, filled with the head's controller.
  eng::Ref<anim::Animator> PinsAnim;

  void OnEnable() override;

  /// Shows the equipped pin (`Store::SelectedPin`).
  void SetAllPins();
  void SetAllPinsInStoreGP(int pinValue);
  /// Shows `pinValue` and plays "Store" on `PinsAnim`.
  void SetAllPinsInStore(int pinValue) override;

 private:
  void ShowVariant(int pinValue);
};
