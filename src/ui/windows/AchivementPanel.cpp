/*
 * Names one window, its package and its assets for the panel base; both lists are function
 * statics, built on the first call, so the returned references stay valid.
 */
#include "ui/windows/AchivementPanel.h"

AchivementPanel::AchivementPanel() : PanelBase({"AchivementWin"})
{
}

std::string_view AchivementPanel::FirstWinName() const
{
	return "AchivementWin";
}

std::string_view AchivementPanel::PackageName() const
{
	return "04_Achivement";
}

const std::vector<std::string>& AchivementPanel::AssetsGroup() const
{
	static const std::vector<std::string> group = {"Panelkit/01_Public/01_Public", "Panelkit/03_Bag/03_Bag", "Panelkit/04_Achivement/04_Achivement"};
	return group;
}

const std::vector<int>& AchivementPanel::AssetIndex() const
{
	static const std::vector<int> index = {1, 3, 4};
	return index;
}
