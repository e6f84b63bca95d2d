// Encoding and decoding whole save files, and the store's per-change cost, for
// stores of 10, 1,000 and 65,535 int entries.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/save/savable_api.h"
#include "framework/save/save_file_format.h"

namespace {

using framework::save::DataSource;

DataSource Ints(int64_t n) {
  DataSource d;
  for (int64_t i = 0; i < n; ++i) {
    d.IntIds.push_back(uint16_t(i));
    d.Ints.push_back(int32_t(i * 7919));
  }
  d.CountInts = uint16_t(n);
  return d;
}

void Encode(benchmark::State& state) {
  DataSource d = Ints(state.range(0));
  size_t bytes = 0;
  for (auto _ : state) {
    auto image = framework::save::EncodeSaveFile(d);
    bytes = image.size();
    benchmark::DoNotOptimize(image.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * bytes));
  state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(Encode)->Arg(10)->Arg(1000)->Arg(65535);

void Decode(benchmark::State& state) {
  auto image = framework::save::EncodeSaveFile(Ints(state.range(0)));
  for (auto _ : state) {
    DataSource d = framework::save::DecodeSaveFile(image);
    benchmark::DoNotOptimize(d.Ints.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * image.size()));
}
BENCHMARK(Decode)->Arg(10)->Arg(1000)->Arg(65535);

class NoFile final : public framework::save::IFileInterface {
 public:
  void WriteBytes(const std::string&, std::span<const std::byte>) override {}
  std::vector<std::byte> ReadBytes(const std::string&) override { return image; }
  std::vector<std::byte> image;
};

// The copy the worker takes under the store's lock on every write.
void StoreCopy(benchmark::State& state) {
  auto file = std::make_shared<NoFile>();
  file->image = framework::save::EncodeSaveFile(Ints(state.range(0)));
  framework::save::SavableAPI store({"bench"}, file, std::chrono::hours(1));
  for (auto _ : state) {
    DataSource d = store.DataSource();
    benchmark::DoNotOptimize(d.Ints.data());
  }
}
BENCHMARK(StoreCopy)->Arg(10)->Arg(1000)->Arg(65535);

// Overwriting the last id: the linear scan of one kind.
void StoreOverwrite(benchmark::State& state) {
  auto file = std::make_shared<NoFile>();
  file->image = framework::save::EncodeSaveFile(Ints(state.range(0)));
  framework::save::SavableAPI store({"bench"}, file, std::chrono::hours(1));
  uint16_t last = uint16_t(state.range(0) - 1);
  int32_t v = 0;
  for (auto _ : state) store.SaveInt(last, ++v);
}
BENCHMARK(StoreOverwrite)->Arg(10)->Arg(1000)->Arg(65535);

}  // namespace

BENCHMARK_MAIN();
