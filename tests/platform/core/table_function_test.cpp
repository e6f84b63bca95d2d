// The type tables' callable: a lambda kept inline and one kept on the heap
// both outlive the value they were built in, as a growing vector of fields
// moves and copies them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/table_function.h"

using platform::TableFunction;

namespace {

struct Counter {
  int value = 0;
  std::string label;
};

TEST(TableFunction, AnEmptyOneTestsFalse) {
  TableFunction<int()> none;
  TableFunction<int()> null = nullptr;
  EXPECT_FALSE(none);
  EXPECT_FALSE(null);
  EXPECT_TRUE(TableFunction<int()>([] { return 1; }));
}

TEST(TableFunction, CopiesAndMovesKeepCallingTheLambdaInlineAndOnTheHeap) {
  int Counter::*member = &Counter::value;
  const std::string prefix(40, 'x');  // too long for the string's own buffer: on the heap
  std::vector<TableFunction<std::string(Counter&, int)>> table;
  {
    // A member pointer is copied as bytes; a captured string is not.
    TableFunction<std::string(Counter&, int)> inlineOne = [member](Counter& c, int add) {
      c.*member += add;
      return std::to_string(c.*member);
    };
    TableFunction<std::string(Counter&, int)> heapOne = [prefix](Counter& c, int add) {
      c.value += add;
      return prefix + std::to_string(c.value);
    };
    table.push_back(inlineOne);
    table.push_back(std::move(heapOne));
  }
  for (int i = 0; i < 20; ++i) table.push_back(table[i % 2]);  // grows: every element moves
  Counter c;
  EXPECT_EQ(table[20](c, 2), "2");
  EXPECT_EQ(table[21](c, 3), prefix + "5");
  EXPECT_EQ(table[0](c, 1), "6");
}

TEST(TableFunction, AMutableLambdaKeepsItsStateAcrossCalls) {
  int built = 0;
  TableFunction<int()> cached = [&built, value = std::make_shared<int>(0)]() mutable {
    if (*value == 0) *value = ++built;
    return *value;
  };
  const TableFunction<int()> copy = cached;
  EXPECT_EQ(cached(), 1);
  EXPECT_EQ(cached(), 1);
  EXPECT_EQ(copy(), 1);
  EXPECT_EQ(built, 1);
}

}  // namespace
