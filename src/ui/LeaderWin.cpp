/*
 * Names the leader window and its talent-package panel, and holds back base show handling during
 * preload.
 */
#include "ui/LeaderWin.h"

std::string_view LeaderWin::WinName() const
{
	return "LeaderWin";
}

std::string_view LeaderWin::PanelName() const
{
	return "07_Talent";
}

std::string_view LeaderWin::Panel() const
{
	return "TalentPanel";
}

void LeaderWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
}
