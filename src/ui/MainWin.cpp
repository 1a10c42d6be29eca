/*
 * Names the main window and its main-package panel, and holds back base show handling during
 * preload.
 */
#include "ui/MainWin.h"

std::string_view MainWin::WinName() const
{
	return "MainWin";
}

std::string_view MainWin::PanelName() const
{
	return "02_Main";
}

std::string_view MainWin::Panel() const
{
	return "MainPanel";
}

void MainWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
}
