/*
 * Reads whole regular files and replaces files through a synced temporary and a rename, using
 * POSIX calls directly. ReadRegular sorts each outcome into a status with a reason, and Read
 * reduces that to text or nothing. KeepAsideCorrupt shifts a short row of older copies to free a
 * name for the newest. The functions share only the rename hook, which is process-wide.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "platform/core/Log.h"

namespace {
Files::BeforeRenameHook g_beforeRename = nullptr;

std::string Reason() { return std::strerror(errno); }

// write may take less than it was given: if it takes 6 of 10 bytes, the next round starts at byte
// 6 with 4 left. On false, errno still holds the cause.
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

// "saves/a.json" gives "saves", "a.json" gives "." and "/a.json" gives "/".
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

ReadResult ReadRegular(const std::string& path, size_t maxBytes) {
  using Status = ReadResult::Status;
  ReadResult result;
  // Not blocking: opening a pipe would otherwise wait for a writer that never comes.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    // Saved at once, because the lstat below may overwrite errno.
    const int error = errno;
    // open follows links but lstat looks at the link itself, which tells a dangling link from a
    // name that is not there.
    struct stat link {};
    if (error == ELOOP) {
      result = {Status::NotRegular, {}, "is a link that loops"};
    } else if (error == ENOENT && ::lstat(path.c_str(), &link) == 0) {
      result = {Status::NotRegular, {}, "is a link to nothing"};
    } else if (error == ENOENT || error == ENOTDIR) {
      result = {Status::Missing, {}, "does not exist"};
    } else {
      result = {Status::Failed, {}, std::string("cannot be opened: ") + std::strerror(error)};
    }
    return result;
  }
  struct stat info {};
  // Examines the opened file rather than the path, so the checks hold for the very file that is
  // read, even if the name is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    result = {Status::Failed, {}, "cannot be examined: " + Reason()};
  } else if (!S_ISREG(info.st_mode)) {
    const char* kind = S_ISDIR(info.st_mode)                            ? "is a folder"
                       : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "is a device"
                       : S_ISFIFO(info.st_mode)                         ? "is a pipe"
                       : S_ISSOCK(info.st_mode)                         ? "is a socket"
                                                                        : "is not a regular file";
    result = {Status::NotRegular, {}, kind};
  } else if (uint64_t(info.st_size) > maxBytes) {
    result = {Status::TooLarge, {}, "holds " + std::to_string(uint64_t(info.st_size)) + " bytes, more than the " +
                                        std::to_string(maxBytes) + " it may"};
  } else {
    result.status = Status::Read;
    result.text.reserve(size_t(info.st_size));
    char buffer[16384];
    for (;;) {
      ssize_t got = ::read(fd, buffer, sizeof buffer);
      // A signal interrupted the read before any data came; try again.
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        result = {Status::Failed, {}, "cannot be read: " + Reason()};
        break;
      }
      if (got == 0) break;
      if (result.text.size() + size_t(got) > maxBytes) {  // it grew while we read
        result = {Status::TooLarge, {}, "grew past the " + std::to_string(maxBytes) + " bytes it may hold while read"};
        break;
      }
      result.text.append(buffer, size_t(got));
    }
  }
  ::close(fd);
  return result;
}

std::optional<std::string> Read(const std::string& path) {
  ReadResult result = ReadRegular(path, SIZE_MAX);
  if (result.status == ReadResult::Status::Read) return std::move(result.text);
  // A missing file is an ordinary answer and is not logged; any other failure is.
  if (result.status != ReadResult::Status::Missing) Log::Error(path + " " + result.reason);
  return std::nullopt;
}

bool Exists(const std::string& path) {
  struct stat info {};
  // stat follows links, so a link to a regular file counts and a dangling one does not.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Delete(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool Write(const std::string& path, std::string_view text) {
  // In the same folder, since rename cannot move a file between file systems.
  const std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write " + path + ": " + Reason());
    return false;
  }
  // The sync must come before the rename; otherwise a power cut could leave the new name on
  // content that never reached the disk. The error is logged before close and unlink can change
  // errno.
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
  // The new file is already in place, so a folder that cannot be synced does not make the write
  // fail.
  SyncFolder(path);
  return true;
}

std::optional<std::string> KeepAsideCorrupt(const std::string& path) {
  auto copy = [&](int i) { return path + ".corrupt" + (i == 0 ? std::string() : "." + std::to_string(i)); };
  auto there = [](const std::string& p) {
    struct stat info {};
    // lstat, so that even a dangling link counts as taking the name.
    return ::lstat(p.c_str(), &info) == 0;
  };
  // Room for the newest: the oldest copy goes (a folder only when empty: what it holds is not
  // ours to delete), the others move one on.
  const std::string oldest = copy(kKeptAsideCopies - 1);
  if (there(oldest) && ::remove(oldest.c_str()) != 0)
    Log::Warning("Cannot remove the oldest kept copy " + oldest + ": " + Reason());
  // Goes from old to new so each copy moves into a name just freed: .3 to .4, .2 to .3, .1 to .2,
  // then .corrupt to .corrupt.1. A copy whose next name is still taken stays put, as rename would
  // overwrite a file there.
  for (int i = kKeptAsideCopies - 2; i >= 0; --i)
    if (there(copy(i)) && !there(copy(i + 1))) ::rename(copy(i).c_str(), copy(i + 1).c_str());
  const std::string aside = copy(0);
  // If the shifting could not free the name, the file stays where it is rather than replacing an
  // earlier copy.
  if (there(aside) || ::rename(path.c_str(), aside.c_str()) != 0) {
    Log::Error(path + " cannot be moved aside to " + aside + ": " + (there(aside) ? "that name is taken" : Reason()));
    return std::nullopt;
  }
  return aside;
}

void SetBeforeRenameHook(BeforeRenameHook hook) { g_beforeRename = hook; }

}  // namespace Files
