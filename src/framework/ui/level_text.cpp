/*
 * Writes the active scene's build index into the label once at scene start, and leaves the label
 * untouched when the text or the scene is absent.
 */
#include "framework/ui/level_text.h"

#include <string>

#include "platform/core/engine.h"

namespace framework::ui {

void LevelText::Reflect(platform::TypeBuilder<LevelText>& t) {
  t.Base<di::InjectedMono>();
  t.Field("_usePrefix", &LevelText::_usePrefix);
  t.Field("_text", &LevelText::_text, di::Get{});
}

void LevelText::OnSyncStart() {
  platform::Scene* scene = gameObject().scene().engine().activeScene();
  if (!_text || !scene) return;
  std::string digits = std::to_string(scene->buildIndex());
  _text->text = _usePrefix ? "LEVEL " + digits : digits;
}

}  // namespace framework::ui
