/*
 * Names the task window, points it at the main panel, and skips base show handling during preload.
 */
#include "ui/TaskWin.h"

std::string_view TaskWin::WinName() const
{
	return "TaskWin";
}

std::string_view TaskWin::PanelName() const
{
	return "02_Main";
}

std::string_view TaskWin::Panel() const
{
	return "MainPanel";
}

void TaskWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
}
