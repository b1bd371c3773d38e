#include "platform/storage/StoredSettings.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "TestFolder.h"
#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace {
class StoredSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(StoredSettings::Open(m_folder.Path())); }
  void TearDown() override { StoredSettings::Close(); }

  std::string DatabasePath() const { return m_folder.File("settings.db"); }

  // Puts bytes where the database goes, as a damaged disk or a foreign file would.
  void ReplaceDatabase(const std::string& bytes) {
    StoredSettings::Close();
    std::filesystem::remove(DatabasePath() + "-wal");
    std::filesystem::remove(DatabasePath() + "-shm");
    ASSERT_TRUE(Files::Write(DatabasePath(), bytes));
  }

  TestFolder m_folder;
};

enum class Type { Int, Float, String };

// The bytes of a database made by sql: a file another program (or an old version) might leave.
std::string ForeignDatabase(const char* sql) {
  TestFolder scratch;
  const std::string path = scratch.File("foreign.db");
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  return Files::Read(path).value_or("");
}

// Runs sql on the settings database in folder behind the store's back, as a foreign program would.
void Tamper(const std::string& folder, const std::string& sql) {
  StoredSettings::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder + "/settings.db").c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}
}  // namespace

TEST_F(StoredSettingsTest, AKeyReadsBackOnlyAsTheTypeItHolds) {
  StoredSettings::SetInt("Level", 3);
  StoredSettings::SetFloat("Coins", 12.5f);
  StoredSettings::SetString("Quest_Type", "0213");
  const struct {
    const char* key;
    Type stored;
  } keys[] = {{"Level", Type::Int}, {"Coins", Type::Float}, {"Quest_Type", Type::String}};

  LogCapture log;
  for (const auto& k : keys) {
    EXPECT_EQ(StoredSettings::GetInt(k.key, -7), k.stored == Type::Int ? 3 : -7) << k.key;
    EXPECT_EQ(StoredSettings::GetFloat(k.key, -7.5f), k.stored == Type::Float ? 12.5f : -7.5f) << k.key;
    EXPECT_EQ(StoredSettings::GetString(k.key, "none"), k.stored == Type::String ? "0213" : "none") << k.key;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Coins is stored as float, not int"));
  // Each wrong-type read is reported once per key, not on every frame that repeats it.
  const size_t warnings = log.Lines().size();
  StoredSettings::GetInt("Coins", 0);
  EXPECT_EQ(log.Lines().size(), warnings);
}

TEST_F(StoredSettingsTest, AbsentKeysGiveTheDefault) {
  EXPECT_EQ(StoredSettings::GetInt("Level", 1), 1);
  EXPECT_EQ(StoredSettings::GetFloat("FixedPrice12", -1.0f), -1.0f);
  EXPECT_EQ(StoredSettings::GetString("lastRewardTime", "never"), "never");
  EXPECT_EQ(StoredSettings::GetString("lastRewardTime"), "");
}

TEST_F(StoredSettingsTest, AWriteReplacesValueAndType) {
  StoredSettings::SetInt("hasFreeSpin", 1);
  StoredSettings::SetInt("hasFreeSpin", 0);
  EXPECT_EQ(StoredSettings::GetInt("hasFreeSpin", 5), 0);
  StoredSettings::SetString("hasFreeSpin", "yes");
  EXPECT_EQ(StoredSettings::GetInt("hasFreeSpin", 5), 5);
  EXPECT_EQ(StoredSettings::GetString("hasFreeSpin"), "yes");
}

TEST_F(StoredSettingsTest, FloatsComeBackBitForBit) {
  const float values[] = {0.1f, 1e-7f, 3.4e38f, -0.0f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(), -12.34f, 16777217.0f};
  for (float value : values) {
    StoredSettings::SetFloat("Coins", value);
    const float back = StoredSettings::GetFloat("Coins", 99.0f);
    EXPECT_EQ(back, value);
    EXPECT_EQ(std::signbit(back), std::signbit(value)) << value;
  }
}

TEST_F(StoredSettingsTest, KeysAreStoredAsGivenWhateverTheyContain) {
  const std::string keys[] = {"", "x'; DROP TABLE settings; --", "a\"b", "Temperatur °C", "?1", std::string(5000, 'k')};
  int n = 0;
  for (const std::string& key : keys) StoredSettings::SetInt(key, ++n);
  n = 0;
  for (const std::string& key : keys) EXPECT_EQ(StoredSettings::GetInt(key, -1), ++n) << key.substr(0, 40);
  EXPECT_FALSE(StoredSettings::HasKey("x"));
}

TEST_F(StoredSettingsTest, HasKeyAndDeleteKey) {
  EXPECT_FALSE(StoredSettings::HasKey("License0"));
  StoredSettings::SetInt("License0", 0);  // owning a license is the key's existence, whatever its value
  EXPECT_TRUE(StoredSettings::HasKey("License0"));
  StoredSettings::DeleteKey("License0");
  EXPECT_FALSE(StoredSettings::HasKey("License0"));
  StoredSettings::DeleteKey("License0");  // deleting what is not there is fine
  EXPECT_FALSE(StoredSettings::HasKey("License0"));
}

TEST_F(StoredSettingsTest, DeleteAllClearsEveryKeyForGood) {
  StoredSettings::SetFloat("Coins", 250.0f);
  StoredSettings::SetInt("TutorialPlayed", 1);
  StoredSettings::SetString("Prod_Type", "12");
  StoredSettings::DeleteAll();
  StoredSettings::SetInt("TutorialPlayed", 0);  // as a new game does right after clearing
  StoredSettings::Close();

  ASSERT_TRUE(StoredSettings::Open(m_folder.Path()));
  EXPECT_FALSE(StoredSettings::HasKey("Coins"));
  EXPECT_FALSE(StoredSettings::HasKey("Prod_Type"));
  EXPECT_TRUE(StoredSettings::HasKey("TutorialPlayed"));
  EXPECT_EQ(StoredSettings::GetInt("TutorialPlayed", 7), 0);
}

TEST_F(StoredSettingsTest, ValuesSurviveTheProcessEnding) {
  StoredSettings::Close();
  const std::string folder = m_folder.Path();
  // A child process that writes, saves, writes once more and is killed: no close, no destructors.
  EXPECT_EXIT(
      {
        StoredSettings::Open(folder);
        StoredSettings::SetFloat("Coins", 1234.56f);
        StoredSettings::SetInt("Level", 4);
        StoredSettings::SetString("lastRewardTime", "2024/03/01 10:00:00");
        StoredSettings::Save();
        StoredSettings::SetInt("OpenedSections", 2);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");

  ASSERT_TRUE(StoredSettings::Open(folder));
  EXPECT_EQ(StoredSettings::GetFloat("Coins", 0.0f), 1234.56f);
  EXPECT_EQ(StoredSettings::GetInt("Level", 1), 4);
  EXPECT_EQ(StoredSettings::GetString("lastRewardTime"), "2024/03/01 10:00:00");
  EXPECT_EQ(StoredSettings::GetInt("OpenedSections", 0), 2);  // each write is committed as it is made

  // And a plain close and reopen in the same process.
  StoredSettings::SetInt("rrr", 1);
  StoredSettings::Close();
  ASSERT_TRUE(StoredSettings::Open(folder));
  EXPECT_EQ(StoredSettings::GetInt("rrr", 0), 1);
}

TEST_F(StoredSettingsTest, ADamagedDatabaseIsKeptAsideAndTheStoreStartsEmpty) {
  // A real database with enough keys to span many pages, to cut short below.
  for (int i = 0; i < 400; ++i) StoredSettings::SetString("FixedPrice" + std::to_string(i), std::string(100, 'p'));
  StoredSettings::Close();
  const std::string whole = *Files::Read(DatabasePath());
  ASSERT_GT(whole.size(), 16384u);
  std::string badHeader = whole;
  badHeader.replace(0, 16, "not SQLite here");
  std::string flipped = whole;
  flipped[47] = char(flipped[47] ^ 0x01);  // the schema format: "unsupported file format" 
  // Two keys of one length swapped in the file: every page reads, but the rows are out of key
  // order, so a lookup by key misses one.
  std::string outOfOrder = ForeignDatabase(
      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
      "INSERT INTO settings VALUES ('Alpha', 1, 1), ('Level', 1, 3), ('Omega', 1, 2)");
  const size_t alpha = outOfOrder.find("Alpha"), omega = outOfOrder.find("Omega");
  ASSERT_NE(alpha, std::string::npos);
  ASSERT_NE(omega, std::string::npos);
  outOfOrder.replace(alpha, 5, "Omega");
  outOfOrder.replace(omega, 5, "Alpha");
  std::string newerFormat = whole;
  newerFormat[18] = 10;  // the format it must be written in: SQLite opens the file read-only

  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"not a database", "{\"Coins\":12}\n"},
      {"cut short", whole.substr(0, 12288)},
      {"damaged header", badHeader},
      {"a bit flipped in the header", flipped},
      {"a header asking for a newer file format", newerFormat},
      {"rows out of key order", outOfOrder},
      {"a settings table of another layout", ForeignDatabase("CREATE TABLE settings (name TEXT PRIMARY KEY, value)")},
      {"settings that are not a table", ForeignDatabase("CREATE VIEW settings AS SELECT 1 AS key, 2 AS kind, 3 AS value")},
  };
  for (const auto& c : cases) {
    ReplaceDatabase(c.bytes);
    LogCapture log;
    EXPECT_TRUE(StoredSettings::Open(m_folder.Path())) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, DatabasePath())) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Error, DatabasePath() + ".corrupt")) << c.what;
    EXPECT_TRUE(Files::Read(DatabasePath() + ".corrupt") == c.bytes) << c.what << ": the very file is kept aside";
    EXPECT_FALSE(StoredSettings::HasKey("FixedPrice399")) << c.what;

    // The fresh store works and lasts.
    StoredSettings::SetInt("Level", 2);
    StoredSettings::Close();
    ASSERT_TRUE(StoredSettings::Open(m_folder.Path())) << c.what;
    EXPECT_EQ(StoredSettings::GetInt("Level", 1), 2) << c.what;
  }
}

