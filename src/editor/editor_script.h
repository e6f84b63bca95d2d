// A scripted editor session: the commands a designer would give, one per
// line, run frame by frame on a LevelEditor, so that a level can be made
// (and made again) without a person at the screen. Lines:
//   # a comment
//   drag HANDLE X Y        drags the handle with the pointer to world (X, Y)
//   select HANDLE
//   fixed HANDLE on|off
//   background N           colour N (1 = first) of the palette
//   zone-size RADIUS
//   target | start | align | test | save | undo
//   press KEY              a shortcut key: a letter, left or right
//   screenshot FILE.png    a picture of the next frame, beside the script
// A command that fails (a refused save, a failed test, an unknown handle)
// stops the session with one line naming the script line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "editor/level_editor.h"

namespace editor {

class EditorScript : public platform::EngineSystem {
 public:
  struct Line {
    int number = 0;
    std::vector<std::string> words;
  };
  /// Reads and checks a script; empty or one line naming the file, the
  /// line and the problem.
  static std::string Read(const std::filesystem::path& file, std::vector<Line>& lines);

  EditorScript(platform::Engine& engine, LevelEditor& editor, std::filesystem::path file, std::vector<Line> lines);

  bool finished() const { return finished_; }
  /// Empty while all went well.
  const std::string& failure() const { return failure_; }

  void FrameStart() override;

  /// Frames of one drag, pointer moves included.
  static constexpr int kDragSteps = 12;

 private:
  /// Runs the line; false when it must wait for frames to pass.
  void Begin(const Line& line);
  void Fail(const std::string& why);

  platform::Engine& engine_;
  LevelEditor& editor_;
  std::filesystem::path file_;
  std::vector<Line> lines_;
  size_t next_ = 0;
  bool finished_ = false;
  std::string failure_;
  // A drag or key press in progress: the input events still to come, one per frame.
  std::vector<platform::InputEvent> pending_;
  int settle_ = 0;
  bool waitingForTest_ = false;
};

}  // namespace editor
