/*
 * Keeps integer settings in an SQLite file with a full copy in memory, so reads never touch the
 * disk. PrefsStore opens and checks the file, loads every row into its cache, then writes through
 * a single prepared upsert. Prefs wraps one process-wide store, and PrefsBatch nests on a shared
 * depth counter so that only the outermost batch begins and commits. The saved listener is told of
 * values after their write or commit succeeds.
 */
#include "platform/engine/Prefs.h"

#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/PrefsFlush.h"

namespace fs = std::filesystem;

namespace eng {

namespace {
// Callers that don't need the reason pass a null why. SQLite allocates err, so it is freed here;
// freeing null does nothing.
bool Exec(sqlite3* db, const char* sql, std::string* why) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
  if (why) *why = err ? err : sqlite3_errmsg(db);
  sqlite3_free(err);
  return false;
}

// The stamp counts whole seconds, so two saves set aside within one second would share a name. The
// counter then gives .broken-100, .broken-100-1, .broken-100-2.
std::string AsideName(const std::string& path) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::string candidate = path + ".broken-" + std::to_string(stamp);
  for (int n = 1; fs::exists(candidate); ++n)
    candidate = path + ".broken-" + std::to_string(stamp) + "-" + std::to_string(n);
  return candidate;
}

// A value that is not an integer, for a log line: a real as SQLite prints it, text quoted
// (cut short, with anything unprintable as '?'), a blob by its size.
std::string AsStored(sqlite3_stmt* row, int column, int type) {
  if (type == SQLITE_NULL) return "nothing";
  if (type == SQLITE_BLOB) return "a blob of " + std::to_string(sqlite3_column_bytes(row, column)) + " bytes";
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  std::string shown = text ? text : "";
  if (type == SQLITE_FLOAT) return shown;
  constexpr size_t kLongest = 40;
  if (shown.size() > kLongest) shown = shown.substr(0, kLongest) + "...";
  // Works on bytes, so a character of several UTF-8 bytes shows as several question marks.
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
  return "\"" + shown + "\"";
}
}  // namespace

PrefsStore::PrefsStore(const std::string& dir) {
  std::error_code ec;
  // An error here is not checked, because opening the file in a missing folder fails next and
  // gives the reason.
  fs::create_directories(dir, ec);
  path_ = (fs::path(dir) / "prefs.sqlite3").string();
  std::string why;
  if (OpenAndCheck(&why)) return;
  // The connection must let go of the file before it is renamed.
  Close();
  // Keep the broken save (and its journal) for the player or support to look at.
  movedAside_ = AsideName(path_);
  fs::rename(path_, movedAside_, ec);
  // SQLite finds these files by the database's name plus the suffix, so they have to follow the
  // rename to stay paired with the moved save.
  for (const char* suffix : {"-wal", "-shm"})
    if (fs::exists(path_ + suffix)) fs::rename(path_ + suffix, movedAside_ + suffix, ec);
  message_ = "Save file " + path_ + " could not be read (" + why + "); it was moved to " + movedAside_ +
             " and the game starts with a fresh save.";
  Debug::LogError(message_);
  std::string again;
  if (!OpenAndCheck(&again)) {
    // Leaves db_ and upsert_ null: from here SetInt changes only the cache and returns false.
    Close();
    message_ += " A fresh save could not be created either (" + again + "); progress will not be kept.";
    Debug::LogError(message_);
  }
}

PrefsStore::~PrefsStore() { Close(); }

