/*
 * Names the team window, points it at the battle panel, and skips base show handling during
 * preload.
 */
#include "ui/TeamWin.h"

std::string_view TeamWin::WinName() const
{
	return "TeamWin";
}

std::string_view TeamWin::PanelName() const
{
	return "06_Battle";
}

std::string_view TeamWin::Panel() const
{
	return "BattlePanel";
}

void TeamWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
}
