#pragma once

// The debug build's test panel of the main window ("Test", opened by "Button_Ad"): seven number
// inputs (views, skill points, diamonds, subscribers, experience, a streamer id and an item id);
// "Btn_get" grants what they say, "Btn_save" saves, "Btn_close" closes. Every input is read
// whole: one that is not a whole number of its kind (letters, a sign where none fits, a number
// too large, an id no table row has) is refused with a notice naming it, and nothing at all is
// granted. An empty input counts as 0. Outside debug builds the opener is hidden.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {
class Component;
class Controller;
class TextInput;
}
class WindowParts;

class MainTestPanel {
public:
	static constexpr std::array<std::string_view, 7> kInputs = {"view", "skillPonit", "diamond", "attention", "exp", "hero", "item"};
	static constexpr int32_t kBadNumberText = 6121;
	static constexpr int32_t kSavedText = 6122;

	void Bind(toolkit::Component* pane, WindowParts& parts);
	void Wire(bool debug, std::function<void(const std::string&)> notice);

	void Open();
	void Close();
	// Grants what the inputs say; false (nothing granted) when one of them is refused.
	bool Get();
	void Save();

	// A whole non-negative number, or none.
	static std::optional<int64_t> ParseWhole(std::string_view text);

private:
	toolkit::Controller* testPage = nullptr;
	toolkit::Component* opener = nullptr;
	toolkit::Component* panel = nullptr;
	std::array<toolkit::TextInput*, 7> inputs{};
	toolkit::Component* btnGet = nullptr;
	toolkit::Component* btnSave = nullptr;
	toolkit::Component* btnClose = nullptr;

	std::function<void(const std::string&)> showNotice;
};
