// The main window's own buttons and popups on the real window tree: the head and the settings,
// the free-diamond ad ready and cooling, both task slots through their states, the codex button
// locked and unlocked with its red dot, the music on coming back, and the debug test panel's
// reading of its inputs.

#include "MainScreenFixture.h"

#include "ads/AdManager.h"
#include "goals/ArchiveManager.h"
#include "goals/Task.h"
#include "goals/TaskManager.h"
#include "develop/LeaderManager.h"
#include "time/TimeClock.h"
#include "ui/framework/PanelManager.h"
#include "ui/windows/SettingManager.h"

#include "toolkit/Controller.h"
#include "toolkit/TextInput.h"
#include "toolkit/Transition.h"

#include <optional>

namespace {

std::string Lines(std::string text)
{
	for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
		text.replace(at, 2, "\n");
	return text;
}

} // namespace

class MainWinTest : public MainScreenFixture {
protected:
	void SetUp() override {}
	int Page(toolkit::Controller* c) { return c ? c->selectedIndex() : -1; }
	std::string Notice() { return win->NoticeOpen() ? Part(win, "popupInfo")->text() : std::string(); }
	TaskManager& Tasks() { return *game->taskMgr(); }
	// The task button of slot i (0-based).
	toolkit::Component* TaskButton(std::size_t i) { return Part(win, "Btn_task" + std::to_string(i + 1)); }
	void Seconds(double seconds) { Frames(static_cast<int>(seconds / 0.02 + 0.5)); }
};

TEST_F(MainWinTest, TheHeadOpensTheSettingsAndShowsTheChosenStreamer)
{
	ASSERT_NO_FATAL_FAILURE(StartMain("mainhead"));
	EXPECT_EQ(Part(win, "Btn_Head")->icon(), MainWin::kDefaultHead);
	Press(Part(win, "Btn_Head"));
	EXPECT_TRUE(ui->IsShowing("SettingWin"));
	ui->CloseWind("SettingWin");
	Frames(20);

	std::shared_ptr<Hero> hero = Streamer(1001);
	SettingManager::Instance()->ChangeHead(1001);
	EXPECT_EQ(Part(win, "Btn_Head")->icon(), "ui://Texture_Head/" + hero->info.url);
	// A head the player does not own shows the default picture.
	lines.clear();
	SettingManager::Instance()->ChangeHead(1005);
	EXPECT_EQ(Part(win, "Btn_Head")->icon(), MainWin::kDefaultHead);
	EXPECT_TRUE(Logged("the head 1005 is no streamer of the roster"));
}

TEST_F(MainWinTest, TheAdButtonOffersDiamondsWhenReadyAndCountsDownWhenCooling)
{
	ASSERT_NO_FATAL_FAILURE(StartMain("mainad", true));
	AdManager* ads = AdManager::Existing();
	ASSERT_TRUE(ads && ads->isAdReady);
	EXPECT_EQ(Page(PartController(win, "Btn_ad", "state")), 0);
	game->leaderMgr()->SetLevel(23);
	const int64_t diamonds = items->Count(ItemManager::kDiamond);

	Press(Part(win, "Btn_ad"));
	ASSERT_TRUE(win->AskOpen());
	EXPECT_EQ(Part(win, "PublicPopup")->text(), UIBase::FillText(LanguageManager::GetString(6100), {"14"}));
	// Cancelling watches nothing.
	Press(Part(win, "PublicPopup/Btn_cancel"));
	EXPECT_FALSE(win->AskOpen());
	EXPECT_TRUE(ads->isAdReady);

	Press(Part(win, "Btn_ad"));
	Press(Part(win, "PublicPopup/Btn_confirm"));
	EXPECT_FALSE(win->AskOpen());
	// The built-in ad plays for a second, then pays and the reward list shows it.
	Seconds(1.5);
	EXPECT_EQ(items->Count(ItemManager::kDiamond), diamonds + 14);
	ASSERT_TRUE(win->rewardList.IsOpen());
	EXPECT_FALSE(win->rewardList.IsSummary()) << "the ad's diamonds are no welcome-back";
	ASSERT_EQ(win->rewardList.Rows().size(), 1u);
	EXPECT_EQ(win->rewardList.Rows()[0], (std::array<int32_t, 2>{ItemManager::kDiamond, 14}));
	Press(Part(win, "Label_reward/Btn_confirm"));
	EXPECT_FALSE(win->rewardList.IsOpen());
	EXPECT_EQ(items->Count(ItemManager::kDiamond), diamonds + 14);
	EXPECT_EQ(Page(PartController(win, "Btn_ad", "state")), 1);

	// Cooling: the notice says how long, in minutes and seconds.
	const TimeClock* clock = TimeClock::Existing();
	while (clock->RewardAdTime() > 125)
		Seconds(1.0);
	ASSERT_EQ(clock->RewardAdTime(), 125);
	Press(Part(win, "Btn_ad"));
	EXPECT_FALSE(win->AskOpen());
	EXPECT_EQ(Notice(), Lines(UIBase::FillText(LanguageManager::GetString(6101), {"2", "5"})));
	Press(Part(win, "popupInfo/confirm"));
	while (clock->RewardAdTime() > 0 && !ads->isAdReady)
		Seconds(1.0);
	Frames(2);
	EXPECT_EQ(Page(PartController(win, "Btn_ad", "state")), 0) << "ready again after the cool-down";
}