// The statement goes first, since SQLite refuses to close a connection that still has one. A
// failed open can also leave a handle, which is why failure paths come here. Nulling both makes a
// second call harmless.
void PrefsStore::Close() {
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool PrefsStore::OpenAndCheck(std::string* why) {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    *why = db_ ? sqlite3_errmsg(db_) : "cannot open";
    return false;
  }
  // Set before the first statement, so a lock held by another connection is waited on for up to
  // two seconds instead of failing at once.
  sqlite3_busy_timeout(db_, 2000);
  if (!Exec(db_, "PRAGMA journal_mode=WAL;", why)) return false;
  if (!Exec(db_, "PRAGMA synchronous=FULL;", why)) return false;
  if (!Exec(db_, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);", why)) return false;
  if (!LoadAll(why)) return false;
  const char* sql = "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2;";
  // Prepared last: a non-null upsert_ means that the checks and the load have passed.
  if (sqlite3_prepare_v2(db_, sql, -1, &upsert_, nullptr) != SQLITE_OK) {
    *why = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

bool PrefsStore::LoadAll(std::string* why) {
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK) {
    *why = sqlite3_errmsg(db_);
    return false;
  }
  std::string verdict;
  // A sound file gives the single row "ok". Otherwise the last problem reported is kept, and an
  // empty verdict means the check itself failed.
  while (sqlite3_step(check) == SQLITE_ROW)
    if (auto* t = sqlite3_column_text(check, 0)) verdict = reinterpret_cast<const char*>(t);
  sqlite3_finalize(check);
  if (verdict != "ok") {
    *why = verdict.empty() ? std::string(sqlite3_errmsg(db_)) : "integrity check: " + verdict;
    return false;
  }
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs;", -1, &all, nullptr) != SQLITE_OK) {
    *why = sqlite3_errmsg(db_);
    return false;
  }
  cache_.clear();
  unlike_.clear();
  int rc;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    const int type = sqlite3_column_type(all, 1);  // asked first: a conversion changes it
    const sqlite3_int64 value = sqlite3_column_int64(all, 1);
    // SQLite allows NULL in a TEXT primary key, and such a row has no name to cache it under.
    if (!key) continue;
    // A stored 3000000000 is cached as 2147483647, while unlike_ keeps the original number for
    // Enforce. Text such as "12abc" is cached as 12 and noted there as well.
    cache_[key] = static_cast<int32_t>(std::clamp<sqlite3_int64>(value, INT32_MIN, INT32_MAX));
    // An edited file can hold any type in the column; it is read as SQLite converts it.
    const bool wide = value < INT32_MIN || value > INT32_MAX;
    if (wide || type != SQLITE_INTEGER)
      unlike_[key] = {value, type == SQLITE_INTEGER ? std::to_string(value) : AsStored(all, 1, type),
                      wide ? "more than 32 bits hold" : "not a whole number"};
  }
  sqlite3_finalize(all);
  // Ending on anything but DONE is a read error, so the whole load fails rather than passing off
  // part of the rows as the save.
  if (rc != SQLITE_DONE) {
    *why = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

int32_t PrefsStore::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? defaultValue : it->second;
}

bool PrefsStore::HasKey(const std::string& key) const { return cache_.count(key) > 0; }

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : cache_) keys.push_back(key);
  return keys;
}

// Walks the key once, with at marking the end of what has matched. For pieces "Score", "_", "" and
// key "Score3_12", at goes 5, 6, 7, 9 and ends at the key's length, a match. "Score_12" fails for
// want of a digit after "Score". Digit runs are taken whole, so a later piece starting with a
// digit could not match.
bool ValueRange::Matches(const std::string& key) const {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  size_t at = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) {
      const size_t digits = at;
      while (at < key.size() && isDigit(key[at])) ++at;
      if (at == digits) return false;
    }
    if (key.compare(at, pieces[i].size(), pieces[i]) != 0) return false;
    at += pieces[i].size();
  }
  return !pieces.empty() && at == key.size();
}

// Gathers the corrections first and writes them after the loop, so a store with nothing to correct
// starts no transaction.
int PrefsStore::Enforce(const std::vector<ValueRange>& ranges) {
  std::vector<std::pair<std::string, int32_t>> mends;
  for (const auto& entry : cache_) {
    const std::string& key = entry.first;  // a lambda below captures it: no structured binding
    const int32_t value = entry.second;
    const auto unlike = unlike_.find(key);
    const bool plain = unlike == unlike_.end();  // the file holds what the cache holds
    // The range is tested against the file's number, not the saturated one: with a maximum of
    // 2147483647, a stored 3000000000 would otherwise pass as in range.
    const int64_t stored = plain ? value : unlike->second.stored;
    const auto range = std::find_if(ranges.begin(), ranges.end(), [&](const ValueRange& r) { return r.Matches(key); });
    int32_t mended = value;
    std::string why;
    if (range != ranges.end() && (stored < range->min || stored > range->max)) {
      mended = range->fallback ? *range->fallback
                               : static_cast<int32_t>(std::clamp<int64_t>(stored, range->min, range->max));
      why = "outside " + std::to_string(range->min) + " to " + std::to_string(range->max);
    } else if (!plain) {
      // In range or covered by none, but the file still differs from the cache, so the cached
      // value is written back: "12abc" becomes 12.
      why = unlike->second.why;
    } else {
      continue;
    }
    Debug::LogWarning("Save: \"" + key + "\" held " + (plain ? std::to_string(value) : unlike->second.shown) + ", " +
                      why + "; it now holds " + std::to_string(mended) + ".");
    mends.emplace_back(key, mended);
  }
  if (mends.empty()) return 0;
  Begin();
  for (const auto& [key, value] : mends) {
    SetInt(key, value);
    unlike_.erase(key);
  }
  Commit();
  return static_cast<int>(mends.size());
}

