// DropingNode: a free node offers itself to the dragged head that enters its volume.
#include "gameplay/DropingNode.h"

#include "gameplay/ObjectDragger.h"

// Writes the offer straight into the head: entering a free node sets its target, leaving one
// withdraws the selection but keeps currentNode.
void DropingNode::OnTriggerEnter(eng::Component& other) {
  if (IsOccupied) {
    eng::SetShown(moveAbleRounded, false);
    return;
  }
  auto* head = other.gameObject().GetComponent<ObjectDragger>();
  if (!head) return;
  head->newNodeSelected = true;
  head->currentNode = &gameObject();
  if (head->prevNode.get() != &gameObject()) eng::SetShown(moveAbleRounded, true);
  // Comes after the marker test, so a head without a home still lights the node it adopts here.
  if (!head->prevNode) head->prevNode = &gameObject();
}

void DropingNode::OnTriggerExit(eng::Component& other) {
  if (other.CompareTag("Rope")) eng::SetShown(moveAbleRounded, false);
  if (auto* head = other.gameObject().GetComponent<ObjectDragger>()) head->newNodeSelected = false;
}
