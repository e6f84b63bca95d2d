/*
 * Gives read-only access to a file's bytes, through mmap where that works and otherwise through
 * ReadFile into a string the object owns. data_ points into the mapping or into read_, and mapped_
 * tells which: Reset needs it to know whether to unmap, and a move to know where data_ must point.
 */
#include "platform/base/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/base/read_file.h"

namespace platform {

MappedFile MappedFile::Open(const std::filesystem::path& file, std::string* error) {
  MappedFile m;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd >= 0) {
    struct stat st {};
    // mmap refuses a length of zero, so an empty file goes on to ReadFile.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (p != MAP_FAILED) {
        m.data_ = static_cast<const unsigned char*>(p);
        m.size_ = static_cast<std::size_t>(st.st_size);
        m.mapped_ = true;
      }
    }
    ::close(fd);
    // The mapping stays valid after its descriptor is closed.
    if (m.mapped_) return m;
  }
  // Not mappable (missing, empty, a folder, no mmap): reading says why, or
  // holds the bytes.
  FileRead read = ReadFile(file);
  if (!read.ok()) {
    if (error) *error = read.error;
    return m;
  }
  m.read_ = std::move(read.bytes);
  m.data_ = reinterpret_cast<const unsigned char*>(m.read_.data());
  m.size_ = m.read_.size();
  return m;
}

MappedFile::~MappedFile() { Reset(); }

MappedFile::MappedFile(MappedFile&& other) noexcept { *this = std::move(other); }

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this == &other) return *this;
  Reset();
  mapped_ = std::exchange(other.mapped_, false);
  size_ = std::exchange(other.size_, 0);
  read_ = std::move(other.read_);
  const unsigned char* data = std::exchange(other.data_, nullptr);
  // A short string holds its characters inside the object, so moving read_ can change their
  // address; the pointer is taken afresh from this object's string.
  data_ = mapped_ ? data : reinterpret_cast<const unsigned char*>(read_.data());
  return *this;
}

void MappedFile::Reset() {
  if (mapped_) ::munmap(const_cast<unsigned char*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
  mapped_ = false;
  read_.clear();
}

}  // namespace platform
