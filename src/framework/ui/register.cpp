/*
 * Registers the UI component types as one set, with StartMenu as the marker that the set is
 * already there.
 */
#include "framework/ui/register.h"

#include "framework/ui/click_tutoral_ui.h"
#include "framework/ui/finish_level_handler.h"
#include "framework/ui/finish_view.h"
#include "framework/ui/level_text.h"
#include "framework/ui/money_system.h"
#include "framework/ui/money_text.h"
#include "framework/ui/money_view.h"
#include "framework/ui/settings_handler.h"
#include "framework/ui/start_menu.h"
#include "framework/ui/ui_progress_view.h"

namespace framework::ui {

void RegisterComponents() {
  auto& r = platform::TypeRegistry::Instance();
  // StartMenu answers for the whole list, so it must stay in it: without it, every call would
  // register the rest again. Registering StartMenu alone beforehand would make this call skip the
  // others.
  if (r.Find<StartMenu>()) return;
  r.Register<StartMenu>("StartMenu");
  r.Register<MoneySystem>("MoneySystem");
  r.Register<FinishView>("FinishView");
  r.Register<FinishLevelHandler>("FinishLevelHandler");
  r.Register<ClickTutoralUi>("ClickTutoralUi");
  r.Register<LevelText>("LevelText");
  r.Register<MoneyText>("MoneyText");
  r.Register<MoneyView>("MoneyView");
  r.Register<UiProgressViewBar>("UiProgressViewBar");
  r.Register<UiProgressView>("UiProgressView");
  r.Register<SettingsHandler>("SettingsHandler");
}

}  // namespace framework::ui
