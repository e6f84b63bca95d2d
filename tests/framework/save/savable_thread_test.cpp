// The autosave worker: one write per pass, retries after failures, the final
// write on Dispose, and a thread hand-over that ThreadSanitizer accepts.
#include "framework/save/savable_thread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "common/temp_dir.h"
#include "framework/save/savable_api.h"
#include "framework/save/save_file_format.h"
#include "memory_file.h"
#include "platform/base/atomic_file.h"
#include "platform/base/log.h"

namespace framework::save {
namespace {

using testing_support::TempDir;

using namespace std::chrono_literals;

// Checks when the autosave worker writes, by counting the writes that reach a file held in memory
// or on disk. A change makes the worker copy the store and write that copy, while later changes
// wait for the next pass. Dispose, or destroying the store, writes what is still pending and ends
// the writing. Tests of that final write use this long interval so the worker's own timer does not
// interfere; others use 1 ms to provoke many passes.
constexpr auto kNeverOnItsOwn = std::chrono::hours(1);

TEST(SavableThread, ChangesMadeDuringAWriteGoToDiskTogetherInTheNextPass) {
  auto file = std::make_shared<MemoryFile>();
  SavableAPI store({"save"}, file);
  // Writes are held before the first save, otherwise the worker could finish with {1} and then
  // write 2 and 3 separately.
  file->HoldWrites(true);
  store.SaveInt(1, 1);
  ASSERT_TRUE(file->WaitForStartedWrites(1));  // the worker copied {1} and is writing it
  store.SaveInt(2, 2);
  store.SaveInt(3, 3);
  file->HoldWrites(false);
  ASSERT_TRUE(file->WaitForWrites(2));
  store.Dispose();
  // The first write holds {1} and the second {1, 2, 3}; Dispose finds nothing pending and adds
  // none.
  EXPECT_EQ(file->Writes(), 2);
  EXPECT_EQ(DecodeSaveFile(file->Get("save")).Ints, (std::vector<int32_t>{1, 2, 3}));
}

TEST(SavableThread, AFailedWriteIsRetriedAndLoggedOnce) {
  auto file = std::make_shared<MemoryFile>();
  platform::LogCapture log;
  SavableAPI store({"save"}, file, 1ms);
  // The failures are set up before the save, because with a 1 ms interval the worker may write
  // almost at once.
  file->FailNextWrites(3);
  store.SaveInt(1, 2);
  ASSERT_TRUE(file->WaitForWrites(1));
  store.Dispose();
  EXPECT_EQ(DecodeSaveFile(file->Get("save")).Ints, (std::vector<int32_t>{2}));
  // Repeated failures of the same write give a single log entry, so retrying does not flood the
  // log.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("disk full"));
}

TEST(SavableThread, DisposeWritesThePendingChangeAtOnceAndThenWritesNoMore) {
  auto file = std::make_shared<MemoryFile>();
  SavableAPI store({"save"}, file, kNeverOnItsOwn);
  store.SaveString(1, "bye");
  store.Dispose();
  EXPECT_EQ(file->Writes(), 1);
  EXPECT_EQ(DecodeSaveFile(file->Get("save")).Strings, (std::vector<std::string>{"bye"}));

  // After Dispose the store still works in memory, but this change no longer reaches the file, not
  // even through a second Dispose.
  store.SaveInt(2, 2);
  EXPECT_EQ(store.GetInt(2, 0), 2);
  store.Dispose();
  EXPECT_EQ(file->Writes(), 1);
}

TEST(SavableThread, DestroyingTheStoreWritesItsLastChange) {
  auto file = std::make_shared<MemoryFile>();
  { SavableAPI({"save"}, file, kNeverOnItsOwn).SaveLong(4, -4); }
  // The temporary store is destroyed at the end of its statement, so its final write is complete
  // before the file is read here.
  EXPECT_EQ(DecodeSaveFile(file->Get("save")).Longs, (std::vector<int64_t>{-4}));
}

TEST(SavableThread, NothingIsWrittenWithoutAChange) {
  auto file = std::make_shared<MemoryFile>();
  SavableAPI store({"save"}, file, 1ms);
  store.GetInt(1, 1);  // stores its default but is not a change
  store.Dispose();
  EXPECT_EQ(file->Writes(), 0);
}

// Reports zero changes, so the worker has nothing to write and the test sees only how starting
// behaves.
struct EmptyContainer final : ISavableContainer {
  uint64_t SavedTimes() const override { return 0; }
  save::DataSource DataSource() const override { return {}; }
};

TEST(SavableThread, ASecondStartOnlyWarns) {
  EmptyContainer container;
  SavableThread worker({"save"}, std::make_shared<MemoryFile>(), container);
  platform::LogCapture log;
  worker.StartAutoSave();
  worker.StartAutoSave();
  worker.Dispose();
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("Thread is already started"));
}

TEST(SavableThread, ReadErrorsOtherThanAMissingFilePassOutOfTheStore) {
  auto file = std::make_shared<MemoryFile>();
  file->FailReads();
  // The store reads its file while being constructed, so the error reaches the caller there
  // instead of passing for an empty store.
  EXPECT_THROW(SavableAPI({"save"}, file), std::runtime_error);
}

// Counts the disk writes so the game thread knows the worker has been busy.
class CountingDisk final : public IFileInterface {
 public:
  void WriteBytes(const std::string& path, std::span<const std::byte> bytes) override {
    _disk.WriteBytes(path, bytes);
    // Counted only after the write returns, so a write that throws is not included.
    ++writes;
  }
  std::vector<std::byte> ReadBytes(const std::string& path) override { return _disk.ReadBytes(path); }
  // Atomic because the worker increments it while the test's loop reads it.
  std::atomic<int> writes{0};

 private:
  DiskReadFileInterface _disk;
};

TEST(SavableThread, TheGameThreadKeepsChangingTheStoreWhileTheWorkerWrites) {
  TempDir dir;
  std::string path = dir.File("save.bin");
  auto disk = std::make_shared<CountingDisk>();
  DataSource expected;
  {
    SavableAPI store({path}, disk, 1ms);
    auto deadline = std::chrono::steady_clock::now() + 30s;
    // The loop ends only when 2000 steps are done and ten writes have finished, so changes and
    // writes really overlap.
    for (int i = 0; i < 2000 || disk->writes < 10; ++i) {
      store.SaveInt(uint16_t(i % 97), i);
      store.SaveString(uint16_t(i % 13), std::string(size_t(i % 300), 'a'));
      // Deletes hit both absent and present ids: step 5 deletes id 35, not saved yet, while step
      // 15 deletes id 8, saved at step 8.
      if (i % 5 == 0) store.DeleteInt(uint16_t(i * 7 % 97));
      store.SaveDouble(1, i * 0.5);
      if (i % 100 == 0) std::this_thread::sleep_for(50us);
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the worker never wrote";
    }
    // Taken after the last change and before the store is destroyed, so it is the state the final
    // write must leave on disk.
    expected = store.DataSource();
  }
  EXPECT_EQ(DecodeSaveFile(DiskReadFileInterface().ReadBytes(path)), expected);
}

}  // namespace
}  // namespace framework::save
