// A save store over memory and a clock the test moves by hand.
#pragma once

#include <map>
#include <memory>

#include "framework/save/savable_api.h"
#include "framework/time/local_date_time.h"

namespace framework::time {

class MemoryOnlyFile final : public save::IFileInterface {
 public:
  void WriteBytes(const std::string&, std::span<const std::byte>) override {}
  std::vector<std::byte> ReadBytes(const std::string&) override { return {}; }
};

struct StoreAndClock {
  save::SavableAPI store{{"save"}, std::make_shared<MemoryOnlyFile>(), std::chrono::hours(1)};
  LocalDateTime now = LocalDateTime::FromDate(2024, 3, 10, 12, 0, 0);
  LocalClock clock = [this] { return now; };
};

}  // namespace framework::time
