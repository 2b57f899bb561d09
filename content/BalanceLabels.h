// The main menu's coin labels follow the balance: the doubling reward writes only the save,
// so this watches the balance and has the menu rewrite (and shake) its labels when it moves.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace content {

class BalanceLabels : public eng::Component {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  int32_t seen_ = 0;
};

}  // namespace content
