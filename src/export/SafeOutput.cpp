// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeOutput.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/StaleTemporaries.h"

namespace varek {

namespace fs = std::filesystem;

namespace {

Reason KindOf(mode_t mode) {
  return Reason(S_ISDIR(mode)                    ? MessageId::KindFolder
                : S_ISFIFO(mode)                 ? MessageId::KindFifo
                : S_ISSOCK(mode)                 ? MessageId::KindSocket
                : S_ISCHR(mode) || S_ISBLK(mode) ? MessageId::KindDevice
                                                 : MessageId::KindNoFile);
}

// The file `out` names: itself, or what its symbolic links lead to. False, with `why`, for a link
// that leads nowhere.
bool Resolve(const fs::path& out, fs::path& target, Reason& why) {
  struct stat link {};
  if (::lstat(out.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
    target = out;
    return true;
  }
  char resolved[PATH_MAX];
  if (::realpath(out.c_str(), resolved) == nullptr) {
    why = Reason(MessageId::OutputLinkNowhere, {out.string(), ReasonArg::System(errno)});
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

Reason HardLinked(const fs::path& out, nlink_t names) {
  return Reason(MessageId::OutputHardLinked, {out.string(), ReasonArg(static_cast<int64_t>(names), Noun::Name)});
}

Reason CannotWrite(const fs::path& out, int error) {
  return Reason(MessageId::CannotWriteFile, {out.string(), ReasonArg::System(error)});
}

}  // namespace

bool RefuseOutput(const fs::path& out, const fs::path& input, Reason& why) {
  struct stat target {};
  if (::stat(out.c_str(), &target) != 0) {
    if (errno != ENOENT) {
      why = CannotWrite(out, errno);
      return true;
    }
    fs::path resolved;
    return !Resolve(out, resolved, why);  // a new name, unless a link leads nowhere
  }
  if (!S_ISREG(target.st_mode)) {
    why = Reason(MessageId::OutputNotRegular, {out.string()}, {KindOf(target.st_mode)});
    return true;
  }
  if (target.st_nlink > 1) {
    why = HardLinked(out, target.st_nlink);
    return true;
  }
  struct stat image {};
  if (!input.empty() && ::stat(input.c_str(), &image) == 0 && image.st_dev == target.st_dev &&
      image.st_ino == target.st_ino) {
    why = Reason(MessageId::OutputIsInput, {out.string(), input.string()});
    return true;
  }
  return false;
}

bool WriteReplacing(const fs::path& out, std::string_view bytes, Reason& why) {
  fs::path target;
  if (!Resolve(out, target, why)) return true;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string extension = target.extension().string();
  std::string hidden = ".";
  hidden.append(target.filename().string()).append(kTemporaryInfix).append("XXXXXX").append(extension);
  std::string name = (folder / hidden).string();
  const int fd = ::mkstemps(name.data(), static_cast<int>(extension.size()));
  if (fd < 0) {
    why = Reason(MessageId::CannotWriteInFolder, {out.string(), ReasonArg::System(errno), folder.string()});
    return true;
  }
  const auto fail = [&](Reason reason) {
    ::close(fd);
    ::unlink(name.c_str());
    why = std::move(reason);
    return true;
  };
  // The new file gets the owner, group and mode of the one it replaces, or the mode of any new file.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    if (old.st_nlink > 1) return fail(HardLinked(out, old.st_nlink));
    struct stat fresh {};
    if (::fstat(fd, &fresh) != 0) return fail(CannotWrite(out, errno));
    if ((fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
      return fail(Reason(MessageId::CannotKeepOwner, {out.string(), ReasonArg::System(errno)}));
    if (::fchmod(fd, old.st_mode & 07777) != 0)
      return fail(Reason(MessageId::CannotKeepMode, {out.string(), ReasonArg::System(errno)}));
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0) return fail(CannotWrite(out, errno));
  }
  if (const int error = WriteAll(fd, bytes); error != 0) return fail(CannotWrite(out, error));
  // On the disk before it replaces the old file: a power cut leaves one or the other whole. A flush
  // or close that reports a lost write fails like the write.
  if (::fsync(fd) != 0) return fail(CannotWrite(out, errno));
  const int closed = ::close(fd);
  if (closed != 0 || ::rename(name.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(name.c_str());
    why = CannotWrite(out, error);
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
