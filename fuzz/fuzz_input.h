// What the file-reading fuzz targets share: each input is written to a file
// in one scratch folder and read back through the real reader, so the whole
// path (read limits, JSON errors, checks) is what runs.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzing {

/// A scratch folder of this process, made on first use and removed at exit.
inline const std::filesystem::path& ScratchFolder() {
  struct Folder {
    Folder() {
      std::string name = (std::filesystem::temp_directory_path() / "posegame-fuzz-XXXXXX").string();
      if (!::mkdtemp(name.data())) std::abort();
      path = name;
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
  };
  static const Folder folder;
  return folder.path;
}

/// Writes the input as `name` (a path inside the scratch folder) and returns
/// its path.
inline std::filesystem::path WriteInput(const char* name, const uint8_t* data, size_t size) {
  std::filesystem::path file = ScratchFolder() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  return file;
}

/// Every error line keeps the contract: one line that names the file.
inline void CheckErrorLine(const std::string& error, const std::filesystem::path& file) {
  if (error.empty()) return;
  const bool oneLine = error.find('\n') == std::string::npos;
  const bool namesFile = error.find(file.filename().string()) != std::string::npos ||
                         error.find(ScratchFolder().string()) != std::string::npos;
  if (oneLine && namesFile) return;
  std::fprintf(stderr, "error line breaks the contract: %s\n", error.c_str());
  std::abort();
}

}  // namespace fuzzing
