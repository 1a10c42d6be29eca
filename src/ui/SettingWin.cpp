/*
 * Names the settings window, points it at the main panel, and skips base show handling during
 * preload.
 */
#include "ui/SettingWin.h"

std::string_view SettingWin::WinName() const
{
	return "SettingWin";
}

std::string_view SettingWin::PanelName() const
{
	return "02_Main";
}

std::string_view SettingWin::Panel() const
{
	return "MainPanel";
}

void SettingWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
}
