/*
 * Turns record names into .json paths in the data folder, and writes, reads, deletes or sets aside
 * the files there. loadFromJason sorts the outcomes of a read and returns text only when the file
 * was read. ReadRecord and ReadSalvaged build on it and call reject for content they cannot use,
 * so their callers get the same false for a bad file as for a missing one.
 */
#include "persistence/JsonManager.h"

#include "platform/core/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

void JsonManager::OnCreated() {
  // A later copy returns before the reset below, so it cannot delete the saves the first copy is
  // working with.
  if (!ClaimInstance(Instance, this)) {
    Object().Destroy();
    return;
  }
  Object().KeepAcrossScenes();
  if (DoResetAtAwake) ResetJasonData();
}

void JsonManager::OnDestroyed() { ReleaseInstance(Instance, this); }

std::string JsonManager::PathOf(const std::string& FileName) { return DataFolder::File(FileName + ".json"); }

bool JsonManager::SaveToJason(const std::string& Data, const std::string& FileName) {
  return Files::Write(PathOf(FileName), Data);  // a failure is logged by the file layer
}

std::optional<std::string> JsonManager::loadFromJason(const std::string& FileName) {
  const std::string path = PathOf(FileName);
  Files::ReadResult file = Files::ReadRegular(path, limitFor(FileName));
  switch (file.status) {
    case Files::ReadResult::Status::Read:
      Log::Info("JSON file found ." + path);
      return std::move(file.text);
    case Files::ReadResult::Status::Missing:
      Log::Info("JSON file not found.");
      Log::Info(path);  // which one
      return std::nullopt;
    case Files::ReadResult::Status::NotRegular:
    case Files::ReadResult::Status::TooLarge:
      // not read at all; kept aside, so the next save can take the name
      reject(FileName, file.reason);
      return std::nullopt;
    // Goes on to the error below without calling reject: a file that could not be read keeps its
    // name, unlike the two cases above.
    case Files::ReadResult::Status::Failed:
      break;
  }
  Log::Error("Save file " + path + " " + file.reason + "; the game goes on without it");
  return std::nullopt;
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
    const std::string path = PathOf(PortionFileName(i));
    if (!Files::Exists(path)) continue;
    Log::Info("File Deleted: " + path);
    Files::Delete(path);
  }
}

namespace {
constexpr std::string_view kPortionFile = "PortionData";  // + the portion's id
}  // namespace

size_t JsonManager::limitFor(const std::string& FileName) const {
  // Goes by the start of the name: "PortionData7" gets the small limit, "BoxesData" the general
  // one.
  return FileName.starts_with(kPortionFile) ? MaxPortionFileBytes : MaxFileBytes;
}

std::string JsonManager::PortionFileName(int Portion_Id) { return std::string(kPortionFile) + std::to_string(Portion_Id); }

void JsonManager::reject(const std::string& FileName, const std::string& reason) {
  const std::string path = PathOf(FileName);
  // Empty when the file was not moved; the message then says that it stays where it is.
  const std::optional<std::string> aside = Files::KeepAsideCorrupt(path);
  Log::Error("Save file " + path + " is unusable (" + reason + "); " +
             (aside ? "it is kept aside as " + *aside : std::string("it stays where it is")) +
             " and the game goes on without it");
}

void JsonManager::ReportDropped(const std::string& FileName, const std::vector<std::string>& dropped, size_t records,
                                size_t kept) {
  if (dropped.empty()) return;
  const std::string path = PathOf(FileName);
  constexpr size_t kNamed = 5;  // a file of a million bad records is not a million log lines
  for (size_t i = 0; i < dropped.size() && i < kNamed; ++i)
    Log::Warning("Save file " + path + ": left out " + dropped[i]);
  // The count left out comes from records and kept, not from the length of dropped: 12 records
  // with 9 kept logs "3 of its 12 records left out".
  Log::Warning("Save file " + path + ": " + std::to_string(records - kept) + " of its " + std::to_string(records) +
               " records left out" + (dropped.size() > kNamed ? " (the first " + std::to_string(kNamed) + " named above)" : "") +
               ", " + std::to_string(kept) + " loaded");
}