TEST_F(StoredSettingsTest, ADatabaseInUseByAnotherGameIsLeftAlone) {
  StoredSettings::SetInt("Level", 5);
  StoredSettings::Close();
  const std::string folder = m_folder.Path();
  int opened[2], release[2];
  ASSERT_EQ(pipe(opened), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  char token = 1;
  if (other == 0) {  // a second copy of the game, holding the store open until told to stop
    StoredSettings::Open(folder);
    const bool ok = write(opened[1], &token, 1) == 1 && read(release[0], &token, 1) == 1;
    _exit(ok ? 0 : 1);
  }
  ASSERT_EQ(read(opened[0], &token, 1), 1);

  LogCapture log;
  EXPECT_FALSE(StoredSettings::Open(folder));
  EXPECT_TRUE(log.Contains(LogLevel::Error, DatabasePath()));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ".corrupt"));
  EXPECT_FALSE(Files::Exists(DatabasePath() + ".corrupt"));

  ASSERT_EQ(write(release[1], &token, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {opened[0], opened[1], release[0], release[1]}) close(fd);

  ASSERT_TRUE(StoredSettings::Open(folder));
  EXPECT_EQ(StoredSettings::GetInt("Level", 1), 5);
}

TEST_F(StoredSettingsTest, WithoutAWritableFolderTheStoreLivesInMemory) {
  StoredSettings::Close();
  const std::string notAFolder = m_folder.File("a-file");
  ASSERT_TRUE(Files::Write(notAFolder, "x"));
  LogCapture log;
  EXPECT_FALSE(StoredSettings::Open(notAFolder));
  EXPECT_TRUE(log.Contains(LogLevel::Error, notAFolder + "/settings.db"));
  StoredSettings::SetInt("Level", 6);
  EXPECT_EQ(StoredSettings::GetInt("Level", 1), 6);
  EXPECT_EQ(Files::Read(notAFolder), "x");
}

