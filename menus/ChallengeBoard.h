// The Challenges panel's cards: each challenge's progress (a bar and "2 / 5"), then, once it
// is complete, a Claim button that pays its reward, then a Done mark. Redrawn each time the
// panel opens and after a claim.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"

class ChallengeBoard : public eng::Component {
 public:
  struct Card {
    eng::Ref<ui::ProgressBar> bar;
    eng::Ref<ui::Text> count;         ///< "2 / 5"
    eng::Ref<eng::GameObject> claim;  ///< the Claim button, while complete and unclaimed
    eng::Ref<eng::GameObject> done;   ///< once claimed
  };
  std::vector<Card> Cards;  ///< one per challenge, in Challenges::All() order

  void OnEnable() override;
  /// The Claim button of card `index`: pays the reward once, updates the menu's coin labels.
  void Claim(int index);
  void Refresh();
};
