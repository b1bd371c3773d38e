#include "platform/storage/StoredSettings.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

namespace {
constexpr const char* kFileName = "settings.db";

// What a row holds; kept beside the value so a read can tell an int 3 from a float 3.
enum Kind : int { kInt = 1, kFloat = 2, kString = 3 };

const char* KindName(int kind) {
  switch (kind) {
    case kInt: return "int";
    case kFloat: return "float";
    case kString: return "string";
  }
  return "unknown";
}

class Database {
 public:
  ~Database() { Close(); }

  bool IsOpen() const { return m_db != nullptr; }
  bool Persistent() const { return m_db && !m_memory; }  // what is written reaches a file

  // Opens and checks the file; on any failure leaves nothing open and sets Failure() and Damaged().
  bool OpenFile(const std::string& path) {
    Close();
    m_path = path;
    m_memory = path == ":memory:";
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        !Configure()) {
      const int code = m_readOnly ? SQLITE_READONLY : m_db ? sqlite3_errcode(m_db) & 0xff : SQLITE_NOMEM;
      // integrity_check and the table's layout answer in rows, not in an error code; their finding is
      // the reason then. Anything but a failure to reach the file (its folder, its permissions,
      // the disk, another process holding it) is the file's content: a damaged header reads as
      // a malformed schema, a table of another layout as a missing column.
      m_damaged = !m_checkAnswer.empty() || !Unreachable(code) || readOnlyByItsHeader(code, path);
      m_failure = !m_checkAnswer.empty() ? m_checkAnswer
                  : m_readOnly          ? "it opens only for reading"
                  : m_db                ? sqlite3_errmsg(m_db)
                                        : "out of memory";
      Close();
      return false;
    }
    return true;
  }

