#include "foundation/ProcessState.h"

#include <utility>
#include <vector>

namespace {

// Filled while the program starts (by the registering headers' objects), so it must exist
// before the first of them: a function's static is made on first use.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

void ResetProcessState() {
  for (const auto& reset : Resets()) reset();
}

namespace process {

OnReset::OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

}  // namespace process
