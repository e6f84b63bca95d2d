// Encoding and decoding whole save files, and the store's per-change cost, for
// stores of 10, 1,000 and 65,535 int entries. Bytes per second count the
// payload (the count, ids and values: 2 + 6 bytes an entry), not the file's
// padding; each encode and decode is timed against nlohmann-json writing
// and reading the same ids and values, inside the same benchmark
// ("x_json": the ratio of the medians, below 1 when the save file is faster).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "common/frame_cost.h"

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

int64_t PayloadBytes(const DataSource& d) { return int64_t(sizeof d.CountInts + d.IntIds.size() * 6); }

nlohmann::json AsJson(const DataSource& d) { return {{"ints", {{"ids", d.IntIds}, {"values", d.Ints}}}}; }

void Encode(benchmark::State& state) {
  DataSource d = Ints(state.range(0));
  size_t bytes = 0;
  bench::FrameTimes ours, json;
  const auto encode = [&] {
    auto image = framework::save::EncodeSaveFile(d);
    bytes = image.size();
    benchmark::DoNotOptimize(image.data());
  };
  size_t jsonBytes = 0;
  const auto dump = [&] {
    std::string text = AsJson(d).dump();
    jsonBytes = text.size();
    benchmark::DoNotOptimize(text.data());
  };
  for (auto _ : state) ours.Time(encode);
  json.TimeRepeatedly(dump, state.iterations());
  state.SetBytesProcessed(state.iterations() * PayloadBytes(d));
  state.counters["payload_bytes"] = double(PayloadBytes(d));
  state.counters["file_bytes"] = double(bytes);
  state.counters["json_bytes"] = double(jsonBytes);
  state.counters["ours_us"] = ours.MedianNs() / 1000;
  state.counters["json_us"] = json.MedianNs() / 1000;
  state.counters["x_json"] = ours.MedianNs() / json.MedianNs();
}
BENCHMARK(Encode)->Arg(10)->Arg(1000)->Arg(65535);

void Decode(benchmark::State& state) {
  const DataSource source = Ints(state.range(0));
  auto image = framework::save::EncodeSaveFile(source);
  const std::string text = AsJson(source).dump();
  bench::FrameTimes ours, json;
  const auto decode = [&] {
    DataSource d = framework::save::DecodeSaveFile(image);
    benchmark::DoNotOptimize(d.Ints.data());
  };
  const auto parse = [&] {
    const nlohmann::json j = nlohmann::json::parse(text);
    DataSource d;
    d.IntIds = j["ints"]["ids"].get<std::vector<uint16_t>>();
    d.Ints = j["ints"]["values"].get<std::vector<int32_t>>();
    d.CountInts = uint16_t(d.Ints.size());
    benchmark::DoNotOptimize(d.Ints.data());
  };
  for (auto _ : state) ours.Time(decode);
  json.TimeRepeatedly(parse, state.iterations());
  state.SetBytesProcessed(state.iterations() * PayloadBytes(source));
  state.counters["ours_us"] = ours.MedianNs() / 1000;
  state.counters["json_us"] = json.MedianNs() / 1000;
  state.counters["x_json"] = ours.MedianNs() / json.MedianNs();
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
