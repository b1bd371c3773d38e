#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"

namespace {
Files::BeforeRenameHook g_beforeRename = nullptr;

std::string Reason() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= size_t(written);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable; the content already is.
void SyncFolder(const std::string& path) {
  int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

namespace Files {

std::optional<std::string> Read(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) text.reserve(size_t(info.st_size));
  char buffer[16384];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Log::Error("Cannot read " + path + ": " + Reason());
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    text.append(buffer, size_t(got));
  }
  ::close(fd);
  return text;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Delete(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool Write(const std::string& path, std::string_view text) {
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write " + path + ": " + Reason());
    return false;
  }
  if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
    Log::Error("Cannot write " + path + ": " + Reason());
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  ::close(fd);
  if (g_beforeRename && !g_beforeRename(temp)) return false;
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot replace " + path + ": " + Reason());
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path);
  return true;
}

bool KeepAsideCorrupt(const std::string& path) {
  const std::string aside = path + ".corrupt";
  if (::rename(path.c_str(), aside.c_str()) != 0) {
    Log::Error(path + " is damaged and cannot be moved aside to " + aside + ": " + Reason());
    return false;
  }
  Log::Error(path + " is damaged; kept aside as " + aside);
  return true;
}

void SetBeforeRenameHook(BeforeRenameHook hook) { g_beforeRename = hook; }

}  // namespace Files
