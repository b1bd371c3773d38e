/*
 * Keeps loaded asset records in one process-wide map and works out which file each name stands
 * for. Load asks Find first; on a miss it reads the text, fills a new object and hands it to Keep.
 * The map and the root are shared without locks, so calls must not overlap between threads.
 */
#include "platform/storage/Assets.h"

#include <unistd.h>

#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace {
std::string g_root;  // set with SetRoot; empty for the default

// Records by (name, type): one name read as two types gives two records, never a wrong cast.
using Registry = std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>>;

Registry& Kept() {
  // Built on first use, so it is ready even for a Load made while other globals are being set up.
  static Registry kept;
  return kept;
}

std::string ExecutableFolder() {
  std::error_code error;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : exe.parent_path().string();
}

std::string DefaultRoot() {
  std::string besideExe = ExecutableFolder() + "/assets";
  std::error_code error;
  if (std::filesystem::is_directory(besideExe, error)) return besideExe;
  return MINIMART_SOURCE_DIR "/assets";
}
}  // namespace

namespace Assets {

std::string FileFor(std::string_view name) { return Root() + "/" + std::string(name) + ".json"; }

// Affects later file lookups only; records already kept stay as they are until UnloadAll.
void SetRoot(std::string folder) { g_root = std::move(folder); }

std::string Root() {
  if (!g_root.empty()) return g_root;
  // Worked out once, on the first call that finds no root set.
  static const std::string defaultRoot = DefaultRoot();
  return defaultRoot;
}

void UnloadAll() { Kept().clear(); }

namespace detail {

void* Find(std::string_view name, std::type_index type) {
  auto& kept = Kept();
  auto found = kept.find(std::make_pair(std::string(name), type));
  return found == kept.end() ? nullptr : found->second.get();
}

void* Keep(std::string_view name, std::type_index type, std::shared_ptr<void> instance) {
  // Taken before the move below empties instance.
  void* raw = instance.get();
  // The shared_ptr<void> remembers how to destroy the real type. Keeping a second instance under
  // the same key drops the map's hold on the first.
  Kept().insert_or_assign(std::make_pair(std::string(name), type), std::move(instance));
  return raw;
}

std::optional<std::string> ReadText(std::string_view name) {
  std::string path = FileFor(name);
  std::optional<std::string> text = Files::Read(path);
  if (!text) Log::Error("Asset " + std::string(name) + " not found: no file " + path + "; using empty defaults");
  return text;
}

void ReportUnreadable(std::string_view name, const std::string& error) {
  Log::Error("Asset " + std::string(name) + " in " + FileFor(name) + " cannot be read (" + error +
             "); using empty defaults");
}

}  // namespace detail
}  // namespace Assets
