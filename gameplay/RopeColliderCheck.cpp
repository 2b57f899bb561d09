// RopeColliderCheck: a rope volume's overlaps with other ropes raise the flag.
#include "gameplay/RopeColliderCheck.h"

namespace {
constexpr const char* kRopeTag = "Rasi";
}

void RopeColliderCheck::OnTriggerEnter(eng::Component& other) {
  if (other.CompareTag(kRopeTag)) RopeCollide = true;
}

void RopeColliderCheck::OnTriggerStay(eng::Component& other) {
  if (other.CompareTag(kRopeTag)) RopeCollide = true;
}
