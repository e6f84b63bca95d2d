// The in-memory record of a save store, the record of where its file lives,
// and the two small interfaces the file writer and the value readers use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace framework::save {

/// Every saved value, kind by kind: a count and two parallel arrays (ids and
/// values) in entry order. An id occurs at most once within a kind; the same
/// id may be used independently in every kind. Empty arrays stand for "no
/// entries"; there is no separate absent state.
struct DataSource {
  uint16_t CountInts = 0;
  uint16_t CountUInts = 0;
  uint16_t CountLong = 0;
  uint16_t CountULong = 0;
  uint16_t CountFloat = 0;
  uint16_t CountDouble = 0;
  uint16_t CountString = 0;
  std::vector<uint16_t> IntIds;
  std::vector<int32_t> Ints;
  std::vector<uint16_t> UIntIds;
  std::vector<uint32_t> UInts;
  std::vector<uint16_t> LongIds;
  std::vector<int64_t> Longs;
  std::vector<uint16_t> ULongIds;
  std::vector<uint64_t> ULongs;
  std::vector<uint16_t> FloatIds;
  std::vector<float> Floats;
  std::vector<uint16_t> DoubleIds;
  std::vector<double> Doubles;
  std::vector<uint16_t> StringIds;
  std::vector<std::string> Strings;

  friend bool operator==(const DataSource&, const DataSource&) = default;
};

/// Where a store keeps its file; the creator chooses the path.
struct SavableContext {
  std::string SourceFilePath;
};

/// What the file writer needs from a store: its change counter and a
/// consistent copy of its record. Both may be called from the writer's thread.
class ISavableContainer {
 public:
  virtual ~ISavableContainer() = default;
  virtual uint64_t SavedTimes() const = 0;
  virtual save::DataSource DataSource() const = 0;
};

/// Reads one value of T at a time from a shared position in a byte stream.
template <class T>
class IByteReader {
 public:
  virtual ~IByteReader() = default;
  /// The next value, or T's default (position unchanged) when too few bytes remain.
  virtual T Read() = 0;
  virtual bool IsAbleToRead() const = 0;
};

}  // namespace framework::save
