#pragma once

// The daily task popup over the main window: the selected slot's task (its streamer's portrait,
// name, description, first reward, what the streamer says and the progress) and by the "state"
// page of "Label_task" what can be done with it: accept or refuse an offer, take the reward of a
// finished task (the paid rows then show in "Label_rward"). The main window selects the slot and
// opens it.
//
// The window never changes a task itself: it asks the task manager and redraws from the slot.
// Every part is looked up once when the window is built; a missing one fails the build at the
// start-up preload.

#include "ui/framework/UIBase.h"

#include "core/MessageData.h"

#include "toolkit/List.h"
#include "toolkit/ProgressBar.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TaskWin : public UIBase {
public:
	~TaskWin() override;

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;

	void Refresh();
	void Accept();
	void Deny();
	void Finish();
	void Close();
	void OnFinishedTask(const MessageData* data);
	// The picture of a reward item: currencies from the shared package, the rest from the items'.
	static std::string RewardIcon(int32_t itemId);

protected:
	void OnInit() override;
	void OnShown() override;
	void OnLanguageChanged() override;

private:
	void RenderReward(int index, toolkit::Component& cell);

private:
	toolkit::Controller* rewardPage = nullptr;
	toolkit::Component* mask = nullptr;
	toolkit::Component* icon = nullptr;
	toolkit::Component* labelTask = nullptr;
	toolkit::Controller* state = nullptr;
	toolkit::Component* btnClose = nullptr;
	toolkit::Component* btnAccept = nullptr;
	toolkit::Component* btnDeny = nullptr;
	toolkit::Component* btnFinished = nullptr;
	toolkit::Component* taskDesc = nullptr;
	toolkit::Component* rewardValue = nullptr;
	toolkit::Component* labelTalk = nullptr;
	toolkit::ProgressBar* schedule = nullptr;
	toolkit::Component* labelReward = nullptr;
	toolkit::List* rewardList = nullptr;

	bool listening = false;
	std::vector<std::array<int32_t, 2>> shownRewards;
};
