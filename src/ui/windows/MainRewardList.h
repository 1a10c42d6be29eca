#pragma once

// The main window's reward list ("Label_reward", page "offlineReward"): the rows of a
// "ShowMainWinReward" (the ad's diamonds, the offline earnings) in their key order. When the
// rows are a fresh offline payout it opens as the welcome-back summary: how long the player was
// away, the cap when the absence passed it, each currency earned and what became ready while
// away (new goods in the shop, Tibi's gift box, a finished task or a new task on offer).
//
// The earnings are granted where they are computed, before the list opens; the list only shows
// them, so closing it by any path changes no balance. Each payout is summarised once.

#include "battle/OfflineReport.h"
#include "core/MessageData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {
class Component;
class Controller;
class List;
}
class WindowParts;

class MainRewardList {
public:
	static constexpr int32_t kTitleText = 6120;
	static constexpr int32_t kWelcomeText = 6110;
	static constexpr int32_t kAwayText = 6111;
	static constexpr int32_t kCapText = 6112;
	static constexpr int32_t kShopText = 6113;
	static constexpr int32_t kBoxText = 6114;
	static constexpr int32_t kTaskDoneText = 6115;
	static constexpr int32_t kHoursText = 6116;
	static constexpr int32_t kMinutesText = 6117;
	static constexpr int32_t kNewTaskText = 6123;

	~MainRewardList();

	void Bind(toolkit::Component* pane, WindowParts& parts);
	void Wire();

	void OnShowMainWinReward(const MessageData* data);
	void Close();
	bool IsOpen() const;
	bool IsSummary() const;

	// "2 h 5 min" or "3 min 20 s", in the current language.
	static std::string Duration(int64_t seconds);
	// What the absence of the report made ready, one line each, from the timers as they stood
	// before it was settled.
	static std::vector<std::string> BecameReady(const OfflineReport& report);

	const std::vector<std::array<int32_t, 2>>& Rows() const { return rows; }

private:
	void RenderRow(int index, toolkit::Component& cell);

private:
	toolkit::Controller* offlineReward = nullptr;
	toolkit::Component* label = nullptr;
	toolkit::Controller* summary = nullptr;
	toolkit::List* list = nullptr;
	toolkit::Component* title = nullptr;
	toolkit::Component* away = nullptr;
	toolkit::Component* cap = nullptr;
	toolkit::Component* ready = nullptr;
	toolkit::Component* btnConfirm = nullptr;
	toolkit::Component* rewardMask = nullptr;

	std::vector<std::array<int32_t, 2>> rows;
	int64_t summarisedSerial = 0;
	bool listening = false;
};
