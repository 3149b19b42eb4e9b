#include "SafeOutput.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varek {

namespace fs = std::filesystem;

namespace {

const char* KindOf(mode_t mode) {
  return S_ISDIR(mode)                      ? "a directory"
         : S_ISFIFO(mode)                   ? "a FIFO (named pipe)"
         : S_ISSOCK(mode)                   ? "a socket"
         : S_ISCHR(mode) || S_ISBLK(mode)   ? "a device"
                                            : "no regular file";
}

// The file `out` names: itself, or what its symbolic links lead to. False, with `error`, for a link
// that leads nowhere.
bool Resolve(const fs::path& out, fs::path& target, std::string& error) {
  struct stat link {};
  if (::lstat(out.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
    target = out;
    return true;
  }
  char resolved[PATH_MAX];
  if (::realpath(out.c_str(), resolved) == nullptr) {
    error = out.string() + ": is a symbolic link to no file that can be written: " + std::strerror(errno);
    return false;
  }
  target = resolved;
  return true;
}

// Writes all of `bytes` to `fd`; the system's error number on failure, else 0.
int WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    done += static_cast<size_t>(n);
  }
  return 0;
}

std::string HardLinked(const fs::path& out, nlink_t names) {
  return out.string() + ": the file has " + std::to_string(names) +
         " names (hard links); replacing it under one would part them, so it is left alone";
}

}  // namespace

bool RefuseOutput(const fs::path& out, const fs::path& input, std::string& error) {
  struct stat target {};
  if (::stat(out.c_str(), &target) != 0) {
    if (errno != ENOENT) {
      error = out.string() + ": cannot be written: " + std::strerror(errno);
      return true;
    }
    fs::path resolved;
    return !Resolve(out, resolved, error);  // a new name, unless a link leads nowhere
  }
  if (!S_ISREG(target.st_mode)) {
    error = out.string() + ": is " + KindOf(target.st_mode) + "; only a regular file or a new name is written";
    return true;
  }
  if (target.st_nlink > 1) {
    error = HardLinked(out, target.st_nlink);
    return true;
  }
  struct stat image {};
  if (!input.empty() && ::stat(input.c_str(), &image) == 0 && image.st_dev == target.st_dev &&
      image.st_ino == target.st_ino) {
    error = out.string() + ": is the image " + input.string() + " itself; write the output elsewhere";
    return true;
  }
  return false;
}

bool WriteReplacing(const fs::path& out, std::string_view bytes, std::string& error) {
  fs::path target;
  if (!Resolve(out, target, error)) return true;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string extension = target.extension().string();
  std::string name = (folder / ("." + target.filename().string() + ".new-XXXXXX" + extension)).string();
  const int fd = ::mkstemps(name.data(), static_cast<int>(extension.size()));
  if (fd < 0) {
    error = out.string() + ": cannot be written: " + std::strerror(errno) + " (in " + folder.string() + ")";
    return true;
  }
  const auto fail = [&](int why, const std::string& what) {
    ::close(fd);
    ::unlink(name.c_str());
    error = out.string() + ": cannot be written: " + what + std::strerror(why);
    return true;
  };
  // The new file gets the owner, group and mode of the one it replaces, or the mode of any new file.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    if (old.st_nlink > 1) {
      fail(0, "");
      error = HardLinked(out, old.st_nlink);
      return true;
    }
    struct stat fresh {};
    if (::fstat(fd, &fresh) != 0) return fail(errno, "");
    if ((fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
      return fail(errno, "its owner and group cannot be kept: ");
    if (::fchmod(fd, old.st_mode & 07777) != 0) return fail(errno, "its mode cannot be kept: ");
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) return fail(errno, "");
  }
  if (const int why = WriteAll(fd, bytes); why != 0) return fail(why, "");
  // On the disk before it replaces the old file: a power cut leaves one or the other whole. A flush
  // or close that reports a lost write fails like the write.
  if (::fsync(fd) != 0) return fail(errno, "");
  const int closed = ::close(fd);
  if (closed != 0 || ::rename(name.c_str(), target.c_str()) != 0) {
    const int why = errno;
    ::unlink(name.c_str());
    error = out.string() + ": cannot be written: " + std::strerror(why);
    return true;
  }
  // The rename itself reaches the disk with the folder.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return false;
}

}  // namespace varek
