// The save file: seven sections, one per kind, in the order int, uint, long,
// ulong, float, double, string. Each section is a 16-bit count, then the
// values in entry order, then the ids in the same order; all little-endian,
// no header. A written file is padded with zero bytes to 256 bytes times the
// smallest power of two that holds the sections; readers ignore the padding.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "framework/save/data_source.h"

namespace framework::save {

/// The file size for `encodedSize` bytes of sections: 256, 512, 1024, ...
size_t PaddedSize(size_t encodedSize);

/// The record as a file image, padding included. Throws std::invalid_argument
/// when a kind's count differs from the length of its arrays, or a string is
/// too long for its length prefix; nothing is encoded then.
std::vector<std::byte> EncodeSaveFile(const DataSource& data);

/// Decodes as far as the bytes reach: counts, values and ids past the end
/// read as zero (strings as empty); a missing or empty file is an empty
/// record. Never fails.
DataSource DecodeSaveFile(std::span<const std::byte> bytes);

}  // namespace framework::save
