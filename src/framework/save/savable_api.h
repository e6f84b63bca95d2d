// A typed key-value store mirrored to one binary file. Values of seven kinds
// live under 16-bit ids, each kind in its own id space. Changes count up
// `SavedTimes`; a background worker writes the whole store within one pass
// after any change, and `Dispose` writes what is still pending.
//
// Operations are meant for the game thread. A mutex guards the record so the
// worker's copy is always a consistent state of the store.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/save/data_source.h"
#include "framework/save/file_interface.h"
#include "framework/save/savable_thread.h"

namespace framework::save {

class SavableAPI final : public ISavableContainer {
 public:
  /// Loads the file (a missing one gives an empty store) and starts the
  /// worker, which checks for changes every `passInterval`. Read errors
  /// other than a missing file propagate.
  SavableAPI(SavableContext context, std::shared_ptr<IFileInterface> file,
             std::chrono::milliseconds passInterval = SavableThread::kPassInterval);
  ~SavableAPI() override;
  SavableAPI(const SavableAPI&) = delete;
  SavableAPI& operator=(const SavableAPI&) = delete;

  /// Save and Delete calls made since construction (refused saves excluded).
  uint64_t SavedTimes() const override { return _savedTimes.load(); }
  /// A copy of the record.
  save::DataSource DataSource() const override;
  /// Writes the pending changes and stops the worker. The store still answers
  /// afterwards, but nothing more reaches the file.
  void Dispose();

  /// The string ids in entry order.
  std::vector<uint16_t> GetAllIdsOfString() const;

  // A Save returns false, changing nothing, when a new id does not fit in its
  // kind (65,535 entries). A Get of an absent id stores and returns the
  // default without counting a change. A Delete of an absent id still counts.
  bool SaveInt(uint16_t id, int32_t value);
  bool SaveUInt(uint16_t id, uint32_t value);
  bool SaveLong(uint16_t id, int64_t value);
  bool SaveULong(uint16_t id, uint64_t value);
  bool SaveFloat(uint16_t id, float value);
  bool SaveDouble(uint16_t id, double value);
  bool SaveString(uint16_t id, const std::string& value);

  void DeleteInt(uint16_t id);
  void DeleteUInt(uint16_t id);
  void DeleteLong(uint16_t id);
  void DeleteULong(uint16_t id);
  void DeleteFloat(uint16_t id);
  void DeleteDouble(uint16_t id);
  void DeleteString(uint16_t id);

  int32_t GetInt(uint16_t id, int32_t defaultValue);
  uint32_t GetUInt(uint16_t id, uint32_t defaultValue);
  int64_t GetLong(uint16_t id, int64_t defaultValue);
  uint64_t GetULong(uint16_t id, uint64_t defaultValue);
  /// The stored single-precision value, widened.
  double GetFloat(uint16_t id, float defaultValue);
  double GetDouble(uint16_t id, double defaultValue);
  std::string GetString(uint16_t id, const std::string& defaultValue);

 private:
  template <class T>
  bool Save(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t id, const T& value);
  template <class T>
  void Delete(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t id);
  template <class T>
  T Get(uint16_t& count, std::vector<uint16_t>& ids, std::vector<T>& values, uint16_t id, const T& defaultValue);

  mutable std::mutex _mutex;
  save::DataSource _data;  // guarded by _mutex
  std::atomic<uint64_t> _savedTimes{0};
  SavableThread _savable;  // last: it reads the members above while it runs
};

}  // namespace framework::save
