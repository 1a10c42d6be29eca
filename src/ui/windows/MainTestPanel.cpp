/*
 * Turns typed texts into grant messages on the bus, all or nothing. Bind looks the parts up, then
 * Wire hooks the taps and starts the panel closed; a tap on the get button runs Get, which checks
 * every input before it sends anything. A controller page decides whether the panel is open, and
 * refusals are told through the notice callback that Wire stores.
 */
#include "ui/windows/MainTestPanel.h"

#include "ui/framework/UIBase.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "economy/GameHooks.h"

#include "toolkit/Controller.h"
#include "toolkit/TextInput.h"

#include "platform/Log.h"

#include <charconv>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// The currency each of the first five inputs grants, in the inputs' order.
constexpr int32_t kCurrencyOf[5] = {1, 3, 2, 4, 5};
// Positions in kInputs: the currencies fill 0 to 4, so these two must move with that list if it is
// reordered.
constexpr int kHeroInput = 5;
constexpr int kItemInput = 6;

} // namespace

void MainTestPanel::Bind(toolkit::Component* pane, WindowParts& parts)
{
	testPage = parts.NeedController(pane, "test");
	opener = parts.Need(pane, "Button_Ad");
	panel = parts.Need(pane, "Test");
	for (std::size_t i = 0; i < kInputs.size(); ++i)
		inputs[i] = parts.Need<toolkit::TextInput>(parts.Need(panel, kInputs[i]), "text", "input");
	btnGet = parts.Need(panel, "Btn_get");
	btnSave = parts.Need(panel, "Btn_save");
	btnClose = parts.Need(panel, "Btn_close");
}

// Runs once, after Bind: the parts are used unchecked, and a second call would add every click
// handler again. The handlers hold this, so the panel must stay in place as long as they do.
void MainTestPanel::Wire(bool debug, std::function<void(const std::string&)> notice)
{
	showNotice = std::move(notice);
	opener->setVisible(debug);
	opener->onClick.add([this](toolkit::Event&) { Open(); });
	btnGet->onClick.add([this](toolkit::Event&) { Get(); });
	btnSave->onClick.add([this](toolkit::Event&) { Save(); });
	btnClose->onClick.add([this](toolkit::Event&) { Close(); });
	Close();
}

void MainTestPanel::Open()
{
	// A hidden opener also stops a direct call, so the panel opens only where Wire was given
	// debug.
	if (opener->visible())
		testPage->setSelectedIndex(1);
}

void MainTestPanel::Close()
{
	testPage->setSelectedIndex(0);
}

std::optional<int64_t> MainTestPanel::ParseWhole(std::string_view text)
{
	if (text.empty())
		return 0;
	int64_t value = 0;
	const char* end = text.data() + text.size();
	const auto [stop, error] = std::from_chars(text.data(), end, value);
	// "12a" stops before the end, "-5" parses but is negative, and a number past 64 bits sets the
	// error; each gives none.
	if (error != std::errc() || stop != end || value < 0)
		return std::nullopt;
	return value;
}

bool MainTestPanel::Get()
{
	std::array<int64_t, 7> values{};
	// This pass only checks and collects, so a bad last input still leaves the earlier ones
	// ungranted.
	for (std::size_t i = 0; i < inputs.size(); ++i) {
		const std::string typed = inputs[i]->text();
		std::optional<int64_t> value = ParseWhole(typed);
		// Grants travel as 32-bit amounts and ids.
		bool good = value && *value <= std::numeric_limits<int32_t>::max();
		// An id of 0 is an empty input, so no row is looked up for it.
		if (good && i == kHeroInput && *value != 0)
			good = WindowAccess::HeroRow(static_cast<int32_t>(*value)) != nullptr;
		if (good && i == kItemInput && *value != 0)
			good = WindowAccess::ItemRow(static_cast<int32_t>(*value)) != nullptr;
		if (!good) {
			platform::Log::warning("Test", "the test panel's {0} input \"{1}\" is not a usable number; nothing granted", kInputs[i], typed);
			if (showNotice)
				showNotice(UIBase::FillText(LanguageManager::GetString(kBadNumberText), {std::string(kInputs[i]) + " \"" + typed + "\""}));
			return false;
		}
		values[i] = *value;
	}
	MessageManager* bus = WindowAccess::Bus();
	// Without a bus nothing is sent and the typed texts stay.
	if (!bus)
		return false;
	// Each message carries an id and an amount: 50 in the third input sends {2, 50}.
	for (std::size_t i = 0; i < std::size(kCurrencyOf); ++i)
		if (values[i] > 0)
			bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{kCurrencyOf[i], static_cast<int32_t>(values[i])}));
	if (values[kHeroInput] != 0)
		bus->Send(MessageName::MSG_ADDHERO, MessageData(static_cast<int32_t>(values[kHeroInput])));
	if (values[kItemInput] != 0)
		bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{static_cast<int32_t>(values[kItemInput]), 1}));
	// Cleared only after a grant; a refused text stays to be corrected.
	for (toolkit::TextInput* input : inputs)
		input->setText({});
	return true;
}

void MainTestPanel::Save()
{
	GameHooks::Save();
	if (showNotice)
		showNotice(LanguageManager::GetString(kSavedText));
}