TEST_F(MainWinTest, BothTaskButtonsFollowTheirTasksThroughEveryState)
{
	ASSERT_NO_FATAL_FAILURE(StartMain("maintasks"));
	for (std::size_t slot = 0; slot < 2; ++slot) {
		const std::shared_ptr<Task>& task = Tasks().curTasks[slot];
		ASSERT_TRUE(task);
		EXPECT_EQ(Page(TaskButton(slot)->controller("State")), 0);
		EXPECT_EQ(TaskButton(slot)->icon(), "ui://Texture_Head/" + game->heroMgr()->itemDic.find(task->heroId)->url);
	}

	// Each button opens the task popup on its own slot.
	for (int32_t slot : {1, 0}) {
		Press(TaskButton(static_cast<std::size_t>(slot)));
		EXPECT_TRUE(ui->IsShowing("TaskWin"));
		EXPECT_EQ(Tasks().selectIndex, slot);
		ui->CloseWind("TaskWin");
		Frames(20);
	}

	// Accepted, then finished: the button follows and plays its "task" animation.
	Tasks().SelectTask(0);
	ASSERT_TRUE(Tasks().AcceptTask());
	EXPECT_EQ(Page(TaskButton(0)->controller("State")), 1);
	Tasks().curTasks[0]->state = TaskState::Finished;
	Bus().Send(MessageName::MSG_RESETTASK, MessageData(std::vector<int32_t>{2, 0}));
	EXPECT_EQ(Page(TaskButton(0)->controller("State")), 2);
	EXPECT_TRUE(TaskButton(0)->transition("task")->playing());
	EXPECT_FALSE(TaskButton(1)->transition("task")->playing());

	// Refused: the waiting time shows as m:ss, and the button takes no touch meanwhile.
	Tasks().SelectTask(1);
	ASSERT_TRUE(Tasks().DenyTask());
	EXPECT_EQ(Page(TaskButton(1)->controller("State")), 3);
	EXPECT_FALSE(TaskButton(1)->touchable());
	EXPECT_EQ(TaskButton(1)->text(), "10:00");
	Tasks().SetTaskTime(1, 65);
	Bus().Send(MessageName::MSG_REFRESHTASKTIME);
	EXPECT_EQ(TaskButton(1)->text(), "1:05");
	Press(TaskButton(1));
	EXPECT_FALSE(ui->IsShowing("TaskWin"));
	// Once the wait is over the slot offers a new task and takes touches again.
	for (int i = 0; i < 70 && Tasks().curTasks[1]->state == TaskState::Deny; ++i)
		Seconds(1.0);
	EXPECT_EQ(Page(TaskButton(1)->controller("State")), 0);
	EXPECT_TRUE(TaskButton(1)->touchable());
	EXPECT_EQ(TaskButton(1)->text(), "");
}

