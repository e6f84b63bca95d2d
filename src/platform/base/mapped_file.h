// A file's bytes mapped read-only into memory. Its pages are read from the
// file only as they are touched and, being backed by the file, the system
// can drop them again at any time, so a large file of which little is used
// (a font, of which a game draws a hundred glyphs) costs only what is read
// of it. Where a file cannot be mapped it is read whole instead.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

namespace platform {

class MappedFile {
 public:
  MappedFile() = default;
  /// The file mapped, or read when it cannot be mapped; empty on failure,
  /// with `error` set to "FILE: cause" (the causes of ReadFile).
  static MappedFile Open(const std::filesystem::path& file, std::string* error = nullptr);
  ~MappedFile();
  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const unsigned char> bytes() const { return {data_, size_}; }
  bool empty() const { return size_ == 0; }
  /// False when the file was read into memory instead.
  bool mapped() const { return mapped_; }

 private:
  void Reset();

  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
  std::string read_;  // the bytes, when the file could not be mapped
};

}  // namespace platform
