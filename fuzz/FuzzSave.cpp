// Whatever sits in the save file, opening it never crashes: bytes SQLite cannot use are moved
// aside and the game starts with an empty, writable store. And whatever values a readable
// save holds under the game's keys (an edited file can hold any integer, real, text or
// blob), once the range check has run every one of them lies in its key's range.
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/SaveRanges.h"
#include "platform/engine/Prefs.h"

namespace {

std::filesystem::path SaveDir() {
  static const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("le-fuzz-save-" + std::to_string(getpid()));
  return dir;
}

void FreshDir(const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
}

void RawBytes(const uint8_t* data, size_t size) {
  const auto dir = SaveDir();
  FreshDir(dir);
  {
    std::ofstream out(dir / "prefs.sqlite3", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  eng::PrefsStore store(dir.string());
  if (!store.ok()) __builtin_trap();  // a broken save must still leave a usable store
  (void)store.GetInt("Coins", 0);
  if (!store.SetInt("Coins", 7) || store.GetInt("Coins", 0) != 7) __builtin_trap();
}

// The game's keys, families with item numbers among them, and one that is not the game's.
const char* const kKeys[] = {
    "Coins",       "Diamonds",       "FirstTimeEnter",     "MusicStatus",        "SoundStatus",       "AdsConsent",
    "LoadReward",  "canShowAppOpen", "UnlockLevel0",       "UnlockLevel3",       "RopeSkin2",         "PinSkin17",
    "BoardSkin0",  "RopeSkin",       "BestMoves0_4",       "BestMoves1_0",       "BestMoves0_",       "StarsPaid0_7",
    "StarsPaid0_", "TipSeen3",       "ChallengeProgress0", "ChallengeProgress2", "ChallengeClaimed1", "Other"};

// Each 9 bytes: a key (its top two bits say how the value is stored: an integer, a real, text
// or a blob) and the 8 bytes of the value the file holds under it.
void EditedValues(const uint8_t* data, size_t size) {
  const auto dir = SaveDir();
  FreshDir(dir);
  { eng::PrefsStore create(dir.string()); }
  sqlite3* db = nullptr;
  if (sqlite3_open((dir / "prefs.sqlite3").c_str(), &db) != SQLITE_OK) __builtin_trap();
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2);", -1, &put, nullptr);
  for (size_t at = 0; at + 9 <= size; at += 9) {
    int64_t value = 0;
    std::memcpy(&value, data + at + 1, sizeof value);
    sqlite3_bind_text(put, 1, kKeys[data[at] % std::size(kKeys)], -1, SQLITE_STATIC);
    switch (data[at] >> 6) {
      case 0: sqlite3_bind_int64(put, 2, value); break;
      case 1: {
        double real = 0.0;
        std::memcpy(&real, &value, sizeof real);
        sqlite3_bind_double(put, 2, real);
        break;
      }
      case 2: sqlite3_bind_text(put, 2, reinterpret_cast<const char*>(data + at + 1), 8, SQLITE_STATIC); break;
      default: sqlite3_bind_blob(put, 2, data + at + 1, 8, SQLITE_STATIC); break;
    }
    sqlite3_step(put);
    sqlite3_reset(put);
  }
  sqlite3_finalize(put);
  sqlite3_close(db);

  const SaveRanges::Limits limits{10, {"RopeSkin", "PinSkin", "BoardSkin"}};
  eng::Prefs::Open(dir.string());
  SaveRanges::Check(limits);
  const auto table = SaveRanges::Table(limits);
  for (const std::string& key : eng::Prefs::store().Keys()) {
    const int32_t v = eng::Prefs::GetInt(key, 0);
    for (const auto& range : table)
      if (range.Matches(key)) {
        if (v < range.min || v > range.max) __builtin_trap();
        break;
      }
  }
  eng::Prefs::Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RawBytes(data, size);
  EditedValues(data, size);
  return 0;
}
