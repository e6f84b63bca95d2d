#include "platform/base/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#ifdef __EMSCRIPTEN__
#include "platform/base/browser_storage.h"
#endif

namespace platform {
namespace {

std::string Failure(const char* what, const std::filesystem::path& p) {
  return std::string(what) + " '" + p.string() + "': " + std::strerror(errno);
}

bool WriteAll(int fd, const std::byte* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

/// Exchanges two names atomically; false with errno set when the file
/// system cannot (EINVAL, ENOSYS) or the call fails.
bool Exchange(const std::filesystem::path& a, const std::filesystem::path& b) {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
#else
  (void)a;
  (void)b;
  errno = ENOSYS;
  return false;
#endif
}

struct HeldLock {
  int fd = -1;
  int holders = 0;
};

std::mutex& LocksMutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, HeldLock>& Locks() {
  static std::map<std::string, HeldLock> locks;
  return locks;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path lockFile = std::filesystem::absolute(file, ec).lexically_normal();
  lockFile += ".lock";
  key_ = lockFile.string();
  std::lock_guard guard(LocksMutex());
  HeldLock& held = Locks()[key_];
  if (held.holders > 0) {
    ++held.holders;
    return;
  }
  int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error_ = Failure("cannot open the lock file", lockFile);
    Locks().erase(key_);
    return;
  }
  int r;
  do r = ::flock(fd, LOCK_EX);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    error_ = Failure("cannot lock", lockFile);
    ::close(fd);
    Locks().erase(key_);
    return;
  }
  held.fd = fd;
  held.holders = 1;
}

FileLock::~FileLock() {
  if (!error_.empty()) return;
  std::lock_guard guard(LocksMutex());
  auto it = Locks().find(key_);
  if (it == Locks().end() || --it->second.holders > 0) return;
  // Closing the descriptor releases the lock.
  ::close(it->second.fd);
  Locks().erase(it);
}

std::string WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes) {
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";

  // The folder is opened first: if it cannot be, nothing has changed yet.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return Failure("cannot open the folder", dir);
  auto closeFolder = [&](std::string error) {
    if (::close(dfd) != 0 && error.empty()) error = Failure("cannot close the folder", dir);
    return error;
  };

  std::string tmpName = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
  int fd = ::mkostemp(tmpName.data(), O_CLOEXEC);
  if (fd < 0) return closeFolder(Failure("cannot create a temporary file in", dir));
  const std::filesystem::path tmp = tmpName;
  auto discard = [&](std::string error) {
    ::unlink(tmp.c_str());
    return closeFolder(std::move(error));
  };
  if (::fchmod(fd, 0644) != 0 || !WriteAll(fd, bytes.data(), bytes.size())) {
    std::string err = Failure("cannot write", tmp);
    ::close(fd);
    return discard(err);
  }
  if (::fsync(fd) != 0) {
    std::string err = Failure("cannot fsync", tmp);
    ::close(fd);
    return discard(err);
  }
  if (::close(fd) != 0) return discard(Failure("cannot close", tmp));

  struct stat previous {};
  const bool existed = ::stat(path.c_str(), &previous) == 0;
  const bool exchanged = Exchange(tmp, path);
  if (!exchanged) {
    // A rename is the fallback only where an exchange cannot be made at all.
    const bool unsupported = errno == EINVAL || errno == ENOSYS || errno == ENOENT || errno == EOPNOTSUPP;
    if (!unsupported) return discard(Failure("cannot exchange with", path));
    if (::rename(tmp.c_str(), path.c_str()) != 0) return discard(Failure("cannot rename over", path));
  }
  // The new name is durable only once the folder entry is on disk.
  if (::fsync(dfd) != 0) {
    std::string err = Failure("cannot fsync the folder", dir);
    // Undone, so that a reported failure leaves the previous file in place.
    if (exchanged)
      Exchange(tmp, path);
    else if (!existed)
      ::unlink(path.c_str());
    return discard(err);
  }
  if (::close(dfd) != 0) {
    std::string err = Failure("cannot close the folder", dir);
    if (exchanged) Exchange(tmp, path);
    ::unlink(tmp.c_str());
    return err;
  }
  // After an exchange the temporary name holds the previous version.
  if (exchanged) ::unlink(tmp.c_str());
#ifdef __EMSCRIPTEN__
  StoreInBrowser();  // the browser's file system is in memory; its stored copy follows
#endif
  return {};
}

std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
  return WriteFileAtomically(path, std::as_bytes(std::span(text.data(), text.size())));
}

}  // namespace platform
