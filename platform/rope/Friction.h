// How much of a contact's slip friction takes back, shared by the solver's contacts.
#pragma once

#include <algorithm>

namespace rope {

/// Keeps a contact's sliding within the friction cone: `slip` is the tangential motion of
/// this sub-step, `depth` the push along the normal; the returned share of it is taken back.
template <typename T>
inline T FrictionShare(T slip, T depth, T staticMu, T dynamicMu) {
  if (slip <= T(1e-12)) return T(0);
  if (slip < staticMu * depth) return T(1);
  return std::min(dynamicMu * depth / slip, T(1));
}

}  // namespace rope
