// Reads a store's file once and keeps it current from a background worker:
// every pass (100 ms by default) the worker compares the store's change
// counter with the one it last wrote and, when it moved, encodes the whole
// record and replaces the file. All changes between two passes go to disk in
// one write.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/save/data_source.h"
#include "framework/save/file_interface.h"

namespace framework::save {

class SavableThread {
 public:
  static constexpr std::chrono::milliseconds kPassInterval{100};

  /// Starts nothing. `container` must outlive this object.
  SavableThread(SavableContext context, std::shared_ptr<IFileInterface> file, ISavableContainer& container,
                std::chrono::milliseconds passInterval = kPassInterval);
  /// Disposes: the last changes are written before the worker ends.
  ~SavableThread();
  SavableThread(const SavableThread&) = delete;
  SavableThread& operator=(const SavableThread&) = delete;

  /// The record decoded from the file (an empty one when there is no file).
  /// Read errors other than a missing file propagate.
  save::DataSource ReadFile() const;

  /// Starts the worker; a second call while it runs only logs a warning.
  void StartAutoSave();

  /// Stops the worker without waiting out its pause: it writes whatever
  /// changed since its last write, and this call returns once it has ended.
  void Dispose();

 private:
  void AutoSave();
  /// One check of the counter, and a write when it moved.
  void Pass();
  void WriteFile();

  std::shared_ptr<IFileInterface> _file;
  SavableContext _context;
  ISavableContainer& _container;
  std::chrono::milliseconds _passInterval;

  // Owned by the worker while it runs.
  uint64_t _currentSaveTime = 0;
  bool _writeFailing = false;

  std::mutex _stateMutex;
  std::condition_variable _wake;
  bool _isAutoSave = false;  // guarded by _stateMutex
  std::thread _worker;
};

}  // namespace framework::save
