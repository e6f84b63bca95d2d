/*
 * Sets up the level editor as a system of an engine, with an optional script to drive it, and
 * makes new level files. EditSession::Open reads the script, adds and opens the editor, then adds
 * the script system, which takes the opened editor. The session keeps plain pointers to both
 * systems and deletes neither; finished and exitCode read the script through them. MakeNewLevel
 * stands apart and needs no engine.
 */
#include "app/edit_session.h"

#ifdef POSEGAME_WITH_EDITOR

#include <cstdio>

#include "app/autoplay.h"
#include "app/game_app.h"
#include "editor/editor_script.h"
#include "editor/level_editor.h"
#include "editor/new_level.h"
#include "platform/base/asset_root.h"

namespace app {

std::unique_ptr<EditSession> EditSession::Open(platform::Engine& engine, const Options& options, std::string& error) {
  auto session = std::make_unique<EditSession>();
  std::vector<editor::EditorScript::Line> lines;
  if (!options.editScript.empty())
    if (error = editor::EditorScript::Read(options.editScript, lines); !error.empty()) return nullptr;
  session->editor_ = &engine.AddSystem<editor::LevelEditor>(engine, options.edit);
  if (error = session->editor_->Open(); !error.empty()) return nullptr;
  // A scripted test is played by the bot; a person at the window plays their own.
  if (!options.editScript.empty() || options.autoplay)
    session->editor_->SetTestPlayer([&engine] {
      // Each call of the outer function makes a fresh bot, and the shared pointer keeps it alive
      // as long as the inner function or a copy of it exists.
      auto bot = std::make_shared<Autoplay>(engine);
      return [bot](std::string& failure) {
        if (bot->BeforeFrame()) return true;
        failure = bot->failure();
        return false;
      };
    });
  if (!options.editScript.empty())
    session->script_ = &engine.AddSystem<editor::EditorScript>(engine, *session->editor_, options.editScript, lines);
  return session;
}

// Without a script this stays false, so only a scripted session ends by itself.
bool EditSession::finished() const { return script_ && script_->finished(); }

int EditSession::exitCode() const { return script_ && !script_->failure().empty() ? 1 : 0; }

int MakeNewLevel(const Options& options) {
  std::string error;
  std::filesystem::path assets = platform::FindAssetRoot(error);
  if (assets.empty()) {
    std::fprintf(stderr, "posegame: %s\n", error.c_str());
    return 1;
  }
  std::filesystem::path list = options.sceneList.empty() ? assets / "scenes" / "scenes.json" : options.sceneList;
  if (error = editor::NewLevel(list, assets / "templates" / "level.json", options.newLevel); !error.empty()) {
    std::fprintf(stderr, "posegame: %s\n", error.c_str());
    return 1;
  }
  std::printf("made %s and appended it to %s\n", (list.parent_path() / (options.newLevel + ".json")).string().c_str(),
              list.string().c_str());
  return 0;
}

}  // namespace app

#endif
