// Whatever bytes sit in the save file, opening it never crashes: a file SQLite cannot use
// is moved aside and the game starts with an empty, writable store.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Prefs.h"

namespace {

std::filesystem::path SaveDir() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("le-fuzz-save-" + std::to_string(getpid()));
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto dir = SaveDir();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "prefs.sqlite3", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  eng::PrefsStore store(dir.string());
  if (!store.ok()) __builtin_trap();  // a broken save must still leave a usable store
  (void)store.GetInt("Coins", 0);
  if (!store.SetInt("Coins", 7) || store.GetInt("Coins", 0) != 7) __builtin_trap();
  return 0;
}
