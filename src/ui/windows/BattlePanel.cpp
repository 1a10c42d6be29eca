/*
 * Tells PanelBase which three windows share this panel, which one comes first and which assets
 * they need. Both lists are function-local statics, built on the first call, so the references
 * handed out stay valid until the program exits.
 */
#include "ui/windows/BattlePanel.h"

BattlePanel::BattlePanel() : PanelBase({"BattleWin", "TeamWin", "BossWin"})
{
}

std::string_view BattlePanel::FirstWinName() const
{
	return "BattleWin";
}

std::string_view BattlePanel::PackageName() const
{
	return "06_Battle";
}

const std::vector<std::string>& BattlePanel::AssetsGroup() const
{
	static const std::vector<std::string> group = {"Panelkit/01_Public/01_Public", "Panelkit/03_Bag/03_Bag", "Panelkit/06_Battle/06_Battle", "Panelkit/Texture_Head/Texture_Head", "Panelkit/Texture_Item/Texture_Item", "Panelkit/Texture_Portrait/Texture_Portrait"};
	return group;
}

const std::vector<int>& BattlePanel::AssetIndex() const
{
	static const std::vector<int> index = {1, 3, 6, 8, 9, 10};
	return index;
}
