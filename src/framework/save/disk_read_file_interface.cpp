// The save store's file access over the disk, through the platform's durable
// file replacement.
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "framework/save/file_interface.h"
#include "platform/base/atomic_file.h"

namespace framework::save {

void DiskReadFileInterface::WriteBytes(const std::string& filePath, std::span<const std::byte> bytes) {
  std::string error = platform::WriteFileAtomically(filePath, bytes);
  if (!error.empty()) throw std::runtime_error(error);
}

std::vector<std::byte> DiskReadFileInterface::ReadBytes(const std::string& filePath) {
  std::error_code ec;
  bool exists = std::filesystem::exists(filePath, ec);
  if (ec) throw std::runtime_error("cannot look for '" + filePath + "': " + ec.message());
  if (!exists) return {};
  if (!std::filesystem::is_regular_file(filePath, ec)) throw std::runtime_error("'" + filePath + "' is not a file");
  auto bytes = platform::ReadWholeFile(filePath);
  if (!bytes) throw std::runtime_error("cannot read '" + filePath + "'");
  return std::move(*bytes);
}

}  // namespace framework::save
