// What the tests read from their environment: the content folder and the knobs of the long
// runs (soak levels, kill counts, seeds).
#pragma once

#include <cstdlib>
#include <string>

namespace test {

/// The content folder ctest hands over in LE_CONTENT, else the repository's own (so a
/// test binary also runs alone, from any folder).
inline std::string ContentDir() {
  const char* dir = std::getenv("LE_CONTENT");
  return dir && *dir ? dir : LE_REPO_CONTENT_DIR;
}

/// The positive whole number in the environment variable `name`, or `fallback` when it is
/// unset, empty or anything else.
inline long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  const long n = std::strtol(v, &end, 10);
  return end && *end == '\0' && n > 0 ? n : fallback;
}

}  // namespace test
