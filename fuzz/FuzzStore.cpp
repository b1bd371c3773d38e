#include "FuzzStore.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/Assets.h"

namespace FuzzStore {
namespace {
std::string g_folder;
std::unique_ptr<Game> g_game;

void RemoveFolder() {
  g_game.reset();  // settings and log closed before their folder goes
  std::error_code ignored;
  if (!g_folder.empty()) std::filesystem::remove_all(g_folder, ignored);
}
}  // namespace

const std::string& Folder() {
  if (g_folder.empty()) {
    // in memory where there is such a folder: the game syncs every save it writes to the disk
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "minimart-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Broken("cannot create a data folder from " + pattern);
    g_folder = pattern;
    std::atexit(RemoveFolder);
  }
  return g_folder;
}

Game& TheGame() {
  if (!g_game) {
    // Every rejected input logs an error; on the console they would drown libFuzzer's lines
    // and cost more than the load itself. The file keeps them (rotated, so it stays small).
    Log::SetConsoleLevel(LogLevel(int(LogLevel::Error) + 1));
    g_game = std::make_unique<Game>(GameOptions{.dataDir = Folder(), .seed = 7, .startScene = 2});
    if (!g_game->Boot()) Broken("the store does not boot");
    g_game->Advance(1);
  }
  return *g_game;
}

void WriteSave(std::string_view name, const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/" + std::string(name) + ".json";
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  if (!file) Broken("cannot write " + path);
}

void ClearSaves() {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored)) {
    const std::string file = entry.path().filename().string();
    if (file.ends_with(".json") || file.find(".json.corrupt") != std::string::npos)
      std::filesystem::remove(entry.path(), ignored);
  }
}

void Restart() {
  Game& game = TheGame();
  Random::Seed(7);
  game.LoadScene(2);
  game.Advance(1);
}

void Relaunch() {
  g_game.reset();
  Assets::UnloadAll();  // the catalogue is read again, with the prices the settings hold
  TheGame();
}

void Broken(const std::string& what) {
  std::fprintf(stderr, "\n==== a loader broke its promise: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace FuzzStore