  // Opens an existing file only to read it (a folder the game may not write in), copies it into
  // a store in memory and lets the file go. False when the file cannot be read as a sound store.
  bool CopyIntoMemory(const std::string& path) {
    Close();
    m_path = path;
    m_memory = true;
    sqlite3* file = nullptr;
    // Without write access to the folder SQLite cannot make the journal's index beside the file;
    // "immutable" reads the file as it stands then.
    const std::string uri = "file:" + path + "?immutable=1";
    bool ok = sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_exec(file, "SELECT 1 FROM settings LIMIT 1", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
      sqlite3_close_v2(file);
      file = nullptr;
      ok = sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
           sqlite3_exec(file, "SELECT 1 FROM settings LIMIT 1", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (ok && sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
      sqlite3_backup* copy = sqlite3_backup_init(m_db, "main", file, "main");
      ok = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
      sqlite3_backup_finish(copy);
      ok = ok && Configure();
    } else {
      ok = false;
    }
    if (!ok) m_failure = file ? sqlite3_errmsg(file) : "cannot be opened to read";
    sqlite3_close_v2(file);
    if (!ok) Close();
    return ok;
  }

  void Close() {
    for (sqlite3_stmt** statement : {&m_get, &m_has, &m_set, &m_delete, &m_deleteAll}) {
      sqlite3_finalize(*statement);
      *statement = nullptr;
    }
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
  }

  const std::string& Path() const { return m_path; }
  const std::string& Failure() const { return m_failure; }
  // The last failure was the file's content, not its folder, its permissions or another process.
  bool Damaged() const { return m_damaged; }

  // A row's kind and the statement positioned on it; the caller reads columns, then Done().
  sqlite3_stmt* Find(std::string_view key, int& kind) {
    BindKey(m_get, key);
    if (sqlite3_step(m_get) != SQLITE_ROW) {
      Done(m_get);
      return nullptr;
    }
    kind = sqlite3_column_int(m_get, 0);
    return m_get;
  }

  bool Has(std::string_view key) {
    BindKey(m_has, key);
    bool found = sqlite3_step(m_has) == SQLITE_ROW;
    Done(m_has);
    return found;
  }

  template <class Bind>
  void Set(std::string_view key, Kind kind, Bind bindValue) {
    BindKey(m_set, key);
    sqlite3_bind_int(m_set, 2, kind);
    bindValue(m_set, 3);
    Run(m_set, key);
  }

  void Delete(std::string_view key) {
    BindKey(m_delete, key);
    Run(m_delete, key);
  }

  void DeleteAll() { Run(m_deleteAll, "(all keys)"); }

  void Flush() {
    // WAL commits with synchronous=NORMAL reach the OS but not the disk; a checkpoint syncs both files.
    int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
      Log::Error("Stored settings: cannot flush " + m_path + ": " + sqlite3_errmsg(m_db));
  }

  static void Done(sqlite3_stmt* statement) {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }

 private:
  bool Exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  // Runs a pragma that answers in one text row; none when it fails.
  std::optional<std::string> Pragma(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) return std::nullopt;
    std::optional<std::string> answer;
    if (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      answer = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return answer;
  }

  // The database is sound: integrity_check answers "ok", or lists what it found in rows.
  bool CheckSound() {
    // integrity_check, not quick_check: only it finds rows out of key order, and a lookup by
    // key in such a table misses rows (a value written would not read back). A settings file
    // is small; the whole check takes milliseconds.
    std::optional<std::string> answer = Pragma("PRAGMA integrity_check");
    if (answer && *answer != "ok") m_checkAnswer = *answer;
    return answer && *answer == "ok";
  }

  // Journal mode WAL: commits append to a journal, and a crash cannot tear the file.
  bool SetJournal() {
    std::optional<std::string> mode = Pragma("PRAGMA journal_mode=WAL");
    if (mode && *mode != "wal" && !m_memory)
      Log::Warning("Stored settings: " + m_path + " runs in journal mode " + *mode + " instead of wal");
    return mode.has_value();
  }

  // A file the game may write, in a folder it may write in, that SQLite still will not write:
  // its header asks for a newer file format than ours (or is damaged so), which no later run
  // would change either.
  static bool readOnlyByItsHeader(int code, const std::string& path) {
    if (code != SQLITE_READONLY || path == ":memory:") return false;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return ::access(path.c_str(), W_OK) == 0 && ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
  }

  // SQLite could not get at the file: nothing is wrong with what it holds.
  static bool Unreachable(int code) {
    switch (code) {
      case SQLITE_CANTOPEN: case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_READONLY: case SQLITE_PERM:
      case SQLITE_IOERR: case SQLITE_FULL: case SQLITE_NOMEM: case SQLITE_AUTH: case SQLITE_INTERRUPT:
        return true;
    }
    return false;
  }

  // No settings yet, or a settings table of the three columns we write and nothing else.
  bool CheckLayout() {
    std::optional<std::string> type = Pragma("SELECT type FROM sqlite_master WHERE name = 'settings'");
    if (!type) return true;  // a new store
    if (*type != "table") {
      m_checkAnswer = "its settings are a " + *type + ", not a table";
      return false;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT name FROM pragma_table_info('settings')", -1, &statement, nullptr) != SQLITE_OK)
      return false;
    std::string columns;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(statement, 0);
      columns += (columns.empty() ? "" : ", ") + std::string(name ? reinterpret_cast<const char*>(name) : "");
    }
    sqlite3_finalize(statement);
    if (columns != "key, kind, value") m_checkAnswer = "its settings table has the columns " + columns;
    return m_checkAnswer.empty();
  }

  bool Prepare(const char* sql, sqlite3_stmt*& statement) {
    return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
  }

  bool Configure() {
    sqlite3_busy_timeout(m_db, 200);
    m_checkAnswer.clear();
    m_readOnly = false;
    // One running game owns its settings: holding the lock for good spares every write the
    // locking calls and the shared-memory index (writes take half the time), and a second
    // copy of the game cannot interleave its writes with ours.
    // the checks only read: a file they turn down is kept aside byte for byte as it was found
    bool ok = Exec("PRAGMA locking_mode=EXCLUSIVE") && CheckSound() && CheckLayout() && SetJournal() &&
              Exec("PRAGMA synchronous=NORMAL") &&
              Exec("CREATE TABLE IF NOT EXISTS settings ("
                   "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID") &&
              Prepare("SELECT kind, value FROM settings WHERE key = ?1", m_get) &&
              Prepare("SELECT 1 FROM settings WHERE key = ?1", m_has) &&
              Prepare("INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)", m_set) &&
              Prepare("DELETE FROM settings WHERE key = ?1", m_delete) &&
              Prepare("DELETE FROM settings", m_deleteAll) && Writable();
    return ok;
  }

  // SQLite may open a file only for reading though it was asked to write: every write would
  // then fail, one log line each, and nothing would ever be kept.
  bool Writable() {
    m_readOnly = !m_memory && sqlite3_db_readonly(m_db, "main") == 1;
    return !m_readOnly;
  }

  static void BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_STATIC);
  }

  void Run(sqlite3_stmt* statement, std::string_view key) {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
      Log::Error("Stored settings: cannot change " + std::string(key) + " in " + m_path + ": " +
                 sqlite3_errmsg(m_db));
    Done(statement);
  }

  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_get = nullptr;
  sqlite3_stmt* m_has = nullptr;
  sqlite3_stmt* m_set = nullptr;
  sqlite3_stmt* m_delete = nullptr;
  sqlite3_stmt* m_deleteAll = nullptr;
  std::string m_path;
  std::string m_failure;
  std::string m_checkAnswer;
  bool m_damaged = false;
  bool m_readOnly = false;  // the last open gave a file SQLite will not write
  bool m_memory = false;  // nothing reaches a file
};

Database g_database;
std::string g_folder;  // where the store was last opened; empty until then
std::unordered_set<std::string> g_warnedKeys;  // wrong-type reads are reported once per key

