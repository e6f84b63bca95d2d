// posegame --edit and --new-level: the level editor on a level in place of
// the game, with its scripted session and the autoplay bot as the player of
// scripted tests. Built only where the editor is (not in the browser).
#pragma once

#include <memory>
#include <string>

#include "app/command_line.h"
#include "platform/core/engine.h"

namespace editor {
class LevelEditor;
class EditorScript;
}  // namespace editor

namespace app {

class EditSession {
 public:
  /// Opens `options.edit` in the editor of `engine`; null with `error` set
  /// when the level or the script cannot be read.
  static std::unique_ptr<EditSession> Open(platform::Engine& engine, const Options& options, std::string& error);

  /// A scripted session has run all its commands, or one of them failed.
  bool finished() const;
  /// The process exit code once finished: 0, or 1 after a failed command.
  int exitCode() const;

 private:
  editor::LevelEditor* editor_ = nullptr;
  editor::EditorScript* script_ = nullptr;
};

/// posegame --new-level NAME: makes the level and says where; the exit code.
int MakeNewLevel(const Options& options);

}  // namespace app
