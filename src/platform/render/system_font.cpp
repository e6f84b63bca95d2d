// The text font on the desktop: DejaVu from the system, through fontconfig.
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/base/atomic_file.h"
#include "platform/render/font.h"

namespace platform {

namespace {

/// Fontconfig, opened on its first question instead of linked: linked, it and
/// the six libraries it needs (freetype, expat, libpng, zlib, brotli) would be
/// loaded and relocated before main, on the way to the first frame, for one
/// question that start-up asks on another thread. Null when it is not
/// installed; the font is then looked for without it.
struct Fontconfig {
  decltype(&FcInit) init;
  decltype(&FcNameParse) nameParse;
  decltype(&FcPatternAddInteger) patternAddInteger;
  decltype(&FcConfigSubstitute) configSubstitute;
  decltype(&FcDefaultSubstitute) defaultSubstitute;
  decltype(&FcFontMatch) fontMatch;
  decltype(&FcPatternGetString) patternGetString;
  decltype(&FcPatternGetInteger) patternGetInteger;
  decltype(&FcPatternDestroy) patternDestroy;

  static const Fontconfig* Open() {
    static const std::optional<Fontconfig> library = []() -> std::optional<Fontconfig> {
      // Never closed: fontconfig keeps its configuration for the process.
      void* handle = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
      if (!handle) return std::nullopt;
      bool complete = true;
      const auto symbol = [&]<class Function>(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(handle, name));
        complete = complete && function;
      };
      Fontconfig fc{};
      symbol(fc.init, "FcInit");
      symbol(fc.nameParse, "FcNameParse");
      symbol(fc.patternAddInteger, "FcPatternAddInteger");
      symbol(fc.configSubstitute, "FcConfigSubstitute");
      symbol(fc.defaultSubstitute, "FcDefaultSubstitute");
      symbol(fc.fontMatch, "FcFontMatch");
      symbol(fc.patternGetString, "FcPatternGetString");
      symbol(fc.patternGetInteger, "FcPatternGetInteger");
      symbol(fc.patternDestroy, "FcPatternDestroy");
      if (!complete) return std::nullopt;
      return fc;
    }();
    return library ? &*library : nullptr;
  }
};

/// Fontconfig's choice for DejaVu Sans, or the family the system's settings
/// put in its place, when that is a TrueType file stb_truetype can read.
std::optional<std::filesystem::path> AskFontconfig(bool bold) {
  const Fontconfig* fc = Fontconfig::Open();
  if (!fc || !fc->init()) return std::nullopt;
  FcPattern* pattern = fc->nameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
  if (!pattern) return std::nullopt;
  fc->patternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  fc->patternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  fc->configSubstitute(nullptr, pattern, FcMatchPattern);
  fc->defaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc->fontMatch(nullptr, pattern, &result);
  fc->patternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<std::filesystem::path> path;
  FcChar8* file = nullptr;
  FcChar8* format = nullptr;
  int index = 0;
  if (fc->patternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      fc->patternGetString(match, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
      std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0 &&
      (fc->patternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch || index == 0)) {
    path = reinterpret_cast<const char*>(file);
  }
  fc->patternDestroy(match);
  std::error_code ec;
  if (path && !std::filesystem::is_regular_file(*path, ec)) path.reset();
  return path;
}

/// Fontconfig's matches as a file keeps them between runs: the regular
/// font's path on the first line, the bold one's on the second, an empty line
/// for no match.
struct Remembered {
  std::filesystem::path file;
  std::optional<std::filesystem::path> matches[2];
  bool used = false;  // a match of this run came from the file

  void Read() {
    matches[0].reset();
    matches[1].reset();
    used = false;
    std::ifstream in(file);
    std::string line;
    for (int bold = 0; bold < 2 && std::getline(in, line); ++bold)
      if (!line.empty()) matches[bold] = line;
  }
  void Write() const {
    if (file.empty()) return;
    // A first run asks before its start has made the data folder.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string text;
    for (const auto& match : matches) text += (match ? match->string() : std::string()) + '\n';
    // Not kept is only asked again next time.
    WriteFileAtomically(file, text);
  }
};

/// Whether `path` is a regular file that opens as a TrueType font does: a
/// remembered line that names anything else (the file edited, or damaged)
/// is asked of fontconfig again instead of failing the start.
bool LooksLikeTrueType(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  char tag[4] = {};
  if (!in.read(tag, sizeof tag)) return false;
  return std::memcmp(tag, "\0\1\0\0", 4) == 0 || std::memcmp(tag, "true", 4) == 0;
}

std::mutex matchMutex;
Remembered remembered;
std::optional<std::filesystem::path> answers[2];
bool asked[2] = {false, false};

/// AskFontconfig's answer, asked once per process: the first question reads
/// the system's whole font configuration, some milliseconds at start-up.
/// A remembered match whose font file is there is taken instead.
std::optional<std::filesystem::path> FontconfigMatch(bool bold) {
  std::lock_guard lock(matchMutex);
  std::error_code ec;
  if (!asked[bold]) {
    if (remembered.matches[bold] && LooksLikeTrueType(*remembered.matches[bold])) {
      answers[bold] = remembered.matches[bold];
      remembered.used = true;
    } else {
      answers[bold] = AskFontconfig(bold);
      if (answers[bold] && answers[bold] != remembered.matches[bold]) {
        remembered.matches[bold] = answers[bold];
        remembered.Write();
      }
    }
    asked[bold] = true;
  }
  if (answers[bold] && !std::filesystem::is_regular_file(*answers[bold], ec)) return std::nullopt;
  return answers[bold];
}

}  // namespace

void RememberFontMatchesIn(std::filesystem::path file) {
  std::lock_guard lock(matchMutex);
  remembered.file = std::move(file);
  remembered.Read();
  // Looked for again: from the file's matches, or by asking fontconfig.
  for (int bold = 0; bold < 2; ++bold) {
    answers[bold].reset();
    asked[bold] = false;
  }
}

void RefreshRememberedFontMatches() {
  std::optional<std::filesystem::path> fresh[2];
  {
    std::lock_guard lock(matchMutex);
    if (!remembered.used) return;  // fontconfig's answers are in the file
    remembered.used = false;
  }
  // Outside the lock: the first question takes milliseconds.
  for (int bold = 0; bold < 2; ++bold) fresh[bold] = AskFontconfig(bold != 0);
  std::lock_guard lock(matchMutex);
  if (fresh[0] == remembered.matches[0] && fresh[1] == remembered.matches[1]) return;
  remembered.matches[0] = fresh[0];
  remembered.matches[1] = fresh[1];
  remembered.Write();
}

std::optional<std::filesystem::path> FindSystemFont(bool bold, std::string* missing) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::error_code ec;
  const char* dir = std::getenv("POSEGAME_FONT_DIR");
  if (dir && *dir && std::filesystem::is_regular_file(std::filesystem::path(dir) / file, ec))
    return std::filesystem::path(dir) / file;
  if (auto match = FontconfigMatch(bold)) return match;
  // Without fontconfig's help: the DejaVu package's folders on Debian and
  // other distributions, then anywhere under the font roots.
  const std::vector<std::filesystem::path> roots = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                                                    "/usr/share/fonts/dejavu"};
  for (const auto& root : roots) {
    if (std::filesystem::is_regular_file(root / file, ec)) return root / file;
  }
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied,
                                                     ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->path().filename() == file) return it->path();
    }
    ec.clear();
  }
  if (missing) {
    *missing = std::string("no ") + (bold ? "bold" : "regular") +
               " font for the text: fontconfig has no TrueType match for DejaVu Sans and " + file +
               " is nowhere under /usr/share/fonts or /usr/local/share/fonts" +
               (dir && *dir ? std::string(" nor in ") + dir + " (POSEGAME_FONT_DIR)" : std::string()) +
               "; install the package fonts-dejavu-core or set POSEGAME_FONT_DIR to a folder that holds " + file;
  }
  return std::nullopt;
}

}  // namespace platform
