#pragma once
#include <string>
#include <string_view>

// The player's progress kept between runs: a key–value store where each key holds one int,
// float or string. It lives in one SQLite database ("settings.db") in the data folder, opened
// on first use. Every write is committed at once (it survives the game being killed);
// Save() also pushes everything to the disk itself, so it survives a power cut.
// A damaged database (unreadable, cut short, a damaged header, a table of another layout) is
// logged, kept aside as "settings.db.corrupt", and the store starts empty. A float stored as
// infinity, NaN or beyond a float's range reads as not set, with a warning naming the key.
// Main thread only.
namespace StoredSettings {

// reading: the default comes back when the key is absent or holds a value of another type
int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = {});
bool HasKey(std::string_view key);

// writing: a write replaces the key's value and its type
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();  // a new game: every key goes
void Save();       // flush to disk
bool Persistent(); // false when what is written is lost at the end of the run (see Open)

// lifetime
// Opens (creating it if needed) the store in folder, closing any store open before. Returns
// false when no database could be opened there to write; the store then lives in memory for
// this run: a copy of the file when it can be read (a read-only folder), else empty.
bool Open(const std::string& folder);
void Close();  // the next use opens the same folder again (the data folder if none was opened)
void Forget(); // closes, and the next use opens the data folder (tests: each has its own)

}  // namespace StoredSettings
