// The four array operations behind every kind of the save record: decode a
// kind's array from a reader, and insert, delete or look up one entry by id.
// Entries stay in insertion order; a deletion closes the gap without
// reordering.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framework/save/data_source.h"

namespace framework::save {

/// A kind's count is 16-bit, so this is the most entries one kind can hold.
inline constexpr size_t kMaxEntriesPerKind = std::numeric_limits<uint16_t>::max();

/// Logs the refusal of an insertion into a full kind.
void ReportKindFull(uint16_t id);

struct SavableAPIUtils {
  /// Exactly `count` values, read in order (defaults once the reader runs dry).
  template <class T>
  static std::vector<T> Create(uint16_t count, IByteReader<T>& reader) {
    std::vector<T> values;
    values.reserve(count);
    while (values.size() < count && reader.IsAbleToRead()) values.push_back(reader.Read());
    // A reader that cannot read does not move, so every further Read would
    // give the default too: fill them in at once.
    values.resize(count);
    return values;
  }

  /// Overwrites the value of `id`, or appends (id, value). Returns false, with
  /// an error in the log and nothing changed, when a new id would not fit in
  /// the 16-bit count: a wrapped count would make the file unreadable.
  template <class T>
  static bool Update(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& array, uint16_t id, const T& value) {
    for (size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] == id) {
        array[i] = value;
        return true;
      }
    }
    if (ids.size() >= kMaxEntriesPerKind) {
      ReportKindFull(id);
      return false;
    }
    ids.push_back(id);
    array.push_back(value);
    count = uint16_t(ids.size());
    return true;
  }

  /// Removes the last entry holding `id`; nothing happens when there is none.
  template <class T>
  static void Delete(std::vector<uint16_t>& ids, std::vector<T>& array, uint16_t& countArray, uint16_t id) {
    for (size_t i = ids.size(); i-- > 0;) {
      if (ids[i] == id) {
        ids.erase(ids.begin() + ptrdiff_t(i));
        array.erase(array.begin() + ptrdiff_t(i));
        countArray = uint16_t(ids.size());
        return;
      }
    }
  }

  /// The value of `id`; when absent, stores `defaultValue` under it (if the
  /// kind has room) and returns it.
  template <class T>
  static T GetValue(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& array, uint16_t id,
                    const T& defaultValue) {
    for (size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] == id) return array[i];
    }
    Update(count, ids, array, id, defaultValue);
    return defaultValue;
  }
};

}  // namespace framework::save
