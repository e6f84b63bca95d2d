/*
 * Checks an editor script's text, then plays it on the level editor step by step as frames pass.
 * Read turns the text into lines whose commands, argument counts, numbers and key names are
 * already checked, and Begin converts the words relying on that. Drags and key presses become
 * queued input events, while the other commands call the editor or ask for a screenshot directly.
 * FrameStart empties the queue, lets frames settle and waits for a busy editor before it begins
 * the next line; the first failure ends the session.
 */
#include "editor/editor_script.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "editor/screenshot.h"
#include "platform/base/log.h"
#include "platform/core/camera.h"

namespace editor {
namespace {

// Frames after a drag or a key before the next line, so that the release
// and the command it triggers have been seen.
constexpr int kSettleFrames = 2;

// The whole text must be the number: "12px" leaves characters over and is refused.
bool Number(const std::string& text, float& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Arguments after the command word, so Read expects one word more: `drag` needs 4 words in all.
const std::map<std::string, size_t>& Arity() {
  static const std::map<std::string, size_t> arity{
      {"drag", 3},  {"select", 1}, {"fixed", 2}, {"background", 1}, {"zone-size", 1}, {"target", 0},     {"start", 0},
      {"align", 0}, {"test", 0},   {"save", 0},  {"undo", 0},       {"press", 1},     {"screenshot", 1},
  };
  return arity;
}

// Letters count up from Key::A whatever their case: "c" or "C" is A + 2. This relies on the letter
// keys having consecutive values.
std::optional<platform::Key> KeyNamed(const std::string& name) {
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
    return platform::Key(int(platform::Key::A) + (std::tolower(static_cast<unsigned char>(name[0])) - 'a'));
  if (name == "left") return platform::Key::Left;
  if (name == "right") return platform::Key::Right;
  if (name == "escape") return platform::Key::Escape;
  return std::nullopt;
}

}  // namespace

std::string EditorScript::Read(const std::filesystem::path& file, std::vector<Line>& lines) {
  std::ifstream in(file);
  if (!in) return file.string() + ": cannot open the editor script";
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    // Cut before the words are split, so a comment may follow a command; a line left empty is
    // skipped but still counted in `number`.
    if (auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
    std::istringstream words(text);
    Line line{number, {}};
    for (std::string w; words >> w;) line.words.push_back(w);
    if (line.words.empty()) continue;
    std::string where = file.string() + ":" + std::to_string(number) + ": ";
    auto arity = Arity().find(line.words[0]);
    if (arity == Arity().end()) return where + "unknown command '" + line.words[0] + "'";
    if (line.words.size() != arity->second + 1)
      return where + "'" + line.words[0] + "' takes " + std::to_string(arity->second) + " arguments";
    float x = 0;
    const std::string& cmd = line.words[0];
    if ((cmd == "drag" && (!Number(line.words[2], x) || !Number(line.words[3], x))) ||
        ((cmd == "background" || cmd == "zone-size") && (!Number(line.words[1], x) || x <= 0)))
      return where + "'" + cmd + "' needs numbers, got '" + text + "'";
    if (cmd == "fixed" && line.words[2] != "on" && line.words[2] != "off") return where + "'fixed' takes on or off";
    if (cmd == "press" && !KeyNamed(line.words[1])) return where + "unknown key '" + line.words[1] + "'";
    lines.push_back(std::move(line));
  }
  return {};
}

EditorScript::EditorScript(platform::Engine& engine, LevelEditor& editor, std::filesystem::path file,
                           std::vector<Line> lines)
    : engine_(engine), editor_(editor), file_(std::move(file)), lines_(std::move(lines)) {}

void EditorScript::Fail(const std::string& why) {
  // FrameStart moved next_ past this line when it began it, so the line to name is one back, also
  // when a test fails many frames later.
  const Line& line = lines_[next_ - 1];
  failure_ = file_.string() + ":" + std::to_string(line.number) + ": " + line.words[0] + ": " + why;
  platform::Log::Error(failure_);
  finished_ = true;
}

void EditorScript::Begin(const Line& line) {
  const std::vector<std::string>& w = line.words;
  const std::string& cmd = w[0];
  if (cmd == "drag" || cmd == "select" || cmd == "fixed")
    if (!editor_.Select(w[1])) return Fail("the level has no handle '" + w[1] + "'");
  if (cmd == "drag") {
    platform::Camera* camera = platform::Camera::Main();
    std::optional<platform::Vec3> handle = editor_.HandleOf(w[1]);
    if (!camera || !handle) return Fail("nothing to drag with");
    // The target keeps the handle's depth, since the script gives only X and Y; both ends are then
    // turned into screen points for the pointer.
    platform::Vec3 to{std::stof(w[2]), std::stof(w[3]), handle->z};
    platform::Vec2 from(camera->WorldToScreenPoint(*handle)), at(camera->WorldToScreenPoint(to));
    pending_.push_back({platform::InputEvent::Type::PointerDown, from});
    // Equal steps along a straight line on the screen: with 12 steps, i = 3 is a quarter of the
    // way and i = 12 is the target itself.
    for (int i = 1; i <= kDragSteps; ++i)
      pending_.push_back({platform::InputEvent::Type::PointerMove, from + (at - from) * (float(i) / kDragSteps)});
    // One frame held on the spot, so the last move lands before the release.
    pending_.push_back({platform::InputEvent::Type::PointerMove, at});
    pending_.push_back({platform::InputEvent::Type::PointerUp, at});
  } else if (cmd == "press") {
    platform::Key key = *KeyNamed(w[1]);
    pending_.push_back({platform::InputEvent::Type::KeyDown, {}, key});
    pending_.push_back({platform::InputEvent::Type::KeyUp, {}, key});
  } else if (cmd == "screenshot") {
    if (!RequestScreenshot(engine_, file_.parent_path() / w[1])) return Fail("nothing is drawn without a window");
  } else if (cmd == "fixed") {
    editor_.SetFixed(w[2] == "on");
  } else if (cmd == "background") {
    // Scripts count colours from 1, the palette from 0: `background 3` picks index 2.
    editor_.SetBackground(size_t(std::stoi(w[1]) - 1));
  } else if (cmd == "zone-size") {
    editor_.SetZoneSize(std::stof(w[1]));
  } else if (cmd != "select") {
    static const std::map<std::string, Command> commands{{"target", Command::SetTarget}, {"start", Command::SetStart},
                                                         {"align", Command::Align},      {"test", Command::Test},
                                                         {"save", Command::Save},        {"undo", Command::Undo}};
    editor_.Run(commands.at(cmd));
    waitingForTest_ = cmd == "test";
  }
  // A test's outcome is not known yet, so its check is left to FrameStart, once the editor is no
  // longer busy.
  if (editor_.lastCommandFailed() && !waitingForTest_) return Fail(editor_.status());
  settle_ = kSettleFrames;
}

// Each early return uses up the frame: a drag's 15 events (down, 12 moves, hold, up) take 15
// frames, then 2 settling frames pass before the next line can begin.
void EditorScript::FrameStart() {
  if (finished_) return;
  if (!pending_.empty()) {
    platform::InputSystem::Of(engine_).Push(pending_.front());
    pending_.erase(pending_.begin());
    return;
  }
  if (settle_ > 0) {
    --settle_;
    return;
  }
  if (editor_.busy()) return;
  if (waitingForTest_) {
    waitingForTest_ = false;
    if (editor_.lastCommandFailed()) return Fail(editor_.status());
  }
  if (next_ == lines_.size()) {
    finished_ = true;
    return;
  }
  Begin(lines_[next_++]);
}

}  // namespace editor
