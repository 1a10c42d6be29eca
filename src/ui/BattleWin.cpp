#include "ui/BattleWin.h"

std::string_view BattleWin::WinName() const
{
	return "BattleWin";
}

std::string_view BattleWin::PanelName() const
{
	return "06_Battle";
}

std::string_view BattleWin::Panel() const
{
	return "BattlePanel";
}

void BattleWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
}
