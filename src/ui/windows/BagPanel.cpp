/*
 * Describes the panel that holds two windows, BagWin as the first and TrainingWin beside it; both
 * lists are built once, on the first call, and returned by reference.
 */
#include "ui/windows/BagPanel.h"

BagPanel::BagPanel() : PanelBase({"BagWin", "TrainingWin"})
{
}

std::string_view BagPanel::FirstWinName() const
{
	return "BagWin";
}

std::string_view BagPanel::PackageName() const
{
	return "03_Bag";
}

const std::vector<std::string>& BagPanel::AssetsGroup() const
{
	static const std::vector<std::string> group = {"Panelkit/01_Public/01_Public", "Panelkit/03_Bag/03_Bag", "Panelkit/Texture_Head/Texture_Head", "Panelkit/Texture_Item/Texture_Item"};
	return group;
}

const std::vector<int>& BagPanel::AssetIndex() const
{
	static const std::vector<int> index = {1, 3, 8, 9};
	return index;
}
