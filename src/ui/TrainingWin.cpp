/*
 * Names the training window, points it at the bag panel, and skips base show handling during
 * preload.
 */
#include "ui/TrainingWin.h"

std::string_view TrainingWin::WinName() const
{
	return "TrainingWin";
}

std::string_view TrainingWin::PanelName() const
{
	return "03_Bag";
}

std::string_view TrainingWin::Panel() const
{
	return "BagPanel";
}

void TrainingWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
}
