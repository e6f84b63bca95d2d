// The record's array operations: insertion order, in-place overwrite, deletion
// that keeps order, and the refusal of a 65,536th entry.
#include "framework/save/savable_api_utils.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"

namespace framework::save {
namespace {

// Runs the array operations on one kind held by hand: a count, an id array and a value array that
// stay parallel, so the value at index i belongs to the id at index i. The struct only forwards to
// SavableAPIUtils, which changes the three parts through references, and the tests then inspect
// them directly. A separate reader checks how arrays are filled on loading.
struct Kind {
  uint16_t count = 0;
  std::vector<uint16_t> ids;
  std::vector<int32_t> values;

  bool Update(uint16_t id, int32_t v) { return SavableAPIUtils::Update(count, ids, values, id, v); }
  int32_t Get(uint16_t id, int32_t d) { return SavableAPIUtils::GetValue(count, ids, values, id, d); }
  void Delete(uint16_t id) { SavableAPIUtils::Delete(ids, values, count, id); }
};

TEST(SavableAPIUtils, GetStoresItsDefaultSoASecondDefaultIsIgnored) {
  Kind k;
  EXPECT_EQ(k.Get(5, 10), 10);
  EXPECT_EQ(k.count, 1);
  EXPECT_EQ(k.ids, (std::vector<uint16_t>{5}));
  EXPECT_EQ(k.values, (std::vector<int32_t>{10}));
  EXPECT_EQ(k.Get(5, 20), 10);
  EXPECT_EQ(k.count, 1);
}

TEST(SavableAPIUtils, DeleteOfAMiddleIdKeepsTheOthersInOrder) {
  Kind k;
  k.Update(3, 30);
  k.Update(7, 70);
  k.Update(9, 90);
  k.Delete(7);
  EXPECT_EQ(k.count, 2);
  EXPECT_EQ(k.ids, (std::vector<uint16_t>{3, 9}));
  EXPECT_EQ(k.values, (std::vector<int32_t>{30, 90}));
}

TEST(SavableAPIUtils, DeleteOfAnAbsentIdLeavesTheArraysUntouched) {
  Kind k;
  k.Update(3, 30);
  // Comparing addresses as well as contents shows that the arrays were not rebuilt or moved, which
  // equal values alone would not reveal.
  const uint16_t* ids = k.ids.data();
  const int32_t* values = k.values.data();
  k.Delete(42);
  EXPECT_EQ(k.count, 1);
  EXPECT_EQ(k.ids.data(), ids);
  EXPECT_EQ(k.values.data(), values);
  EXPECT_EQ(k.values, (std::vector<int32_t>{30}));
}

TEST(SavableAPIUtils, UpdateOfAPresentIdOverwritesInPlace) {
  Kind k;
  k.Update(3, 30);
  k.Update(7, 70);
  const int32_t* values = k.values.data();
  EXPECT_TRUE(k.Update(3, 31));
  EXPECT_EQ(k.count, 2);
  EXPECT_EQ(k.values.data(), values);
  EXPECT_EQ(k.values, (std::vector<int32_t>{31, 70}));
}

// Returns 1, 2, 3 and so on, so the values show both the order and the number of reads.
class CountingReader final : public IByteReader<int32_t> {
 public:
  int32_t Read() override { return ++reads; }
  bool IsAbleToRead() const override { return true; }
  int reads = 0;
};

TEST(SavableAPIUtils, CreateReadsExactlyCountValuesInOrder) {
  CountingReader reader;
  EXPECT_TRUE(SavableAPIUtils::Create<int32_t>(0, reader).empty());
  // A count of 0 must not touch the reader; one stray read here would make the next array start at
  // 2.
  EXPECT_EQ(reader.reads, 0);
  EXPECT_EQ(SavableAPIUtils::Create<int32_t>(3, reader), (std::vector<int32_t>{1, 2, 3}));
}

TEST(SavableAPIUtils, AFullKindRefusesANewIdAndStaysUnchanged) {
  Kind k;  // ids and values 0 to 65,534
  // This fills 65,535 entries, the most a uint16_t count can express, and leaves 65535 as the one
  // id still absent.
  for (uint32_t id = 0; id < kMaxEntriesPerKind; ++id) k.ids.push_back(uint16_t(id)), k.values.push_back(int32_t(id));
  k.count = 65535;

  platform::LogCapture log;
  EXPECT_FALSE(k.Update(65535, 1));
  EXPECT_EQ(k.Get(65535, 7), 7);  // the default is returned but cannot be stored
  // One error comes from the refused Update, the other from the Get that could not store its
  // default.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
  EXPECT_EQ(k.count, 65535);
  EXPECT_EQ(k.ids.size(), 65535u);
  EXPECT_EQ(k.values.back(), 65534);

  EXPECT_TRUE(k.Update(100, -1));  // overwriting needs no room
  EXPECT_EQ(k.values[100], -1);
}

}  // namespace
}  // namespace framework::save
