// The persistent integer key/value store: one SQLite file, prefs.sqlite3, in the data
// folder, table prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL). Every SetInt is
// committed (WAL, synchronous FULL) before it returns, so a killed process loses nothing it
// was told was written. A file that cannot be opened or is corrupt is renamed aside, never
// overwritten, and the game starts fresh.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

/// The range the values under some keys must lie in: the save's schema, given by the game.
struct ValueRange {
  /// The keys it covers: these pieces with a run of decimal digits between each two, so
  /// {"Volume"} is one key, {"Slot", ""} "Slot" + digits and {"Score", "_", ""} "Score" +
  /// digits + "_" + digits. No piece but the first starts with a digit.
  std::vector<std::string> pieces;
  int32_t min = 0, max = 0;
  std::optional<int32_t> fallback;  ///< where a value out of range goes; none: the nearer end

  bool Matches(const std::string& key) const;
};

class PrefsStore {
 public:
  /// Opens (or creates) `dir`/prefs.sqlite3; `dir` is created if missing. On a broken file
  /// `movedAside` names where it went and `message` says why.
  explicit PrefsStore(const std::string& dir);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int32_t GetInt(const std::string& key, int32_t defaultValue) const;
  /// Returns false (and logs) when the value could not be made durable.
  bool SetInt(const std::string& key, int32_t value);
  /// Between these, writes wait in one transaction and reach the disk together.
  bool Begin();
  bool Commit();
  bool HasKey(const std::string& key) const;
  std::vector<std::string> Keys() const;
  /// Sets every value outside the range of the first entry that matches its key back into
  /// it, every value the file holds beyond 32 bits to the nearer 32-bit end, and every one
  /// that is not an integer to the integer it reads as, with one log line per key and one
  /// commit for all. Returns how many values it changed.
  int Enforce(const std::vector<ValueRange>& ranges);

  bool ok() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  const std::string& movedAside() const { return movedAside_; }
  const std::string& message() const { return message_; }

 private:
  bool OpenAndCheck(std::string* why);
  void Close();
  bool LoadAll(std::string* why);

  std::string path_;
  std::string movedAside_;
  std::string message_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::map<std::string, int32_t> cache_;
  /// A value the cache cannot hold as the file does: beyond 32 bits (read saturated), or not
  /// an integer (read as SQLite converts it).
  struct Unlike {
    int64_t stored;     ///< as read
    std::string shown;  ///< as the file holds it, for the log line
    const char* why;
  };
  std::map<std::string, Unlike> unlike_;
};

/// The store the game reads and writes, opened once at start-up.
class Prefs {
 public:
  static PrefsStore& Open(const std::string& dir);
  static void Close();
  static bool isOpen();
  static PrefsStore& store();

  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static void SetInt(const std::string& key, int32_t value);
  static bool HasKey(const std::string& key);
  /// Values that reached the disk together: one write, or every write of a batch.
  using SavedValues = std::vector<std::pair<std::string, int32_t>>;
  /// Called once values have reached the disk, once per commit with all it held (tests of
  /// crash safety watch this).
  static void SetSavedListener(std::function<void(const SavedValues& saved)> fn);
};

/// The writes of one action reach the disk together: while a batch lives, the store's
/// writes wait in one transaction, committed when the outermost batch ends, and the saved
/// listener hears of them only then. A kill before the commit loses all of them, never
/// some (a purchase: the item and its price).
class PrefsBatch {
 public:
  PrefsBatch();
  ~PrefsBatch();
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;
};

}  // namespace eng