// A float that is no usable number (infinity, NaN, beyond a float's range) reads as not set:
// the default comes back and a warning names the key, once.
TEST_F(StoredSettingsTest, AStoredFloatThatIsNoUsableNumberReadsAsNotSet) {
  const struct {
    const char* what;
    const char* value;  // as SQL
  } cases[] = {
      {"infinity", "9e999"}, {"minus infinity", "-9e999"}, {"beyond a float", "1e300"},
      {"below a float", "-1e39"}, {"NaN (stored as NULL)", "NULL"},
  };
  for (const auto& c : cases) {
    StoredSettings::SetFloat("Coins", 5.f);
    Tamper(m_folder.Path(), std::string("UPDATE settings SET value = ") + c.value + " WHERE key = 'Coins'");
    ASSERT_TRUE(StoredSettings::Open(m_folder.Path()));
    LogCapture log;
    EXPECT_EQ(StoredSettings::GetFloat("Coins", 300.f), 300.f) << c.what;
    EXPECT_EQ(StoredSettings::GetFloat("Coins", 300.f), 300.f) << c.what;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Coins")) << c.what;
    EXPECT_EQ(log.Lines().size(), 1u) << c.what << ": warned once";
  }
  StoredSettings::SetFloat("Coins", 3.4e38f);  // the largest float is a number
  EXPECT_EQ(StoredSettings::GetFloat("Coins", 300.f), 3.4e38f);
}

