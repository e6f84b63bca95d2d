// An in-memory IFileInterface for store tests: it records every write, can
// fail a number of writes, and can hold a write open until the test lets it go.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>

#include "framework/save/file_interface.h"

namespace framework::save {

// Keeps files in a map and lets a test steer and watch a store that writes from another thread.
// One mutex guards all the state, and one condition variable serves both directions: it wakes
// writes that are held and tests that wait for a count. To catch a write midway, call
// HoldWrites(true), start the write, use WaitForStartedWrites, and then release it with
// HoldWrites(false).
class MemoryFile final : public IFileInterface {
 public:
  void WriteBytes(const std::string& path, std::span<const std::byte> bytes) override {
    std::unique_lock lock(_mutex);
    // Counted before the hold, so that a test can see a write that is still held open.
    ++_writesStarted;
    _changed.notify_all();
    // Waiting releases the mutex, so the test can still read files or change the settings
    // meanwhile.
    _changed.wait(lock, [&] { return !_holdWrites; });
    // Checked after the hold, so a failure requested during it still applies. The throw comes
    // before the map is touched: the old contents stay and _writes does not count this call.
    if (_failWrites > 0) {
      --_failWrites;
      throw std::runtime_error("disk full");
    }
    _files[path].assign(bytes.begin(), bytes.end());
    ++_writes;
    _changed.notify_all();
  }

  std::vector<std::byte> ReadBytes(const std::string& path) override {
    std::lock_guard lock(_mutex);
    if (_failReads) throw std::runtime_error("permission denied");
    auto it = _files.find(path);
    return it == _files.end() ? std::vector<std::byte>{} : it->second;
  }

  void Put(const std::string& path, std::vector<std::byte> bytes) {
    std::lock_guard lock(_mutex);
    _files[path] = std::move(bytes);
  }
  std::vector<std::byte> Get(const std::string& path) {
    std::lock_guard lock(_mutex);
    // Adds an empty entry when the path is unknown, so a missing file looks like an empty one.
    return _files[path];
  }
  int Writes() {
    std::lock_guard lock(_mutex);
    return _writes;
  }
  void FailNextWrites(int n) {
    std::lock_guard lock(_mutex);
    // Replaces the number of failures still to come and does not add to it.
    _failWrites = n;
  }
  void FailReads() {
    std::lock_guard lock(_mutex);
    _failReads = true;
  }
  void HoldWrites(bool hold) {
    std::lock_guard lock(_mutex);
    _holdWrites = hold;
    _changed.notify_all();
  }

  /// Waits (up to a generous bound) until `n` writes have started / completed.
  bool WaitForStartedWrites(int n) {
    return WaitFor([&] { return _writesStarted >= n; });
  }
  bool WaitForWrites(int n) {
    return WaitFor([&] { return _writes >= n; });
  }

 private:
  template <class Pred>
  bool WaitFor(Pred pred) {
    std::unique_lock lock(_mutex);
    // The condition is tested before the first sleep, so a change made earlier is not missed.
    // After 10 seconds the result is false if it still does not hold.
    return _changed.wait_for(lock, std::chrono::seconds(10), pred);
  }

  std::mutex _mutex;
  std::condition_variable _changed;
  std::map<std::string, std::vector<std::byte>> _files;
  int _writes = 0;
  int _writesStarted = 0;
  int _failWrites = 0;
  bool _failReads = false;
  bool _holdWrites = false;
};

}  // namespace framework::save
