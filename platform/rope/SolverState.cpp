// Saving and restoring the ropes' state between steps, for taking moves back.
#include <algorithm>

#include "platform/rope/RopeActor.h"
#include "platform/rope/Solver.h"

namespace rope {

SolverState Solver::SaveState(const std::vector<const RopeActor*>& ropes) const {
  SolverState s;
  for (const RopeActor* actor : ropes) {
    RopeParticles r;
    for (int k = 0; actor && actor->solver() == this && k < actor->particleCount(); ++k) {
      const int i = actor->first_ + k;
      r.positions.push_back(x_[inner_[static_cast<size_t>(i)]]);
      r.velocities.push_back(velocities_[static_cast<size_t>(i)]);
    }
    s.ropes.push_back(std::move(r));
  }
  return s;
}

bool Solver::RestoreState(const SolverState& s) {
  if (needsCompact_) Compact();
  if (s.ropes.size() != slots_.size()) return false;
  for (size_t r = 0; r < slots_.size(); ++r)
    if (static_cast<int>(s.ropes[r].positions.size()) != slots_[r].count ||
        s.ropes[r].velocities.size() != s.ropes[r].positions.size())
      return false;
  for (size_t r = 0; r < slots_.size(); ++r) {
    const Slot& slot = slots_[r];
    for (int k = 0; k < slot.count; ++k) {
      const size_t i = static_cast<size_t>(slot.first + k);
      x_.Set(static_cast<size_t>(inner_[i]), s.ropes[r].positions[static_cast<size_t>(k)]);
      velocities_[i] = s.ropes[r].velocities[static_cast<size_t>(k)];
    }
  }
  Publish();
  // The heads are where they were: this step's targets are where they stand.
  for (Slot& slot : slots_) {
    slot.pinStart = slot.actor->StartTarget(slot.startTo);
    slot.startFrom = slot.startTo;
    slot.hadStart = slot.pinStart;
    slot.pinEnd = slot.count > 1 && slot.actor->EndTarget(slot.endTo);
    slot.endFrom = slot.endTo;
    slot.hadEnd = slot.pinEnd;
    slot.headMotion = 0.0f;
  }
  // Set by hand, the particles wake every rope; ropes at rest fall asleep again where they lie.
  Wake();
  return true;
}

}  // namespace rope
