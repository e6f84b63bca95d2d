#include "app/command_line.h"

#include <cmath>

#include "platform/base/number_chars.h"

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = platform::FromChars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string UsageText() {
  return "usage: posegame [options]\n"
         "\n"
         "Plays the pose game in a window; without a display use --headless.\n"
         "\n"
         "options:\n"
         "  --help                 show this text and exit\n"
         "  --headless             no window: frames render to an offscreen surface\n"
         "  --autoplay             a bot plays with the pointer as a person would\n"
         "  --levels N             stop after N completed levels\n"
         "  --frames N             stop after N frames\n"
         "  --fixed-dt SECONDS     advance every frame by exactly SECONDS (deterministic runs)\n"
         "  --seed N               seed of the random numbers (deterministic runs)\n"
         "  --data-dir DIR         where preferences, saves and events.jsonl live\n"
         "                         (default: the per-user data folder)\n"
         "  --scene-list FILE      play another scene list (level design, tests)\n"
         "  --screenshot-dir DIR   write PNG screenshots at the key moments of each level\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = "option " + a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--data-dir" || a == "--scene-list" || a == "--screenshot-dir") {
      const std::string* v = value(a == "--scene-list" ? "a file" : "a folder");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "option " + a + " needs a non-empty path";
        return std::nullopt;
      }
      (a == "--data-dir" ? o.dataDir : a == "--scene-list" ? o.sceneList : o.screenshotDir) = *v;
    } else if (a == "--frames" || a == "--levels") {
      const std::string* v = value("a positive whole number");
      if (!v) return std::nullopt;
      int64_t n = 0;
      if (!ParseNumber(*v, n) || n <= 0 || (a == "--levels" && n > 1000000)) {
        error = "option " + a + " needs a positive whole number, got '" + *v + "'";
        return std::nullopt;
      }
      if (a == "--frames") o.frames = n;
      else o.levels = int(n);
    } else if (a == "--fixed-dt") {
      const std::string* v = value("a duration in seconds");
      if (!v) return std::nullopt;
      float dt = 0;
      if (!ParseNumber(*v, dt) || !std::isfinite(dt) || dt <= 0 || dt > 1) {
        error = "option --fixed-dt needs seconds between 0 and 1, got '" + *v + "'";
        return std::nullopt;
      }
      o.fixedDt = dt;
    } else if (a == "--seed") {
      const std::string* v = value("a whole number");
      if (!v) return std::nullopt;
      uint64_t seed = 0;
      if (!ParseNumber(*v, seed)) {
        error = "option --seed needs a whole number, got '" + *v + "'";
        return std::nullopt;
      }
      o.seed = seed;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
