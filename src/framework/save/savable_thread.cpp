// The save store's file reader and autosave worker.
#include "framework/save/savable_thread.h"

#include <exception>
#include <string>

#include "framework/save/save_file_format.h"
#include "platform/base/log.h"

namespace framework::save {

SavableThread::SavableThread(SavableContext context, std::shared_ptr<IFileInterface> file, ISavableContainer& container,
                             std::chrono::milliseconds passInterval)
    : _file(std::move(file)), _context(std::move(context)), _container(container), _passInterval(passInterval) {}

SavableThread::~SavableThread() { Dispose(); }

save::DataSource SavableThread::ReadFile() const {
  std::vector<std::byte> bytes = _file->ReadBytes(_context.SourceFilePath);
  return DecodeSaveFile(bytes);
}

void SavableThread::WriteFile() {
  std::vector<std::byte> image = EncodeSaveFile(_container.DataSource());
  _file->WriteBytes(_context.SourceFilePath, image);
}

void SavableThread::StartAutoSave() {
  std::lock_guard lock(_stateMutex);
  if (_isAutoSave) {
    platform::Log::Warning("Thread is already started");
    return;
  }
  // A worker that was disposed has already ended; reap it before starting anew.
  if (_worker.joinable()) _worker.join();
  _isAutoSave = true;
  _worker = std::thread([this] { AutoSave(); });
}

void SavableThread::Dispose() {
  {
    std::lock_guard lock(_stateMutex);
    _isAutoSave = false;
  }
  _wake.notify_all();
  if (_worker.joinable()) _worker.join();
}

void SavableThread::AutoSave() {
  std::unique_lock lock(_stateMutex);
  while (_isAutoSave) {
    lock.unlock();
    Pass();
    lock.lock();
    _wake.wait_for(lock, _passInterval, [this] { return !_isAutoSave; });
  }
  lock.unlock();
  // Changes made since the last pass would otherwise be lost on shutdown.
  Pass();
}

void SavableThread::Pass() {
  // Read before the copy is taken: a change landing during the write leaves
  // the counter ahead and causes another write on the next pass.
  uint64_t s = _container.SavedTimes();
  if (_currentSaveTime >= s) return;
  try {
    WriteFile();
    _currentSaveTime = s;
    _writeFailing = false;
  } catch (const std::exception& e) {
    // Retried every pass; the previous complete file stays on disk meanwhile.
    // Logged once per run of failures, not every 100 ms.
    _currentSaveTime = 0;
    if (!_writeFailing) platform::Log::Error(std::string("Save file not written, retrying: ") + e.what());
    _writeFailing = true;
  } catch (...) {
    _currentSaveTime = 0;
    if (!_writeFailing) platform::Log::Error("Save file not written, retrying: unknown error");
    _writeFailing = true;
  }
}

}  // namespace framework::save
