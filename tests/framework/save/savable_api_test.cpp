// The store's typed operations: separate id spaces per kind, defaults that
// are stored, change counting, and values that survive a reopen.
#include "framework/save/savable_api.h"

#include <gtest/gtest.h>

#include <limits>

#include "framework/save/save_file_format.h"
#include "memory_file.h"
#include "platform/base/log.h"

namespace framework::save {
namespace {

class Store : public testing::Test {
 protected:
  std::shared_ptr<MemoryFile> file = std::make_shared<MemoryFile>();
  // The worker is started but never writes on its own during a test.
  std::unique_ptr<SavableAPI> store = Open();

  std::unique_ptr<SavableAPI> Open() {
    return std::make_unique<SavableAPI>(SavableContext{"save"}, file, std::chrono::hours(1));
  }
};

TEST_F(Store, AStoreWithoutAFileIsEmpty) {
  EXPECT_EQ(store->DataSource(), DataSource{});
  EXPECT_EQ(store->SavedTimes(), 0u);
}

TEST_F(Store, AGetStoresItsDefaultWithoutCountingAChange) {
  EXPECT_EQ(store->GetInt(5, 10), 10);
  EXPECT_EQ(store->GetInt(5, 20), 10);
  EXPECT_EQ(store->SavedTimes(), 0u);
  EXPECT_EQ(store->DataSource().IntIds, (std::vector<uint16_t>{5}));
}

TEST_F(Store, EveryKindHasItsOwnIdSpace) {
  store->SaveInt(7, 1);
  store->SaveUInt(7, 2);
  store->SaveString(7, "seven");
  EXPECT_EQ(store->GetInt(7, 0), 1);
  EXPECT_EQ(store->GetUInt(7, 0), 2u);
  EXPECT_EQ(store->GetString(7, ""), "seven");
  EXPECT_EQ(store->GetLong(7, 3), 3);  // absent in its own kind
}

TEST_F(Store, SavesAndDeletesCountAsChangesEvenWhenTheyChangeNothing) {
  store->SaveInt(3, 30);
  store->SaveInt(7, 70);
  store->SaveInt(9, 90);
  store->SaveInt(3, 31);  // overwrite: no new entry
  store->DeleteInt(7);
  store->DeleteInt(42);  // absent
  EXPECT_EQ(store->SavedTimes(), 6u);
  DataSource d = store->DataSource();
  EXPECT_EQ(d.CountInts, 2);
  EXPECT_EQ(d.IntIds, (std::vector<uint16_t>{3, 9}));
  EXPECT_EQ(d.Ints, (std::vector<int32_t>{31, 90}));
}

TEST_F(Store, AFloatIsReadBackAsItsSinglePrecisionValueWidened) {
  store->SaveFloat(1, 0.1f);
  EXPECT_EQ(store->GetFloat(1, 0), double(0.1f));
  EXPECT_NE(store->GetFloat(1, 0), 0.1);
}

TEST_F(Store, StringIdsAreListedInEntryOrder) {
  store->SaveString(9, "a");
  store->SaveString(2, "b");
  store->SaveString(5, "c");
  store->DeleteString(2);
  EXPECT_EQ(store->GetAllIdsOfString(), (std::vector<uint16_t>{9, 5}));
}

TEST_F(Store, ARefusedSaveChangesNothingAndIsNotCounted) {
  DataSource full;  // uint ids and values 0 to 65,534
  for (uint32_t id = 0; id < 65535; ++id) full.UIntIds.push_back(uint16_t(id)), full.UInts.push_back(id);
  full.CountUInts = 65535;
  file->Put("save", EncodeSaveFile(full));
  store = Open();
  platform::LogCapture log;
  EXPECT_FALSE(store->SaveUInt(65535, 1));
  EXPECT_TRUE(store->SaveUInt(10, 11));
  EXPECT_EQ(store->SavedTimes(), 1u);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  store->Dispose();
  DataSource written = DecodeSaveFile(file->Get("save"));
  EXPECT_EQ(written.CountUInts, 65535);
  EXPECT_EQ(written.UInts[10], 11u);
}

TEST_F(Store, EveryKindSurvivesAReopen) {
  store->SaveInt(1, -5);
  store->SaveUInt(1, 5);
  store->SaveLong(1, std::numeric_limits<int64_t>::min());
  store->SaveULong(1, std::numeric_limits<uint64_t>::max());
  store->SaveFloat(1, 2.5f);
  store->SaveDouble(1, -0.125);
  store->SaveString(1, "Grüße");
  store->GetInt(2, 22);  // a stored default rides along with the next write
  store.reset();

  store = Open();
  EXPECT_EQ(store->GetInt(1, 0), -5);
  EXPECT_EQ(store->GetUInt(1, 0), 5u);
  EXPECT_EQ(store->GetLong(1, 0), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(store->GetULong(1, 0), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(store->GetFloat(1, 0), 2.5);
  EXPECT_EQ(store->GetDouble(1, 0), -0.125);
  EXPECT_EQ(store->GetString(1, ""), "Grüße");
  EXPECT_EQ(store->GetInt(2, 0), 22);
  EXPECT_EQ(store->SavedTimes(), 0u);  // the counter starts again in every run
}

TEST_F(Store, ACutFileOpensAsFarAsItReaches) {
  store.reset();
  std::vector<std::byte> image = EncodeSaveFile([] {
    DataSource d;
    d.CountInts = 1, d.IntIds = {4}, d.Ints = {44};
    d.CountString = 1, d.StringIds = {1}, d.Strings = {"cut here"};
    return d;
  }());
  image.resize(8 + 10 + 5);  // the int section, five empty ones, and part of the string
  file->Put("save", image);
  store = Open();
  EXPECT_EQ(store->GetInt(4, 0), 44);
  EXPECT_EQ(store->DataSource().Strings, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace framework::save
