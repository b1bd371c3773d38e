// "settings.db" as a launch finds it: whatever bytes the file holds, the store of settings opens
// (a damaged file kept aside), takes values and gives them back, also after it is opened again.
#include <filesystem>
#include <fstream>

#include "FuzzStore.h"
#include "platform/core/Log.h"
#include "platform/storage/StoredSettings.h"

namespace {
void Empty(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder, ignored);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetConsoleLevel(LogLevel(int(LogLevel::Error) + 1));  // see FuzzStore: every damaged file is logged
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = FuzzStore::Folder() + "/settings";
  Empty(folder);
  {
    std::ofstream file(folder + "/settings.db", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  StoredSettings::Open(folder);
  // what the game reads at start: any answer will do, as long as it comes
  (void)StoredSettings::GetInt("Level", 1);
  (void)StoredSettings::GetFloat("Coins", 300.f);
  (void)StoredSettings::GetString("Quest_Type");
  (void)StoredSettings::HasKey("License0");
  FUZZ_EXPECT(StoredSettings::Persistent(), "a writable folder whose settings would be lost");
  StoredSettings::SetInt("Level", 7);
  StoredSettings::SetFloat("Coins", 12.5f);
  StoredSettings::SetString("Quest_Type", "012");
  FUZZ_EXPECT(StoredSettings::GetInt("Level", 0) == 7, "an int written does not read back");
  StoredSettings::Save();
  StoredSettings::Close();
  StoredSettings::Open(folder);
  FUZZ_EXPECT(StoredSettings::GetInt("Level", 0) == 7 && StoredSettings::GetFloat("Coins", 0.f) == 12.5f &&
                  StoredSettings::GetString("Quest_Type") == "012",
              "what was written is gone after opening the store again");
  StoredSettings::Close();
  return 0;
}
