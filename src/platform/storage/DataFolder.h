#pragma once
#include <string>
#include <string_view>

// The folder that holds the player's save files, stored settings and log.
// Chosen in this order: the folder set with Set() (the --data-dir option), else
// $MINIMART_DATA_DIR, else $XDG_DATA_HOME/minimart, else ~/.local/share/minimart.
// The folder is created when a path in it is first asked for.
namespace DataFolder {

// operations
void Set(std::string path);              // explicit choice; an empty path returns to the environment
std::string Path();                      // the folder, created if missing (an error is logged when it cannot be)
std::string Chosen();                    // the folder Path() would give, without creating it
std::string File(std::string_view name); // Path() + "/" + name

// One running game to a folder: Claim takes a lock on "minimart.lock" in folder (it holds the
// claiming process's id), kept until Release or the end of the process. False when another
// process holds it; holder then names it when known ("process 1234"). In a folder where the
// lock file cannot be made (read-only, so nothing can be written to share) the claim succeeds.
bool Claim(const std::string& folder, std::string* holder = nullptr);
void Release();

// test seam
// A folder nothing may use (the player's own, while the tests run): whenever Path() or a
// store opening a folder is about to use it, onUse is called with it first.
using ForbiddenUseHook = void (*)(const std::string& folder);
struct Ban {
  std::string folder;  // empty: none
  ForbiddenUseHook onUse = nullptr;
};
Ban Forbid(Ban ban);  // returns the ban it replaces; an empty folder lifts it
void CheckAllowed(const std::string& folder);             // calls the hook when folder is the forbidden one

}  // namespace DataFolder
