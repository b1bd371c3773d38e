#pragma once
#include <optional>
#include <string>
#include <string_view>

// Whole-file access for save files. Writes are atomic: the text goes to "<path>.tmp" in the
// same folder, is synced to disk, then renamed over the target, so a crash at any moment
// leaves either the old or the new file, never a torn one. A "<path>.tmp" left by a crash is
// never read and is overwritten by the next write.
namespace Files {

// operations
std::optional<std::string> Read(const std::string& path);  // the whole file; none when it cannot be read
bool Exists(const std::string& path);                       // a regular file is there
bool Delete(const std::string& path);                       // true when a file was removed
bool Write(const std::string& path, std::string_view text); // atomic replace; false (and an error logged) on failure
// Moves a file that does not parse out of the way, to "<path>.corrupt" (replacing an older one),
// so the game can go on as if it were missing while the bad copy stays for a look.
bool KeepAsideCorrupt(const std::string& path);

// test seam
// Called after the temporary file is written and synced, just before the rename. Returning
// false abandons the write at that point, as a crash there would (the temporary file stays).
using BeforeRenameHook = bool (*)(const std::string& tempPath);
void SetBeforeRenameHook(BeforeRenameHook hook);  // nullptr restores normal writes

}  // namespace Files
