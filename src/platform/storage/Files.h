#pragma once
#include <optional>
#include <string>
#include <string_view>

// Whole-file access for save files. Writes are atomic: the text goes to "<path>.tmp" in the
// same folder, is synced to disk, then renamed over the target, so a crash at any moment
// leaves either the old or the new file, never a torn one. A "<path>.tmp" left by a crash is
// never read and is overwritten by the next write.
namespace Files {

// What reading a file gave. Only regular files are read (a link to one is followed): a folder,
// a device, a pipe, a socket, a looping link or a link to nothing is not, and neither is a file
// over the size asked for (it is not even opened for reading then).
struct ReadResult {
  enum class Status { Read, Missing, NotRegular, TooLarge, Failed };
  Status status = Status::Missing;
  std::string text;    // the whole file when Read
  std::string reason;  // otherwise, to follow the path in a log line: "is a folder", "holds 17 MB, ..."
};

// operations
ReadResult ReadRegular(const std::string& path, size_t maxBytes);
std::optional<std::string> Read(const std::string& path);  // the whole regular file; none otherwise
bool Exists(const std::string& path);                       // a regular file is there
bool Delete(const std::string& path);                       // true when a file was removed
bool Write(const std::string& path, std::string_view text); // atomic replace; false (and an error logged) on failure

inline constexpr int kKeptAsideCopies = 5;  // "<path>.corrupt" and ".corrupt.1" to ".corrupt.4"
// Moves a file (or whatever stands at path) that cannot be used out of the way, so the game can
// go on as if it were missing while the bad copy stays for a look. The newest copy is always
// "<path>.corrupt"; older ones move on to ".corrupt.1", ".corrupt.2", ... and past the last the
// oldest goes. Returns where the copy went; none when it could not be moved (logged).
std::optional<std::string> KeepAsideCorrupt(const std::string& path);

// test seam
// Called after the temporary file is written and synced, just before the rename. Returning
// false abandons the write at that point, as a crash there would (the temporary file stays).
using BeforeRenameHook = bool (*)(const std::string& tempPath);
void SetBeforeRenameHook(BeforeRenameHook hook);  // nullptr restores normal writes

}  // namespace Files
