/*
 * Fills and opens a result panel: OnSyncStart hides it at scene start, and Show later activates it
 * and writes the amount and the level number.
 */
#include "framework/ui/finish_view.h"

#include <string>

#include "framework/levels/scene_progression.h"
#include "framework/utils/string_utils.h"

namespace framework::ui {

void FinishView::Reflect(platform::TypeBuilder<FinishView>& t) {
  t.Base<di::InjectedMono>();
  t.Field("_earn", &FinishView::_earn);
  t.Field("_earnText", &FinishView::_earnText);
  t.Field("_levelText", &FinishView::_levelText);
  t.Field("_view", &FinishView::_view);
  t.Field("_onPress", &FinishView::_onPress);
  t.Method("OnCollect", &FinishView::OnCollect);
}

void FinishView::OnSyncStart() {
  if (_view) _view->SetActive(false);
}

// Without a level label or a progression the label keeps the text it had, and the panel still
// opens.
void FinishView::Show(bool showEarn, int32_t amountEarn) {
  if (_view) _view->SetActive(true);
  if (_earn) _earn->SetActive(showEarn);
  if (_earnText) _earnText->text = utils::StringUtils::ToKMB(amountEarn);
  // Read now: the player's press on this view is what raises the count.
  if (_levelText && _sceneProgression)
    _levelText->text = "Level " + std::to_string(_sceneProgression->TotalFinishedScenes());
}

}  // namespace framework::ui