TEST_F(MainWinTest, TheCodexButtonIsLockedUntilTheCodexOpensAndCarriesItsRedDot)
{
	ASSERT_NO_FATAL_FAILURE(StartMain("mainarchive"));
	EXPECT_EQ(Page(PartController(win, "Btn_archive", "state")), 0);
	Press(Part(win, "Btn_archive"));
	EXPECT_EQ(Notice(), "Tibi升级到40级后解锁");
	EXPECT_FALSE(ui->IsShowing("ArchiveWin"));
	Press(Part(win, "popupInfo/confirm"));
	EXPECT_FALSE(win->NoticeOpen());

	game->archiveMgr()->UnLockArchiveSystem();
	ui->BackToMain("");
	win->RefreshArchive();
	EXPECT_EQ(Page(PartController(win, "Btn_archive", "state")), 1);
	Press(Part(win, "Btn_archive"));
	EXPECT_TRUE(ui->IsShowing("ArchiveWin"));
	ui->CloseWind("ArchiveWin");
	Frames(20);

	// The dot follows its pairs; pairs naming another system or a page outside 0..1 are ignored.
	const struct {
		std::string_view key;
		std::vector<int32_t> pair;
		int page;
	} cases[] = {
		{MessageName::MSG_ARCHIVEPOINT, {6, 1}, 1},
		{MessageName::MSG_ARCHIVEPOINT, {6, 2}, 1},
		{MessageName::MSG_ARCHIVEPOINT, {7, 0}, 1},
		{MessageName::MSG_ARCHIVEPOINT, {6}, 1},
		{MessageName::MSG_SYSTEMPOINT, {6, 0}, 0},
		{MessageName::MSG_ARCHIVEPOINT, {6, -1}, 0},
	};
	for (const auto& c : cases) {
		Bus().Send(c.key, MessageData(c.pair));
		EXPECT_EQ(Page(PartController(win, "Btn_archive", "redPoint")), c.page) << c.key << " " << c.pair.size();
	}
	// The system bar's dots take only pages 0 and 1 too.
	Bus().Send(MessageName::MSG_SYSTEMPOINT, MessageData(std::vector<int32_t>{SystemBar::kShop, 1}));
	EXPECT_TRUE((PartController(win, "Lable_system/Btn_shop", "redPoint")->selectedIndex() == 1));
	Bus().Send(MessageName::MSG_SYSTEMPOINT, MessageData(std::vector<int32_t>{SystemBar::kShop, 5}));
	EXPECT_TRUE((PartController(win, "Lable_system/Btn_shop", "redPoint")->selectedIndex() == 1));
	Bus().Send(MessageName::MSG_SYSTEMPOINT, MessageData(std::vector<int32_t>{SystemBar::kShop, 0}));
	EXPECT_FALSE((PartController(win, "Lable_system/Btn_shop", "redPoint")->selectedIndex() == 1));
}

// The office under another screen takes no touches, also when that screen goes on to a third;
// back on the main screen it takes them again.
TEST_F(MainWinTest, TheOfficeTakesNoTouchesUnderAnotherScreenAndTakesThemBack)
{
	ASSERT_NO_FATAL_FAILURE(StartMain("mainleave"));
	Press(win->contentPane()->find("Lable_system/Btn_shop"));
	Frames(20);
	ASSERT_EQ(PanelManager::Instance()->CurrentPanel(), "ShopPanel");
	EXPECT_FALSE(office->isRedyEditor);
	// The shop's own bar to the bag: the office stays off.
	Press(ui->GetWindow("ShopWin")->contentPane()->find("Lable_system/Btn_bag"));
	Frames(20);
	ASSERT_EQ(PanelManager::Instance()->CurrentPanel(), "BagPanel");
	EXPECT_FALSE(office->isRedyEditor);
	ui->BackToMain("BagPanel");
	Frames(20);
	EXPECT_TRUE(office->isRedyEditor);
	EXPECT_TRUE(office->Running());
}

TEST_F(MainWinTest, TheTestPanelReadsEachInputWholeAndGrantsNothingOnABadOne)
{
	const struct {
		std::string_view text;
		std::optional<int64_t> value;
	} numbers[] = {{"", 0}, {"0", 0}, {"25", 25}, {"12abc", std::nullopt}, {"abc", std::nullopt}, {"-3", std::nullopt},
		{" 7", std::nullopt}, {"1.5", std::nullopt}, {"99999999999999999999", std::nullopt}};
	for (const auto& n : numbers)
		EXPECT_EQ(MainTestPanel::ParseWhole(n.text), n.value) << n.text;

	ASSERT_NO_FATAL_FAILURE(StartMain("maintest"));
	MainTestPanel& panel = win->testPanel;
	// The panel's input for the figure kInputs[i].
	auto input = [this](std::size_t i) { return Part<toolkit::TextInput>(win, "Test/" + std::string(MainTestPanel::kInputs[i]) + "/text"); };
	EXPECT_FALSE(Part(win, "Button_Ad")->visible()) << "no test panel outside debug builds";
	const int64_t views = items->Count(ItemManager::kViews);
	const int64_t diamonds = items->Count(ItemManager::kDiamond);
	input(0)->setText("100");
	input(2)->setText("5x");
	EXPECT_FALSE(panel.Get());
	EXPECT_EQ(items->Count(ItemManager::kViews), views) << "nothing is granted when one input is bad";
	EXPECT_NE(Notice().find("diamond"), std::string::npos) << Notice();
	EXPECT_EQ(input(0)->text(), "100") << "what was typed stays for a correction";

	// A streamer id no row has is refused too.
	input(2)->setText("7");
	input(5)->setText("999");
	EXPECT_FALSE(panel.Get());
	input(5)->setText("1003");
	input(6)->setText("1101");
	EXPECT_TRUE(panel.Get());
	EXPECT_EQ(items->Count(ItemManager::kViews), views + 100);
	EXPECT_EQ(items->Count(ItemManager::kDiamond), diamonds + 7);
	EXPECT_TRUE(roster->GetHeroRecord(1003));
	EXPECT_EQ(items->Count(1101), 1);
	EXPECT_EQ(input(0)->text(), "");
}
