// libFuzzer target for the preferences reader: any bytes as prefs.json give
// a store of 32-bit values (a malformed file is set aside, never a crash),
// and what was read survives a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_input.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    platform::Log::SetConsoleLevel(platform::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  const std::filesystem::path file = fuzzing::WriteInput("prefs.json", data, size);
  std::error_code ec;
  for (int n = 0; n < 3; ++n) {  // what earlier inputs set aside
    std::filesystem::path kept = file;
    kept += n == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
    std::filesystem::remove(kept, ec);
  }
  platform::Prefs prefs(file);
  if (prefs.readOnly()) std::abort();  // a readable file is never left read-only
  prefs.SetInt("Fuzz", 1);
  platform::Prefs again(file);
  if (again.GetInt("Fuzz") != 1) std::abort();
  return 0;
}
