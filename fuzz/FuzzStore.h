#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Game;

// What the loaders' fuzz targets share: the store scene booted once per process, headless, in
// a data folder of its own (removed at exit), and a way to hand the store a save file and start
// it again, as a player's next launch would find it.
namespace FuzzStore {

// The booted store; the first call boots it with an empty data folder.
Game& TheGame();
const std::string& Folder();

// Writes "<name>.json" with exactly these bytes (not through the game's atomic writer: the
// fuzzer writes thousands a second and needs no crash safety).
void WriteSave(std::string_view name, const uint8_t* data, size_t size);
// Removes every save file and every copy kept aside: the folder as a new store has it (the
// settings and the log stay).
void ClearSaves();
// The store scene loaded again and its first frame run: every loader reads what the folder holds.
// The randomness is seeded again first, so the same input takes the same path every time.
void Restart();
// The game shut down and booted again into the store, as a player's next launch: also what is
// read once per run (stored settings kept across scenes, the catalogue).
void Relaunch();

// The fuzz input as text.
inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A broken promise of a loader: printed with the input's context, then the process aborts so
// libFuzzer keeps the input as a crash.
[[noreturn]] void Broken(const std::string& what);

}  // namespace FuzzStore

// The loader promises cond; otherwise the input is a finding.
#define FUZZ_EXPECT(cond, what)                                                  \
  do {                                                                           \
    if (!(cond)) ::FuzzStore::Broken(std::string(#cond) + ": " + std::string(what)); \
  } while (0)