Database& Ready() {
  if (!g_database.IsOpen()) StoredSettings::Open(g_folder.empty() ? DataFolder::Path() : g_folder);
  return g_database;
}

// The row for key when it holds the wanted kind; a wrong kind is warned about once.
sqlite3_stmt* FindKind(std::string_view key, Kind wanted) {
  int kind = 0;
  sqlite3_stmt* row = Ready().Find(key, kind);
  if (!row || kind == wanted) return row;
  Database::Done(row);
  if (g_warnedKeys.emplace(key).second)
    Log::Warning("Stored settings: " + std::string(key) + " is stored as " + KindName(kind) + ", not " +
                 KindName(wanted) + "; using the default");
  return nullptr;
}

void SetAsideDamaged(const std::string& path) {
  if (std::optional<std::string> aside = Files::KeepAsideCorrupt(path))
    Log::Error("Stored settings: the damaged " + path + " is kept aside as " + *aside);
  // The journal belongs to the damaged file; replayed into a fresh one it would damage that too.
  if (Files::Exists(path + "-wal")) Files::KeepAsideCorrupt(path + "-wal");
  Files::Delete(path + "-shm");
}
}  // namespace

namespace StoredSettings {

int GetInt(std::string_view key, int defaultValue) {
  sqlite3_stmt* row = FindKind(key, kInt);
  if (!row) return defaultValue;
  int value = sqlite3_column_int(row, 1);
  Database::Done(row);
  return value;
}

float GetFloat(std::string_view key, float defaultValue) {
  sqlite3_stmt* row = FindKind(key, kFloat);
  if (!row) return defaultValue;
  // SQLite keeps a NaN as NULL: that is no number either
  const bool number = sqlite3_column_type(row, 1) == SQLITE_FLOAT || sqlite3_column_type(row, 1) == SQLITE_INTEGER;
  const double value = number ? sqlite3_column_double(row, 1) : std::numeric_limits<double>::quiet_NaN();
  Database::Done(row);
  // Infinity, NaN or a number past the range of a float is nothing the game wrote or can use.
  if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())) {
    if (g_warnedKeys.emplace(key).second) {
      char text[32] = "no number";
      if (number) std::snprintf(text, sizeof text, "%.9g", value);
      Log::Warning("Stored settings: " + std::string(key) + " holds " + text +
                   ", which is not a number the game can use; it reads as not set");
    }
    return defaultValue;
  }
  return float(value);
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
  sqlite3_stmt* row = FindKind(key, kString);
  if (!row) return std::string(defaultValue);
  const unsigned char* text = sqlite3_column_text(row, 1);
  std::string value(text ? reinterpret_cast<const char*>(text) : "", size_t(sqlite3_column_bytes(row, 1)));
  Database::Done(row);
  return value;
}

bool HasKey(std::string_view key) { return Ready().Has(key); }

void SetInt(std::string_view key, int value) {
  Ready().Set(key, kInt, [value](sqlite3_stmt* s, int at) { sqlite3_bind_int(s, at, value); });
}

void SetFloat(std::string_view key, float value) {
  Ready().Set(key, kFloat, [value](sqlite3_stmt* s, int at) { sqlite3_bind_double(s, at, double(value)); });
}

void SetString(std::string_view key, std::string_view value) {
  Ready().Set(key, kString, [value](sqlite3_stmt* s, int at) {
    sqlite3_bind_text(s, at, value.data(), int(value.size()), SQLITE_STATIC);
  });
}

void DeleteKey(std::string_view key) { Ready().Delete(key); }

void DeleteAll() { Ready().DeleteAll(); }

void Save() { Ready().Flush(); }

bool Persistent() { return Ready().Persistent(); }

bool Open(const std::string& folder) {
  Close();
  DataFolder::CheckAllowed(folder);
  g_folder = folder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::string path = folder + "/" + kFileName;
  if (g_database.OpenFile(path)) return true;

  if (g_database.Damaged()) {
    Log::Error("Stored settings: " + path + " cannot be read (" + g_database.Failure() + "); starting empty");
    SetAsideDamaged(path);
    if (g_database.OpenFile(path)) return true;
  } else if (Files::Exists(path)) {
    // A folder the game may not write in (or a file it may only read): play on with what the
    // file holds, and say that nothing will be kept.
    const std::string failure = g_database.Failure();
    if (g_database.CopyIntoMemory(path)) {
      Log::Error("Stored settings: " + path + " cannot be written (" + failure +
                 "); the stored progress is played from a copy and nothing is saved this run");
      return false;
    }
  }
  Log::Error("Stored settings: cannot open " + path + " (" + g_database.Failure() +
             "); settings are kept in memory for this run only");
  g_database.OpenFile(":memory:");
  return false;
}

void Close() {
  g_database.Close();
  g_warnedKeys.clear();
}

void Forget() {
  Close();
  g_folder.clear();
}

}  // namespace StoredSettings
