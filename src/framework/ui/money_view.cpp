/*
 * Hides the money panel at scene start, then switches it by two bus signals, the level's start and
 * its finish.
 */
#include "framework/ui/money_view.h"

namespace framework::ui {

void MoneyView::Reflect(platform::TypeBuilder<MoneyView>& t) {
  t.Base<di::InjectedMono>();
  t.Field("_root", &MoneyView::_root);
}

void MoneyView::OnSyncStart() {
  if (_root) _root->SetActive(false);
  if (!_signalBus) return;
  _signalBus->Sub<&MoneyView::OnStart>(this);
  _signalBus->Sub<&MoneyView::OnFinishLevel>(this);
}

void MoneyView::OnStart(StartMenu::OnStartLevel) {
  if (_root) _root->SetActive(true);
}

// Acts on the signal itself and does not wait for the handler's result delay.
void MoneyView::OnFinishLevel(FinishLevelHandler::FinishSignal) {
  if (_root) _root->SetActive(false);
}

}  // namespace framework::ui
