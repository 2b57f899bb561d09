// How a manager publishes its live instance when it is created. Three rules exist:
// the newer replaces the reference; the newer wins and destroys the older's object; the
// older stays and the newer destroys its own object.
#pragma once

#include "platform/engine/Engine.h"

namespace instance {

template <class T>
void NewerReplaces(eng::Ref<T>& slot, T* self) {
  slot = self;
}

/// The store's rule; the winner's object survives scene loads.
template <class T>
void NewerWins(eng::Ref<T>& slot, T* self) {
  if (slot && slot.get() != self) eng::Destroy(&slot->gameObject());
  slot = self;
  eng::DontDestroyOnLoad(&self->gameObject());
}

/// The sound manager's rule. Returns false for a newer instance, whose object is destroyed.
template <class T>
bool OlderStays(eng::Ref<T>& slot, T* self) {
  if (slot && slot.get() != self) {
    eng::Destroy(&self->gameObject());
    return false;
  }
  slot = self;
  eng::DontDestroyOnLoad(&self->gameObject());
  return true;
}

}  // namespace instance
