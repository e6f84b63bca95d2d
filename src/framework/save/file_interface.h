// Whole-file access for the save store, and its implementation over the disk.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace framework::save {

class IFileInterface {
 public:
  virtual ~IFileInterface() = default;
  /// Replaces the file's whole content; throws on failure.
  virtual void WriteBytes(const std::string& filePath, std::span<const std::byte> bytes) = 0;
  /// The file's whole content; empty when there is no file. Throws when a
  /// file exists but cannot be read.
  virtual std::vector<std::byte> ReadBytes(const std::string& filePath) = 0;
};

/// The disk. A write goes to a temporary file beside the target, which is
/// flushed to disk and then renamed over it, so the file on disk is always a
/// complete earlier or later version, never a cut one; a failed write leaves
/// the previous file in place.
class DiskReadFileInterface final : public IFileInterface {
 public:
  void WriteBytes(const std::string& filePath, std::span<const std::byte> bytes) override;
  std::vector<std::byte> ReadBytes(const std::string& filePath) override;
};

}  // namespace framework::save
