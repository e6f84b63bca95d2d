// Mipmap levels built on the CPU: the box filter GL's own builder uses.
#include "platform/render/texture.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(HalfSize, EachTexelIsTheRoundedMeanOfTheBlockAboveIt) {
  // 4x2 RGBA: two 2x2 blocks.
  const std::vector<std::uint8_t> pixels = {
      0, 0, 0, 0, 255, 255, 255, 255, 10, 20, 30, 40, 10, 20, 30, 40,
      0, 0, 0, 0, 255, 255, 255, 255, 10, 20, 30, 41, 10, 20, 30, 41,
  };
  const MipLevel half = HalfSize(pixels.data(), 4, 2, 4);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.pixels, (std::vector<std::uint8_t>{128, 128, 128, 128, 10, 20, 30, 41}));
}

TEST(HalfSize, AnOddSideLeavesOutItsLastTexelAndOneTexelStaysOne) {
  const std::vector<std::uint8_t> row = {0, 100, 200};  // 3x1, one channel
  const MipLevel half = HalfSize(row.data(), 3, 1, 1);
  EXPECT_EQ(half.width, 1);
  EXPECT_EQ(half.height, 1);
  EXPECT_EQ(half.pixels, std::vector<std::uint8_t>{50});
  const std::vector<std::uint8_t> one = {7};
  EXPECT_EQ(HalfSize(one.data(), 1, 1, 1).pixels, std::vector<std::uint8_t>{7});
}

}  // namespace
}  // namespace platform
