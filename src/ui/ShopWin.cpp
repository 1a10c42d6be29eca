/*
 * Names the shop window, its panel and its one listed transition, and skips base show handling
 * during preload.
 */
#include "ui/ShopWin.h"

std::string_view ShopWin::WinName() const
{
	return "ShopWin";
}

std::string_view ShopWin::PanelName() const
{
	return "05_Shop";
}

std::string_view ShopWin::Panel() const
{
	return "ShopPanel";
}

std::vector<std::string> ShopWin::TionNameArray() const
{
	return {"tipsAni"};
}

void ShopWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
}
