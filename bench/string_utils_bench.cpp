// Cost of the money texts on whole and single-precision amounts of each
// magnitude, and of two duration texts, which also read the global locale.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "framework/utils/string_utils.h"

namespace {

using framework::utils::StringUtils;

// Argument: the amount itself.
void ToKMBInt(benchmark::State& state) {
  auto num = int32_t(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(StringUtils::ToKMB(num));
  state.SetLabel(StringUtils::ToKMB(num));
}
BENCHMARK(ToKMBInt)->Arg(12)->Arg(-999)->Arg(1500)->Arg(-123'456)->Arg(1'234'567)->Arg(2'147'483'647);

// Argument: the decimal exponent of the amount 1.234567 x 10^n.
void ToKMBFloat(benchmark::State& state) {
  auto num = float(1.234567 * std::pow(10.0, double(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(StringUtils::ToKMB(num));
  state.SetLabel(StringUtils::ToKMB(num));
}
BENCHMARK(ToKMBFloat)->Arg(1)->Arg(3)->Arg(5)->Arg(7)->Arg(9)->Arg(12)->Arg(20)->Arg(30)->Arg(38);

void ToDateFromSecondsOneLine(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(StringUtils::ToDateFromSecondsOneLine(3725));
}
BENCHMARK(ToDateFromSecondsOneLine);

void ToDateMinutes_Format1(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(StringUtils::ToDateMinutes_Format1(125));
}
BENCHMARK(ToDateMinutes_Format1);

}  // namespace

BENCHMARK_MAIN();
