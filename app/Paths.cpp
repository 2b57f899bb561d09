/*
 * Picks the save and data directories by trying candidates in order, an explicit override first;
 * it creates nothing.
 */
#include "app/Paths.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace app {

std::string ResolveDataDir(const std::string& override) {
  if (!override.empty()) return override;
  // An empty or relative XDG_DATA_HOME counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return (fs::path(xdg) / "loose-ends").string();
  const char* home = std::getenv("HOME");
  return (fs::path(home && *home ? home : ".") / ".local/share/loose-ends").string();
}

namespace {
fs::path ExecutableDir(const std::string& argv0) {
  std::error_code ec;
  // This link names the binary even when argv0 is a bare name found through PATH.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.parent_path();
  return fs::absolute(argv0, ec).parent_path();
}
}  // namespace

std::string ResolveContentDir(const std::string& override, const std::string& argv0) {
  if (!override.empty()) return override;
  const fs::path exeDir = ExecutableDir(argv0);
  for (const fs::path& candidate : {exeDir / "../share/loose-ends/data", exeDir / "data"}) {
    std::error_code ec;
    // Canonicalising removes the "..": /usr/bin/../share becomes /usr/share.
    if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
  }
  return LE_SOURCE_CONTENT_DIR;
}

}  // namespace app
