/*
 * Reads a regular file whole into a string, or returns an outcome with an error line. ReadFile
 * opens the file first and checks type and size on the open descriptor, so the checks apply to the
 * very file it then reads. Descriptor closes it on every return path.
 */
#include "platform/base/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

FileRead Failed(const std::filesystem::path& file, const std::string& cause) {
  FileRead r;
  r.outcome = FileRead::Outcome::Failed;
  r.error = file.string() + ": " + cause;
  return r;
}

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileRead ReadFile(const std::filesystem::path& file, size_t maxBytes) {
  // O_NONBLOCK lets the open of a pipe without a writer return at once instead of waiting, so that
  // the type check below can refuse it.
  Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno == ENOENT) {
      FileRead r;
      r.outcome = FileRead::Outcome::Missing;
      r.error = file.string() + ": no such file";
      return r;
    }
    return Failed(file, ErrnoText("cannot open"));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Failed(file, ErrnoText("cannot stat"));
  if (S_ISDIR(st.st_mode)) return Failed(file, "is a folder, not a file");
  if (!S_ISREG(st.st_mode)) return Failed(file, "is not a regular file");
  auto tooLarge = [&] { return Failed(file, "larger than the limit of " + std::to_string(maxBytes) + " bytes"); };
  if (uint64_t(st.st_size) > maxBytes) return tooLarge();

  FileRead r;
  r.bytes.resize(size_t(st.st_size));
  size_t have = 0;
  for (;;) {
    // The size may have changed since fstat: read until end of file, one byte
    // past the limit at most.
    if (have == r.bytes.size()) {
      if (have > maxBytes) return tooLarge();
      const size_t grown = have + 65536;
      // With a limit of 100 and a file of 100 bytes the buffer grows to 101: the next read returns
      // 0 and the file is accepted, or fills the extra byte and the file is too large. Without a
      // limit, maxBytes + 1 would wrap to 0, hence the separate case.
      r.bytes.resize(maxBytes == kNoSizeLimit ? grown : std::min(grown, maxBytes + 1));
    }
    ssize_t n = ::read(fd.get(), r.bytes.data() + have, r.bytes.size() - have);
    if (n < 0) {
      // A signal interrupted the read before it delivered bytes; have is unchanged, so the same
      // position is tried again.
      if (errno == EINTR) continue;
      return Failed(file, ErrnoText("cannot read"));
    }
    if (n == 0) break;
    have += size_t(n);
  }
  if (have > maxBytes) return tooLarge();
  // Cuts off the spare room that was added to look for the end of the file.
  r.bytes.resize(have);
  r.outcome = FileRead::Outcome::Read;
  return r;
}

}  // namespace platform
