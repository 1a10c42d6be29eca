#pragma once

// A combo box: a button-like label showing the selected caption; a tap opens
// a drop-down of the captions as a popup under it (closed by choosing or by
// tapping elsewhere). Captions and their values are set by the window (the
// bag's item-type filter). `onChanged` follows a choice by the player.

#include "toolkit/Label.h"

#include <memory>
#include <string>
#include <vector>

namespace toolkit {

class ComboBox : public Label {
public:
	ComboBox();
	~ComboBox() override;

	// Choices.
	void setItems(std::vector<std::string> captions, std::vector<std::string> values = {});
	const std::vector<std::string>& items() const { return captions; }
	int selectedIndex() const { return selected; }
	void setSelectedIndex(int index);
	std::string value() const;
	// Rows shown before the drop-down scrolls.
	int visibleItemCount = 8;

	// The drop-down.
	bool dropdownOpen() const;
	void openDropdown();
	void closeDropdown();
	// Row component of the open drop-down, for tests and the script player.
	Component* dropdownRow(int index) const;

	Events onChanged;

private:
	void buildDropdown();
	void choose(int index);

private:
	std::vector<std::string> captions;
	std::vector<std::string> values;
	int selected = -1;
	std::unique_ptr<Component> dropdown;
	bool open = false;
};

} // namespace toolkit