// A data folder the game may not write in: the stored progress is read and played (from a copy
// in memory), the store says nothing is kept, and the file is left as it was.
TEST_F(StoredSettingsTest, AReadOnlyFolderPlaysWithTheStoredProgressAndKeepsNothing) {
  StoredSettings::SetInt("Level", 5);
  StoredSettings::SetFloat("Coins", 812.5f);
  StoredSettings::Save();
  StoredSettings::Close();
  // a folder anyone may read and no one but its owner write; the game runs as someone else
  char pattern[] = "/tmp/minimart-readonly-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  std::filesystem::copy_file(DatabasePath(), folder + "/settings.db");
  ASSERT_EQ(chmod((folder + "/settings.db").c_str(), 0644), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  const pid_t player = fork();
  ASSERT_GE(player, 0);
  if (player == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    LogCapture log;
    int failed = 0;
    if (StoredSettings::Open(folder)) failed |= 1;
    if (StoredSettings::Persistent()) failed |= 2;
    if (StoredSettings::GetInt("Level", 1) != 5 || StoredSettings::GetFloat("Coins", 300.f) != 812.5f) failed |= 4;
    StoredSettings::SetInt("Level", 6);  // played on in memory
    if (StoredSettings::GetInt("Level", 1) != 6) failed |= 8;
    if (!log.Contains(LogLevel::Error, "cannot be written")) failed |= 16;
    StoredSettings::Close();
    _exit(failed);
  }
  int status = 0;
  ASSERT_EQ(waitpid(player, &status, 0), player);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks, as bits: 1 opened to write, 2 persistent, 4 progress lost, "
                                       "8 no play in memory, 16 not logged";
  chmod(folder.c_str(), 0755);
  ASSERT_TRUE(StoredSettings::Open(folder));
  EXPECT_TRUE(StoredSettings::Persistent());
  EXPECT_EQ(StoredSettings::GetInt("Level", 1), 5) << "the file is as it was";
  StoredSettings::Close();
  std::filesystem::remove_all(folder);
}
