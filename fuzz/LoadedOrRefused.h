// The one rule the data loaders' fuzzers check: any document either loads or is refused
// with a DataError; anything else escaping (another exception, a crash, a sanitizer report)
// is a bug in the loader.
#pragma once

#include "content/DataReader.h"

namespace fuzz {

/// Runs `load`, taking a DataError as the loader's refusal.
template <class Load>
void LoadedOrRefused(Load load) {
  try {
    (void)load();
  } catch (const content::DataError&) {
  }
}

}  // namespace fuzz
