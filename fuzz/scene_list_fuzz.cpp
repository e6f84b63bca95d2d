// libFuzzer target for the scene list reader: any bytes as a scene list are
// read or refused with one error line that names the file.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "platform/core/scene_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = fuzzing::WriteInput("scenes.json", data, size);
  std::string error;
  platform::SceneList list = platform::SceneList::Load(file, error);
  fuzzing::CheckErrorLine(error, file);
  if (error.empty() == (list.size() == 0)) std::abort();  // a list, or an error
  return 0;
}