bool PrefsStore::SetInt(const std::string& key, int32_t value) {
  // The cache changes even if the write below fails, so the running game still reads the new
  // value.
  cache_[key] = value;
  if (!upsert_) return false;
  // A statement that has been stepped accepts new bindings only after a reset.
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(upsert_, 2, value);
  const int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  if (rc == SQLITE_DONE) {
    if (sqlite3_get_autocommit(db_)) detail::FlushSave();  // else the batch's commit flushes
    return true;
  }
  Debug::LogError("Could not save '" + key + "': " + sqlite3_errmsg(db_));
  return false;
}

bool PrefsStore::Begin() {
  std::string why;
  // IMMEDIATE takes the write lock now, so a busy database shows up here and not midway through
  // the batch.
  if (db_ && Exec(db_, "BEGIN IMMEDIATE;", &why)) return true;
  if (db_) Debug::LogError("Could not start a save: " + why);
  return false;
}

bool PrefsStore::Commit() {
  std::string why;
  if (db_ && Exec(db_, "COMMIT;", &why)) {
    detail::FlushSave();
    return true;
  }
  if (db_) {
    Debug::LogError("Could not save: " + why);
    // Ends the failed transaction, so later writes don't pile up inside it.
    Exec(db_, "ROLLBACK;", nullptr);
  }
  return false;
}

// --- the game's store -----------------------------------------------------------------

namespace {
std::unique_ptr<PrefsStore>& Current() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}
}  // namespace

// Replaces any store already open, which invalidates references to it from earlier calls.
PrefsStore& Prefs::Open(const std::string& dir) {
  Current() = std::make_unique<PrefsStore>(dir);
  return *Current();
}

void Prefs::Close() { Current().reset(); }
bool Prefs::isOpen() { return Current() != nullptr; }

PrefsStore& Prefs::store() {
  if (!Current()) {
    // Nothing opened a save: keep values for this run only, in a throwaway folder.
    const auto dir = fs::temp_directory_path() / ("loose-ends-unsaved-" + std::to_string(::getpid()));
    Debug::LogWarning("No save folder opened; progress is kept in " + dir.string());
    Current() = std::make_unique<PrefsStore>(dir.string());
    // The folder goes with the process (made after Current's own static, so gone before it).
    static struct Throwaway {
      fs::path dir;
      ~Throwaway() {
        // Closes the store before its folder is deleted, but only if it lives there; one opened
        // elsewhere since is left alone.
        if (Current() && Current()->path().rfind(dir.string(), 0) == 0) Current().reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
      }
    } throwaway{dir};
  }
  return *Current();
}

int32_t Prefs::GetInt(const std::string& key, int32_t defaultValue) { return store().GetInt(key, defaultValue); }
namespace {
std::function<void(const Prefs::SavedValues&)>& SavedListener() {
  static std::function<void(const Prefs::SavedValues&)> fn;
  return fn;
}
}  // namespace

void Prefs::SetSavedListener(std::function<void(const SavedValues&)> fn) { SavedListener() = std::move(fn); }

namespace {
struct OpenBatch {
  int depth = 0;
  // False when the transaction could not start; each write then commits by itself.
  bool began = false;
  Prefs::SavedValues saved;  // heard by the listener at the commit
};
OpenBatch& Batch() {
  static OpenBatch b;
  return b;
}
}  // namespace

void Prefs::SetInt(const std::string& key, int32_t value) {
  // A value that failed to save is never reported to the listener.
  if (!store().SetInt(key, value)) return;
  if (Batch().depth > 0) {
    Batch().saved.emplace_back(key, value);
  } else if (SavedListener()) {
    SavedListener()({{key, value}});
  }
}

PrefsBatch::PrefsBatch() {
  // SQLite transactions don't nest, so inner batches only raise the depth.
  if (Batch().depth++ == 0) Batch().began = Prefs::store().Begin();
}

PrefsBatch::~PrefsBatch() {
  OpenBatch& b = Batch();
  if (--b.depth > 0) return;
  // Emptied before the listener runs, so a listener that opens a batch of its own starts with a
  // fresh list.
  const auto saved = std::move(b.saved);
  b.saved.clear();
  // Without a transaction the writes in saved are already on disk, so they count as committed.
  const bool committed = !b.began || Prefs::store().Commit();
  b.began = false;
  if (!committed || !SavedListener()) return;
  SavedListener()(saved);
}
bool Prefs::HasKey(const std::string& key) { return store().HasKey(key); }

}  // namespace eng
