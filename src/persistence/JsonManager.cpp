#include "persistence/JsonManager.h"

#include "platform/core/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

void JsonManager::OnCreated() {
  if (!ClaimInstance(Instance, this)) {
    Object().Destroy();
    return;
  }
  Object().KeepAcrossScenes();
  if (DoResetAtAwake) ResetJasonData();
}

void JsonManager::OnDestroyed() { ReleaseInstance(Instance, this); }

std::string JsonManager::PathOf(const std::string& FileName) { return DataFolder::File(FileName + ".json"); }

void JsonManager::SaveToJason(const std::string& Data, const std::string& FileName) {
  Files::Write(PathOf(FileName), Data);  // a failure is logged by the file layer; the game goes on
}

std::optional<std::string> JsonManager::loadFromJason(const std::string& FileName) {
  const std::string path = PathOf(FileName);
  if (!Files::Exists(path)) {
    Log::Info("JSON file not found.");
    return std::nullopt;
  }
  Log::Info("JSON file found ." + path);
  std::optional<std::string> text = Files::Read(path);
  if (!text) Log::Error("Save file " + path + " could not be read");
  return text;
}

void JsonManager::ResetJasonData() {
  for (const std::string& name : FileNamez) {
    const std::string path = PathOf(name);
    if (Files::Exists(path)) {
      Log::Info("File Deleted: " + path);
      Files::Delete(path);
    } else {
      Log::Info("File not found: " + path);
    }
  }
  // Portion files of ids 100 and above are left, as they always have been.
  for (int i = 0; i < 100; ++i) {
    const std::string path = PathOf("PortionData" + std::to_string(i));
    if (!Files::Exists(path)) continue;
    Log::Info("File Deleted: " + path);
    Files::Delete(path);
  }
}

void JsonManager::reject(const std::string& FileName, const std::string& reason) {
  const std::string path = PathOf(FileName);
  Log::Error("Save file " + path + " is unusable (" + reason + "); it is kept aside as " + path +
             ".corrupt and the game goes on without it");
  Files::KeepAsideCorrupt(path);
}
