/*
 * Three fixed names, plus a shown step that reaches the base only outside preloading.
 */
#include "ui/BagWin.h"

std::string_view BagWin::WinName() const
{
	return "BagWin";
}

std::string_view BagWin::PanelName() const
{
	return "03_Bag";
}

std::string_view BagWin::Panel() const
{
	return "BagPanel";
}

void BagWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
}
