#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace {
std::string g_override;
DataFolder::Ban g_ban;
int g_lock = -1;  // the claimed folder's lock file, open while claimed

// Two spellings of one folder ("a/b/", "a//b/.") compare equal; links are not followed.
std::string Normal(const std::string& path) {
  std::string normal = std::filesystem::path(path).lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return ".";  // no home at all (a bare container): keep the data beside the working folder
}

std::string Resolve() {
  if (!g_override.empty()) return g_override;
  if (std::string dir = Env("MINIMART_DATA_DIR"); !dir.empty()) return dir;
  // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/minimart";
  return HomeFolder() + "/.local/share/minimart";
}
}  // namespace

namespace DataFolder {

void Set(std::string path) { g_override = std::move(path); }

std::string Chosen() { return Resolve(); }

Ban Forbid(Ban ban) {
  if (!ban.folder.empty()) ban.folder = Normal(ban.folder);
  std::swap(ban, g_ban);
  return ban;
}

void CheckAllowed(const std::string& folder) {
  if (!g_ban.folder.empty() && g_ban.onUse && Normal(folder) == g_ban.folder) g_ban.onUse(folder);
}

std::string Path() {
  std::string folder = Resolve();
  CheckAllowed(folder);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) Log::Error("Cannot create the data folder " + folder + ": " + error.message());
  return folder;
}

bool Claim(const std::string& folder, std::string* holder) {
  Release();
  const std::string path = folder + "/minimart.lock";
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  const bool writable = fd >= 0;
  const int error = errno;
  if (!writable) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // a folder no copy can write in has nothing two copies could spoil
    Log::Warning("Cannot make the lock file " + path + " (" + std::strerror(error) + "); the folder is not guarded");
    return true;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (holder) {
      char text[32] = {};
      const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
      const long pid = got > 0 ? std::strtol(text, nullptr, 10) : 0;
      *holder = pid > 0 ? "process " + std::to_string(pid) : "another process";
    }
    ::close(fd);
    return false;
  }
  if (writable) {
    const std::string pid = std::to_string(getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != ssize_t(pid.size()))
      Log::Warning("Cannot note this process in " + path);
  }
  g_lock = fd;
  return true;
}

void Release() {
  if (g_lock < 0) return;
  ::close(g_lock);  // lets the lock go
  g_lock = -1;
}

std::string File(std::string_view name) {
  std::string path = Path();
  path += '/';
  path += name;
  return path;
}

}  // namespace DataFolder
