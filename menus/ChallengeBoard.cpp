// ChallengeBoard: progress, claims and the reward of each challenge card.
#include "menus/ChallengeBoard.h"

#include <string>

#include "foundation/Challenges.h"
#include "menus/MainMenu.h"
#include "menus/SoundManager.h"

// Draws the challenge cards from what Challenges reports and passes claims on to it, keeping no
// progress of its own. Opening the panel and claiming both end in Refresh, so the cards follow the
// current state.
void ChallengeBoard::OnEnable() { Refresh(); }

void ChallengeBoard::Refresh() {
  // The shorter list ends the loop: a card without a challenge keeps its look.
  for (size_t i = 0; i < Cards.size() && i < Challenges::All().size(); ++i) {
    const int index = static_cast<int>(i);
    const Card& card = Cards[i];
    const int32_t target = Challenges::All()[i].target, progress = Challenges::Progress(index);
    if (card.bar) {
      card.bar->SetRange(0.0f, static_cast<float>(target));
      card.bar->SetValue(static_cast<float>(progress));
    }
    if (card.count) card.count->text = std::to_string(progress) + " / " + std::to_string(target);
    const bool claimed = Challenges::Claimed(index);
    eng::SetShown(card.claim, Challenges::Complete(index) && !claimed);
    eng::SetShown(card.done, claimed);
  }
}

void ChallengeBoard::Claim(int index) {
  // A claim that pays nothing skips the coin labels and the sound.
  if (Challenges::Claim(index) > 0) {
    if (MainMenu::Instance) MainMenu::Instance->UpdateCoins();
    if (SoundManager::Instance) SoundManager::Instance->NormalBtn();
  }
  Refresh();
}
