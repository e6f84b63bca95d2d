// Money texts (both ToKMB overloads) and duration texts: the worked tables,
// the row edges, the forms chosen for amounts that do not fit their row,
// out-of-range durations, and a decimal-comma locale.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utils/string_utils.h"
#include "number_locale.h"

using framework::utils::StringUtils;

namespace {

template <class N>
struct Case {
  N num;
  const char* text;
};

template <class N>
void ExpectToKMB(const std::vector<Case<N>>& cases) {
  for (const auto& c : cases) EXPECT_EQ(StringUtils::ToKMB(c.num), c.text) << "num = " << c.num;
}

const std::vector<Case<int32_t>> kIntExamples = {
    {0, "$0"},
    {999, "$999"},
    {-999, "$-999"},
    {1000, "$1,0K"},
    {-1000, "-$1,0K"},
    {1500, "$1,5K"},
    {1999, "$1,9K"},
    {12'345, "$12,3K"},
    {999'999, "$999,9K"},
    {1'000'000, "$1,0M"},
    {1'234'567, "$1,2M"},
    {999'999'999, "$999,9M"},
    {1'000'000'000, "$1.0B"},
    {1'250'000'000, "$1.3B"},
    {2'147'483'647, "$2.1B"},
    {-1'500'000'000, "-$1.5B"},
    {-5, "$-5"},
    {std::numeric_limits<int32_t>::min(), "-$2.1B"},
};

const std::vector<Case<float>> kFloatExamples = {
    {12.7f, "$12"},          {-0.5f, "$-1"},
    {999.0f, "$999"},        {-999.0f, "$-999"},
    {1000.0f, "$1,0K"},      {1500.0f, "$1,5K"},
    {1999.6f, "$2,0K"},      {999'999.0f, "$999,9K"},
    {1'000'000.0f, "$1,0M"}, {1.5e9f, "$1.5B"},
    {-1.5e9f, "-$1.5B"},     {1'049'999'936.0f, "$1.1B"},  // 7 significant digits first: 1.05e9
    {1e10f, "$10.0B"},       {1e11f, "$100.0B"},           // equal to the T threshold: still B
    {2e11f, "$0.2T"},        {1e12f, "$1.0T"},
    {5e15f, "$5.0Q"},        {std::numeric_limits<float>::max(), "$340.3W"},
};

TEST(StringUtilsToKMB, IntegerAmountsFollowTheTableOfForms) { ExpectToKMB(kIntExamples); }

TEST(StringUtilsToKMB, FloatAmountsFollowTheTableOfForms) { ExpectToKMB(kFloatExamples); }

TEST(StringUtilsToKMB, EachLetterAboveBillionsStartsAtATenthOfItsUnit) {
  ExpectToKMB<float>({{2e14f, "$0.2Q"},
                      {2e17f, "$0.2P"},
                      {2e20f, "$0.2A"},
                      {2e23f, "$0.2L"},
                      {2e26f, "$0.2Z"},
                      {2e29f, "$0.2Y"},
                      {2e32f, "$0.2E"},
                      {2e35f, "$0.2W"},
                      {-2e35f, "-$0.2W"}});
}

// The K and M forms cut the currency text of a whole amount of at least a
// thousand (a million). Amounts reaching them in another shape are written in
// the form their rounded whole amount belongs to, and negatives like the B form.
TEST(StringUtilsToKMB, AmountsThatDoNotFitTheirRowTakeTheFormOfTheirWholeAmount) {
  ExpectToKMB<float>({
      {999.3f, "$999"},  // rounds down to 999: the plain form, not "$9K"
      {-999.3f, "$-999"},
      {999.5f, "$1,0K"},        // rounds up to 1,000
      {999'999.4f, "$999,9K"},  // rounds down to 999,999: the K form, not "$9M"
      {999'999.5f, "$1,0M"},
      {1e9f, "$1.0B"},  // not above the B threshold, but a whole billion
      {-1e9f, "-$1.0B"},
      {-1500.0f, "-$1,5K"},  // not the currency form's "($1,5K"
      {-1'234'567.0f, "-$1,2M"},
  });
  ExpectToKMB<int32_t>({{-1500, "-$1,5K"}, {-999'999, "-$999,9K"}, {-1'000'000, "-$1,0M"}, {-999'999'999, "-$999,9M"}});
}

TEST(StringUtilsToKMB, FloatsThatAreNoAmountStillGetAText) {
  EXPECT_EQ(StringUtils::ToKMB(std::numeric_limits<float>::quiet_NaN()), "$NaN");
  EXPECT_EQ(StringUtils::ToKMB(std::numeric_limits<float>::infinity()), "$Infinity");
  EXPECT_EQ(StringUtils::ToKMB(-std::numeric_limits<float>::infinity()), "-$Infinity");
  EXPECT_EQ(StringUtils::ToKMB(-0.0f), "$0");
}

TEST(StringUtilsDurations, ClockTextsOfOneHourTwoMinutesFiveSeconds) {
  EXPECT_EQ(StringUtils::ToDateFromSecondsOneLine(3725), "01:02");
  EXPECT_EQ(StringUtils::ToDateHourMinutes_Format1(3725), "01H:02m");
  EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(3725), "01:02:05");
  EXPECT_EQ(StringUtils::ToDateFromSecondsTwoLines(3725), "01 Hours \n 02 Minutes");
}

TEST(StringUtilsDurations, DaysAreDroppedMillisecondsRoundAndNegativesKeepTheirSign) {
  EXPECT_EQ(StringUtils::ToDateFromSecondsOneLine(90'000), "01:00");    // 25 hours
  EXPECT_EQ(StringUtils::ToDateFromSecondsOneLine(59.9996f), "00:01");  // 60.000 s
  EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(59.9994f), "00:00:59");
  EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(-3725), "-01:-02:-05");
  EXPECT_EQ(StringUtils::ToDateHourMinutes_Format1(-30), "00H:00m");
}

TEST(StringUtilsDurations, TotalMinutes) {
  const std::vector<Case<float>> cases = {
      {0, "0 minutes"},
      {30, "1 minute"},
      {0.0005f, "1 minute"},  // one millisecond
      {60, "1 minutes"},
      {90, "1.5 minutes"},
      {125, "2.08333333333333 minutes"},
      {-30, "-0.5 minutes"},
      {-0.0005f, "-1.66666666666667E-05 minutes"},
      {1e6f, "16666.6666666667 minutes"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::ToDateMinutes_Format1(c.num), c.text) << "num = " << c.num;
}

TEST(StringUtilsDurations, NaNIsAnArgumentErrorAndSpansBeyondTheTickRangeOverflow) {
  using Fn = std::string (*)(float);
  for (Fn fn : {&StringUtils::ToDateFromSecondsOneLine, &StringUtils::ToDateHourMinutes_Format1,
                &StringUtils::ToDateMinutes_Format1, &StringUtils::ToDateFromSecondsOneLineWithSeconds,
                &StringUtils::ToDateFromSecondsTwoLines}) {
    EXPECT_THROW(fn(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
    for (float tooLong : {9.3e11f, -9.3e11f, std::numeric_limits<float>::infinity()})
      EXPECT_THROW(fn(tooLong), std::overflow_error) << tooLong;
    EXPECT_NO_THROW(fn(9.2e11f));
    EXPECT_NO_THROW(fn(-9.2e11f));
  }
}

TEST(StringUtilsLocale, DurationsUseTheLocalesSymbolsWhileMoneyTextsStayTheSame) {
  utils_test::ScopedNumberLocale comma;
  EXPECT_EQ(StringUtils::ToDateMinutes_Format1(90), "1,5 minutes");
  EXPECT_EQ(StringUtils::ToDateMinutes_Format1(1e6f), "16666,6666666667 minutes");  // never grouped
  EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(3725), "01:02:05");
  ExpectToKMB(kIntExamples);
  ExpectToKMB(kFloatExamples);
}

TEST(StringUtilsLocale, NegativeDurationsUseTheLocalesMinusSign) {
  utils_test::ScopedNumberLocale tilde(/*tildeMinus=*/true);
  EXPECT_EQ(StringUtils::ToDateMinutes_Format1(-30), "~0,5 minutes");
  EXPECT_EQ(StringUtils::ToDateFromSecondsOneLine(-3725), "~01:~02");
  EXPECT_EQ(StringUtils::ToKMB(-1500), "-$1,5K");
}

}  // namespace
