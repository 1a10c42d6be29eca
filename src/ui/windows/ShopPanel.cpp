/*
 * Describes the shop panel to PanelBase: its single window, its UI package and the asset groups
 * and indices that go with it.
 */
#include "ui/windows/ShopPanel.h"

ShopPanel::ShopPanel() : PanelBase({"ShopWin"})
{
}

std::string_view ShopPanel::FirstWinName() const
{
	return "ShopWin";
}

std::string_view ShopPanel::PackageName() const
{
	return "05_Shop";
}

const std::vector<std::string>& ShopPanel::AssetsGroup() const
{
	// Static, because the caller receives a reference that must outlive the call.
	static const std::vector<std::string> group = {"Panelkit/01_Public/01_Public", "Panelkit/03_Bag/03_Bag", "Panelkit/05_Shop/05_Shop", "Panelkit/Texture_Head/Texture_Head", "Panelkit/Texture_Item/Texture_Item"};
	return group;
}

const std::vector<int>& ShopPanel::AssetIndex() const
{
	static const std::vector<int> index = {1, 3, 5, 8, 9};
	return index;
}
