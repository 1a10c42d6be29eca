/*
 * Names the talent window and its talent-package panel, and holds back base show handling during
 * preload.
 */
#include "ui/TalentWin.h"

std::string_view TalentWin::WinName() const
{
	return "TalentWin";
}

std::string_view TalentWin::PanelName() const
{
	return "07_Talent";
}

std::string_view TalentWin::Panel() const
{
	return "TalentPanel";
}

void TalentWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
}
