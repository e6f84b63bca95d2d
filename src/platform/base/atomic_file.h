// Durable whole-file replacement: the new bytes go to a temporary file beside
// the target, are flushed and fsynced, then renamed over the target, and the
// folder is fsynced. A failure at any step leaves the previous file intact.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Returns an empty string on success, otherwise what failed (with errno text).
std::string WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes);
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view text);

/// Whole file, or nullopt when it does not exist or cannot be read.
std::optional<std::vector<std::byte>> ReadWholeFile(const std::filesystem::path& path);

}  // namespace platform
