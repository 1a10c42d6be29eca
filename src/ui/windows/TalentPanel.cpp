/*
 * Describes the talent panel to PanelBase: two windows, of which "LeaderWin" comes first, with
 * their package, asset groups and indices.
 */
#include "ui/windows/TalentPanel.h"

TalentPanel::TalentPanel() : PanelBase({"LeaderWin", "TalentWin"})
{
}

std::string_view TalentPanel::FirstWinName() const
{
	return "LeaderWin";
}

std::string_view TalentPanel::PackageName() const
{
	return "07_Talent";
}

const std::vector<std::string>& TalentPanel::AssetsGroup() const
{
	// Built once and kept, since callers hold a reference to it.
	static const std::vector<std::string> group = {"Panelkit/01_Public/01_Public", "Panelkit/07_Talent/07_Talent", "Panelkit/03_Bag/03_Bag", "Panelkit/05_Shop/05_Shop"};
	return group;
}

const std::vector<int>& TalentPanel::AssetIndex() const
{
	static const std::vector<int> index = {1, 3, 5, 7};
	return index;
}
