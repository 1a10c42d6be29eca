/*
 * Names MainPanel in 02_Main as its panel; the base's shown step waits out preloading.
 */
#include "ui/ArchiveWin.h"

std::string_view ArchiveWin::WinName() const
{
	return "ArchiveWin";
}

std::string_view ArchiveWin::PanelName() const
{
	return "02_Main";
}

std::string_view ArchiveWin::Panel() const
{
	return "MainPanel";
}

void ArchiveWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
}
