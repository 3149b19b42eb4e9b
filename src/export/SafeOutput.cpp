#include "SafeOutput.h"

#include <cerrno>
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

}  // namespace

bool RefuseOutput(const fs::path& out, const fs::path& input, std::string& error) {
  struct stat target {};
  if (::stat(out.c_str(), &target) != 0) {
    if (errno == ENOENT) return false;  // a new name
    error = out.string() + ": cannot be written: " + std::strerror(errno);
    return true;
  }
  if (!S_ISREG(target.st_mode)) {
    error = out.string() + ": is " + KindOf(target.st_mode) + "; only a regular file or a new name is written";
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

bool WriteReplacing(const fs::path& out, const std::function<bool(const std::string& path)>& write,
                    std::string& error) {
  const fs::path folder = out.has_parent_path() ? out.parent_path() : fs::path(".");
  const std::string extension = out.extension().string();
  std::string name = (folder / ("." + out.filename().string() + ".new-XXXXXX" + extension)).string();
  const int fd = ::mkstemps(name.data(), static_cast<int>(extension.size()));
  if (fd < 0) {
    error = out.string() + ": cannot be written: " + std::strerror(errno) + " (in " + folder.string() + ")";
    return true;
  }
  // The new file gets the mode of the one it replaces, or of any new file.
  struct stat old {};
  mode_t mode;
  if (::stat(out.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ::fchmod(fd, mode);
  ::close(fd);
  const auto fail = [&](const std::string& why) {
    ::unlink(name.c_str());
    error = out.string() + ": cannot be written: " + why;
    return true;
  };
  errno = 0;
  if (write(name)) return fail(errno != 0 ? std::strerror(errno) : "the write failed");
  // On the disk before it replaces the old file: a power cut leaves one or the other whole.
  const int written = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (written < 0 || ::fsync(written) != 0) {
    const int why = errno;
    if (written >= 0) ::close(written);
    return fail(std::strerror(why));
  }
  ::close(written);
  if (::rename(name.c_str(), out.c_str()) != 0) return fail(std::strerror(errno));
  return false;
}

}  // namespace varek
