#include "platform/storage/StoredSettings.h"

#include <sqlite3.h>

#include <filesystem>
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

  // Opens and checks the file; on any failure leaves nothing open and sets Failure() and Damaged().
  bool OpenFile(const std::string& path) {
    Close();
    m_path = path;
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        !Configure()) {
      const int code = m_db ? sqlite3_errcode(m_db) & 0xff : SQLITE_NOMEM;
      // quick_check answers in rows, not in an error code; its first finding is the reason then.
      m_damaged = !m_checkAnswer.empty() || code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
      m_failure = !m_checkAnswer.empty() ? m_checkAnswer : m_db ? sqlite3_errmsg(m_db) : "out of memory";
      Close();
      return false;
    }
    return true;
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

  // The database is sound: quick_check answers "ok", or lists what it found in rows.
  bool CheckSound() {
    std::optional<std::string> answer = Pragma("PRAGMA quick_check");
    if (answer && *answer != "ok") m_checkAnswer = *answer;
    return answer && *answer == "ok";
  }

  // A file that is not a database fails here (at open SQLite only remembers the name).
  bool SetJournal() {
    std::optional<std::string> mode = Pragma("PRAGMA journal_mode=WAL");
    if (mode && *mode != "wal" && m_path != ":memory:")
      Log::Warning("Stored settings: " + m_path + " runs in journal mode " + *mode + " instead of wal");
    return mode.has_value();
  }

  bool Prepare(const char* sql, sqlite3_stmt*& statement) {
    return sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
  }

  bool Configure() {
    sqlite3_busy_timeout(m_db, 200);
    m_checkAnswer.clear();
    // One running game owns its settings: holding the lock for good spares every write the
    // locking calls and the shared-memory index (writes take half the time), and a second
    // copy of the game cannot interleave its writes with ours.
    bool ok = Exec("PRAGMA locking_mode=EXCLUSIVE") && SetJournal() && Exec("PRAGMA synchronous=NORMAL") &&
              Exec("CREATE TABLE IF NOT EXISTS settings ("
                   "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID") &&
              CheckSound() &&
              Prepare("SELECT kind, value FROM settings WHERE key = ?1", m_get) &&
              Prepare("SELECT 1 FROM settings WHERE key = ?1", m_has) &&
              Prepare("INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)", m_set) &&
              Prepare("DELETE FROM settings WHERE key = ?1", m_delete) &&
              Prepare("DELETE FROM settings", m_deleteAll);
    return ok;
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
  float value = float(sqlite3_column_double(row, 1));
  Database::Done(row);
  return value;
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

}  // namespace StoredSettings
