// The save store's file access over the disk, through the platform's durable
// file replacement.
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "framework/save/file_interface.h"
#include "platform/base/atomic_file.h"
#include "platform/base/read_file.h"

namespace framework::save {

void DiskReadFileInterface::WriteBytes(const std::string& filePath, std::span<const std::byte> bytes) {
  // Other processes (posegame-save, a second game) may write the file too.
  platform::FileLock lock(filePath);
  if (!lock.error().empty()) throw std::runtime_error(lock.error());
  std::string error = platform::WriteFileAtomically(filePath, bytes);
  if (!error.empty()) throw std::runtime_error(error);
}

std::vector<std::byte> DiskReadFileInterface::ReadBytes(const std::string& filePath) {
  platform::FileRead read = platform::ReadFile(filePath);
  if (read.missing()) return {};
  if (!read.ok()) throw std::runtime_error(read.error);
  const auto* data = reinterpret_cast<const std::byte*>(read.bytes.data());
  return std::vector<std::byte>(data, data + read.bytes.size());
}

}  // namespace framework::save
