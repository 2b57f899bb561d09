// PinsHandler: one visible pin variant, coloured with the pin colour.
#include "gameplay/PinsHandler.h"

#include "foundation/SharedStatics.h"
#include "gameplay/ObjectDragger.h"
#include "gameplay/PinsColor.h"
#include "platform/anim/Animator.h"

void PinsHandler::OnEnable() {
  auto* dragger = gameObject().GetComponent<ObjectDragger>();
  if (dragger && !PinsAnim) PinsAnim = dragger->ObjectAnim.get();
}

void PinsHandler::SetAllPins() { ShowVariant(StoreStatics::SelectedPin); }

void PinsHandler::SetAllPinsInStoreGP(int pinValue) { ShowVariant(pinValue); }

void PinsHandler::SetAllPinsInStore(int pinValue) {
  ShowVariant(pinValue);
  if (PinsAnim) PinsAnim->Play("Store");
}

void PinsHandler::ShowVariant(int pinValue) {
  if (PinLocked) {
    if (!AllPins.empty() && AllPins[0]) AllPins[0]->SetActive(true);
    return;
  }
  for (const auto& pin : AllPins) {
    if (!pin) continue;
    if (auto* color = pin->GetComponent<PinsColor>()) color->PinColor = PinsCol;
    pin->SetActive(false);
  }
  // Showing the variant runs its PinsColor, so it always carries the current colour.
  if (pinValue >= 0 && pinValue < static_cast<int>(AllPins.size()) && AllPins[pinValue])
    AllPins[pinValue]->SetActive(true);
}
