#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/storage/Json.h"

// The save-file layer: file name → "<data folder>/<name>.json", whole-file atomic writes and
// reads, and the reset of a new game. Kept across scene loads; a later copy removes itself.
class JsonManager : public Component {
 public:
  // scene data
  bool DoResetAtAwake = false;  // delete every save file when created
  std::vector<std::string> FileNamez{"BoxesData", "DeliveryData", "FurnitureData"};  // deleted by a reset
  // A save file larger than this is not read at all; it is kept aside like a damaged one. Our
  // own files stay far below: a full store's boxes or furniture take some 40 KB, a portion's
  // two numbers 40 bytes. The limits keep the start-up short whatever the folder holds (a
  // store reads a file for each of its many portions).
  size_t MaxFileBytes = size_t(1) << 20;
  size_t MaxPortionFileBytes = 4096;  ///< for "PortionData" + id

  static inline JsonManager* Instance = nullptr;

  // operations
  bool SaveToJason(const std::string& Data, const std::string& FileName);  // replaces the file whole; false (logged) when it could not
  // none when there is no file, or none that can be used: a folder, a device, a looping link or
  // a file over MaxFileBytes is not read; it is logged by name and kept aside
  std::optional<std::string> loadFromJason(const std::string& FileName);
  void ResetJasonData();  // the fixed files and PortionData0..99

  // The file's path for a name.
  static std::string PathOf(const std::string& FileName);
  // The name of a shelf portion's file: "PortionData" immediately followed by the id, "PortionData7".
  static std::string PortionFileName(int Portion_Id);

  // Loads FileName and parses it into record. A file that does not parse, or that check turns
  // down (check returns the reason, empty when the content is sound), is an error for the log
  // naming the file; it is moved aside to "<file>.corrupt" (older copies kept, see Files) and
  // the result is false, as for a missing file. record changes only on success.
  template <class T, class Check>
  bool ReadRecord(const std::string& FileName, T& record, Check&& check);
  // Loads FileName and parses it salvaging its lists (Json::ReadSalvage): elements that have the
  // wrong type or lack a member are left out, their reasons appended to dropped. A file that
  // does not parse at all is kept aside as by ReadRecord and the result is false.
  template <class T>
  bool ReadSalvaged(const std::string& FileName, T& record, std::vector<std::string>& dropped);
  // Logs, naming the file, the records left out at loading: the first few with their reasons,
  // then how many of the file's records were left out and how many were kept.
  void ReportDropped(const std::string& FileName, const std::vector<std::string>& dropped, size_t records, size_t kept);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void reject(const std::string& FileName, const std::string& reason);
  size_t limitFor(const std::string& FileName) const;
};

template <class T>
bool JsonManager::ReadSalvaged(const std::string& FileName, T& record, std::vector<std::string>& dropped) {
  std::optional<std::string> text = loadFromJason(FileName);
  if (!text) return false;
  T parsed{};
  std::vector<Json::Dropped> left;
  std::string error;
  if (!Json::ReadSalvage(*text, parsed, left, &error)) {
    reject(FileName, error);
    return false;
  }
  for (Json::Dropped& d : left) dropped.push_back("a record: " + d.reason);
  record = std::move(parsed);
  return true;
}

template <class T, class Check>
bool JsonManager::ReadRecord(const std::string& FileName, T& record, Check&& check) {
  std::optional<std::string> text = loadFromJason(FileName);
  if (!text) return false;
  T parsed{};
  std::string error;
  if (!Json::Read(*text, parsed, &error)) {
    reject(FileName, error);
    return false;
  }
  if (std::string reason = check(parsed); !reason.empty()) {
    reject(FileName, reason);
    return false;
  }
  record = std::move(parsed);
  return true;
}
