#include "ui/BossWin.h"

std::string_view BossWin::WinName() const
{
	return "BossWin";
}

std::string_view BossWin::PanelName() const
{
	return "06_Battle";
}

std::string_view BossWin::Panel() const
{
	return "BattlePanel";
}

std::vector<std::string> BossWin::TionNameArray() const
{
	return {"levelAni", "bossAni"};
}

void BossWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
}
