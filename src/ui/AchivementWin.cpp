/*
 * Answers this window's three name queries and skips the base's shown step while IsPreLoading
 * holds.
 */
#include "ui/AchivementWin.h"

std::string_view AchivementWin::WinName() const
{
	return "AchivementWin";
}

std::string_view AchivementWin::PanelName() const
{
	return "04_Achivement";
}

std::string_view AchivementWin::Panel() const
{
	return "AchivementPanel";
}

void AchivementWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
}
